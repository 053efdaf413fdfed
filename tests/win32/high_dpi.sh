#!/usr/bin/env bash
# Runs the high-DPI tests at 96, 120 and 144 pixels per inch: the density
# of the prefix's screen, which Wine reads from the user's desktop settings when a
# process starts. The value is removed afterwards, so the other tests see 96.
# usage: high_dpi.sh TEST_EXE [REG_TOOL]   (REG_TOOL: "wine reg" by default; the key is in no 32/64-bit view)
set -u
test_exe=$1 reg_tool=${2:-wine reg}
key='HKCU\Control Panel\Desktop'

set_dpi() {
    $reg_tool add "$key" /v LogPixels /t REG_DWORD /d "$1" /f </dev/null >/dev/null 2>&1
    wineserver -w
}
restore() {
    $reg_tool delete "$key" /v LogPixels /f </dev/null >/dev/null 2>&1
    wineserver -w
}
trap restore EXIT

status=0
for dpi in 96 120 144; do
    echo "== at $dpi pixels per inch"
    set_dpi "$dpi"
    RECENSEMENT_DPI=$dpi wine "$test_exe" || status=1
done
exit $status
