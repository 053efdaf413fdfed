#!/usr/bin/env bash
# On a real terminal (a pseudo-terminal from script(1)), a run shows its progress line, rewritten in
# place, and clears it before anything else is said: here the notice of an empty inventory, shorter
# than the line, then the summary.
set -euo pipefail
exe=$1 fixture_share=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

computers=40
mkdir "$work/share"
for i in $(seq 1 $computers); do cp "$fixture_share/PC-ACCUEIL.csv" "$work/share/PC-$i.csv"; done
: > "$work/share/vide.csv"
total=$((computers + 1))

script -qec "$exe $work/share $work/rapport" /dev/null < /dev/null > "$work/typescript"

python3 - "$work/typescript" "$total" <<'PY'
import sys
raw = open(sys.argv[1], 'rb').read().decode('utf-8')
total = sys.argv[2]
failures = []
for shown in (f"\rInventaires lus : 0 / {total}", f"\rInventaires lus : {total} / {total} ; écriture du rapport"):
    if shown not in raw:
        failures.append(f"never shown: {shown!r}")
# What stays on the screen: each line as carriage returns leave it, trailing blanks aside.
def rendered(line):
    cells = []
    at = 0
    for c in line:
        if c == '\r':
            at = 0
            continue
        if at == len(cells):
            cells.append(c)
        else:
            cells[at] = c
        at += 1
    return ''.join(cells).rstrip(' ')
screen = [rendered(line) for line in raw.split('\r\n') if line != '']
expected_notice = "Inventaire illisible « vide.csv » : fichier vide"
if len(screen) != 2 or screen[0] != expected_notice or not screen[1].startswith(f"{total} postes, "):
    failures.append(f"screen: {screen!r}")
for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
PY
echo "progress shown and cleared on a terminal"
