#!/usr/bin/env bash
# Builds the suite with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/ and
# runs it there. Any sanitizer report fails the run.
set -eu
cd "$(dirname "$0")/.."
scripts/deps.sh
# -O1 keeps the build and the run short enough for CI; -g1 still gives reports their lines.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" -DEYECENTER_SANITIZE=ON -DEYECENTER_BENCH=OFF \
    >/dev/null
cmake --build build-sanitize -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
# A report aborts the program that made it: a test fails, and so does a test whose worker
# program dies of one (the soak, the embedded saves, the package's console).
common="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
# Leak checking stays off: LeakSanitizer's own tracer crashed at the exit of a test whose cases
# had all passed ("Tracer caught signal 11"), which would fail runs at random; the faults this pass
# is for (use after free, overflows, undefined behaviour) are caught without it.
export ASAN_OPTIONS="$common:detect_leaks=0"
export UBSAN_OPTIONS="$common"
ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)"
