#!/usr/bin/env bash
# Installs what is missing, builds every preset and runs every test in one ctest run:
# native, native under ASan/UBSan, the fuzz targets, the exe checks, and the Windows tests under wine64 on Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh

# One summary for the five builds.
echo 'subdirs(native native-asan fuzz win32 win64)' > build/CTestTestfile.cmake
# A test that hangs fails on its own rather than holding up the whole run.
scripts/with-display.sh ctest --test-dir build --output-on-failure --timeout 900 -j "$(nproc)"
