#!/usr/bin/env bash
# Takes docs/recensement.png: the interactive window on the prefix that scripts/run.sh prepared.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -d build/run-prefix ] || scripts/run.sh >/dev/null

export WINEPREFIX=$PWD/build/run-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
scripts/with-display.sh bash -c '
    wine build/win64/Recensement.exe afficher &
    for _ in $(seq 100); do
        form=$(xdotool search --name "^Form1\$" 2>/dev/null | head -n 1) && [ -n "$form" ] && break
        sleep 0.1
    done
    sleep 1
    xdotool mousemove --window "$form" 120 110 click 1   # select a cell, as a user would
    sleep 0.5
    import -window "$form" docs/recensement.png
    wineserver -k'
echo docs/recensement.png
