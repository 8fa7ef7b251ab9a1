#!/usr/bin/env bash
# Eight workstations, 200 in-patient charge saves each, on one embedded hospital (CI runs 10 each).
set -eu
cd "$(dirname "$0")/.."
scripts/build.sh
QT_QPA_PLATFORM=offscreen EYECENTER_SOAK_SAVES=${1:-200} build/tests/charges/tst_soak
