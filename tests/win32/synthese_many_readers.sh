#!/usr/bin/env bash
# Synthese.exe with all its readers, run after run over a share of several hundred inventories:
# each run starts and ends 64 reader threads. A thread's end once broke the heap now and then
# (the run crashed, and hung in Wine's debugger). Every run must end, succeed and count every
# computer in.
#   synthese_many_readers.sh SYNTHESE_EXE WINE_LOADER WORK_FOLDER
set -euo pipefail
exe=$1 loader=$2 work=$3
fixture=$(cd "$(dirname "$0")/../native/synthese/fixture/share" && pwd)
computers=520 runs=24 readers=64
rm -rf "$work" && mkdir -p "$work/share"
for i in $(seq 1 "$computers"); do cp "$fixture/PC-ACCUEIL.csv" "$work/share/PC-$i.csv"; done
windows() { echo "Z:${1//\//\\}"; }
fail() { echo "FAIL: run $run: $*"; exit 1; }

for run in $(seq 1 "$runs"); do
    report=$work/report-$run
    status=0
    timeout 60 "$loader" "$exe" --lectures "$readers" "$(windows "$work/share")" "$(windows "$report")" \
        </dev/null >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -ne 124 ] || fail "did not end within 60 s: $(cat "$work/err")"
    [ "$status" -eq 0 ] || fail "ended with $status: $(cat "$work/err")"
    grep -q "^$computers postes, " "$work/out" || fail "did not count $computers computers: $(cat "$work/out" "$work/err")"
    [ "$(grep -c '^PC-' "$report/postes.csv")" -eq "$computers" ] || fail "postes.csv does not list $computers computers"
done
echo "$runs runs of $readers readers over $computers inventories, each whole"
