#!/usr/bin/env bash
# Builds and runs the whole test suite headless, then again built with the sanitizers.
set -eu
cd "$(dirname "$0")/.."
scripts/build.sh
# The C++ files changed here follow .clang-format.
scripts/format-check.sh
export QT_QPA_PLATFORM=offscreen
# The suite's statements, for the check that docs/database-objects.md is current.
traces=$(mktemp -d)
trap 'rm -rf "$traces"' EXIT
EYECENTER_TRACE_FOLDER="$traces" ctest --test-dir build --output-on-failure -j"$(nproc)"
# The suite again with AddressSanitizer and UndefinedBehaviorSanitizer; a report fails the run.
scripts/sanitize.sh
# A minute of fuzzing the statement translator and value quoting; a finding fails the run.
scripts/fuzz.sh 60
