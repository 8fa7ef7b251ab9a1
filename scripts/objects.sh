#!/usr/bin/env bash
# Regenerates docs/database-objects.md: runs the test suite with every connection tracing its
# statements into a temporary folder, then lists the database objects those statements use.
set -eu
cd "$(dirname "$0")/.."
scripts/build.sh
traces=$(mktemp -d)
trap 'rm -rf "$traces"' EXIT
if ! QT_QPA_PLATFORM=offscreen EYECENTER_TRACE_FOLDER="$traces" \
        ctest --test-dir build -j"$(nproc)" -E '^database_objects_current$' \
        --output-on-failure >"$traces/ctest.log" 2>&1; then
    tail -n 40 "$traces/ctest.log" >&2
    echo "The test suite failed; docs/database-objects.md is left as it was." >&2
    exit 1
fi
build/src/tools/eyecenter-objects --schema hospitaldb/schema --procedures hospitaldb/procedures \
    --ignore-procedures tests/support/procedures "$traces" >docs/database-objects.md
echo "Wrote docs/database-objects.md"
