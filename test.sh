#!/usr/bin/env bash
# Builds the program and its tests (installing what is missing) and runs the tests.
set -euo pipefail
cd "$(dirname "$0")"
scripts/build.sh
scripts/check_format.sh
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure -j "$(nproc)" "$@"
