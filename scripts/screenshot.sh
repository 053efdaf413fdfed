#!/usr/bin/env bash
# Takes docs/recensement.png: the interactive window on the prefix that scripts/run.sh prepared.
# scripts/screenshot.sh 144 takes docs/recensement-144dpi.png: the same window on a screen
# of 144 pixels per inch (150 %).
set -euo pipefail
cd "$(dirname "$0")/.."
dpi=${1:-96}
[ "$dpi" = 96 ] && picture=docs/recensement.png || picture=docs/recensement-${dpi}dpi.png
[ -d build/run-prefix ] || scripts/run.sh >/dev/null

export WINEPREFIX=$PWD/build/run-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
desktop='HKCU\Control Panel\Desktop'
wine reg add "$desktop" /v LogPixels /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null 2>&1
trap 'wine reg delete "$desktop" /v LogPixels /f </dev/null >/dev/null 2>&1; wineserver -w' EXIT
wineserver -w

# A screen large enough for the window, which grows with the density.
XVFB_SCREEN=1920x1200x24 DPI=$dpi PICTURE=$picture scripts/with-display.sh bash -c '
    wine build/win64/Recensement.exe afficher &
    for _ in $(seq 100); do
        form=$(xdotool search --name "^Form1\$" 2>/dev/null | head -n 1) && [ -n "$form" ] && break
        sleep 0.1
    done
    sleep 1
    # select a cell, as a user would
    xdotool mousemove --window "$form" $((120 * DPI / 96)) $((110 * DPI / 96)) click 1
    sleep 0.5
    import -window "$form" "$PICTURE"
    wineserver -k'
echo "$picture"
