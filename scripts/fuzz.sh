#!/usr/bin/env bash
# Fuzzes the statement translator and value quoting for SECONDS (default 3600), building the
# fuzzer into build-fuzz/ with clang. Seeds come from fuzz/corpus/; what the fuzzer learns stays
# in build-fuzz/corpus/; a failing input is written to build-fuzz/artifacts/ and fails the run.
set -eu
seconds=${1:-3600}
cd "$(dirname "$0")/.."
scripts/deps.sh
CXX=clang++-14 cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)"
mkdir -p build-fuzz/corpus build-fuzz/artifacts
build-fuzz/fuzz_statements build-fuzz/corpus fuzz/corpus \
    -max_total_time="$seconds" -timeout=10 -max_len=4096 -print_final_stats=1 \
    -artifact_prefix=build-fuzz/artifacts/
