#!/usr/bin/env bash
# Builds the suite with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/ and
# runs it there. Any report, from a test or from a program a test starts, fails the run.
set -eu
cd "$(dirname "$0")/.."
scripts/deps.sh
# -O1 keeps the build and the run short enough for CI; -g1 still gives reports their lines.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" -DEYECENTER_SANITIZE=ON -DEYECENTER_BENCH=OFF \
    >/dev/null
cmake --build build-sanitize -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
common="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
export ASAN_OPTIONS="$common:detect_leaks=1:log_path=$reports/address"
export UBSAN_OPTIONS="$common:log_path=$reports/undefined"
status=0
ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)" || status=$?
# A program a test starts may die of a report while the test still passes.
for report in "$reports"/*; do
    [ -e "$report" ] || continue
    echo "---- $report"
    cat "$report"
    status=1
done
exit "$status"
