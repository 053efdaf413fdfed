#!/usr/bin/env bash
# Runs a command with DISPLAY set to a virtual X server of its own, stopped afterwards.
# XVFB_SCREEN sets its screen (1280x800x24 by default).
set -euo pipefail

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -noreset -screen 0 "${XVFB_SCREEN:-1280x800x24}" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
read -r -t 20 display <&"$displayfd"
export DISPLAY=:$display
"$@"
