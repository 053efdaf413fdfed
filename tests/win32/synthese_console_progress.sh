#!/usr/bin/env bash
# Synthese.exe's progress on a Windows console (Wine's, on a pseudo-terminal from script(1)): the
# line is written, rewritten and cleared; with standard error redirected to a file, a run says
# there only its notice, as a scheduled task's log would hold it.
#   synthese_console_progress.sh SYNTHESE_EXE WINE_LOADER WORK_FOLDER
set -euo pipefail
exe=$1 loader=$2 work=$3
fixture=$(cd "$(dirname "$0")/../native/synthese/fixture/share" && pwd)
rm -rf "$work" && mkdir -p "$work/share"
for i in $(seq 1 40); do cp "$fixture/PC-ACCUEIL.csv" "$work/share/PC-$i.csv"; done
: > "$work/share/vide.csv"
windows() { echo "Z:${1//\//\\}"; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

script -qec "$loader '$exe' '$(windows "$work/share")' '$(windows "$work/console")'" /dev/null </dev/null >"$work/typescript"
screen=$(tr -d '\r' <"$work/typescript")
for shown in "Inventaires lus : 0 / 41" "Inventaires lus : 41 / 41 ; écriture du rapport" "41 postes, "; do
    grep -qF "$shown" <<<"$screen" || fail "never shown on the console: $shown"
done
# Between the last progress line and the notice, the line is blanked: spaces or an erase to its end.
after=${screen##*écriture du rapport}
before_notice=${after%%Inventaire illisible*}
[[ $before_notice == *$'\e[K'* || $before_notice == *'                                               '* ]] ||
    fail "the progress line is not cleared: $(cat -v <<<"$before_notice")"

"$loader" "$exe" "$(windows "$work/share")" "$(windows "$work/file")" >"$work/out" 2>"$work/err"
# The notice in the OEM code page (437 or 850: « and » are the same bytes in both), as a
# redirected Windows stream gets it where no console is, and nothing else.
[ "$(cat "$work/err")" = "$(printf 'Inventaire illisible \xae vide.csv \xaf : fichier vide\r')" ] ||
    fail "standard error, redirected: $(cat -v "$work/err")"

[ "$failures" -eq 0 ] || exit 1
echo "progress on the console, none in a file"
