#!/usr/bin/env bash
# Installs what is missing, builds every preset and runs every test in one ctest run:
# native, native under ASan/UBSan, the exe checks, and the Windows tests under wine64 on Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh

# Windows tests open real windows: give them a display of their own.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -noreset -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
read -r -t 20 display <&"$displayfd"
export DISPLAY=:$display

# One summary for the four builds.
echo 'subdirs(native native-asan win32 win64)' > build/CTestTestfile.cmake
ctest --test-dir build --output-on-failure -j "$(nproc)"
