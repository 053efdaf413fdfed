#!/usr/bin/env bash
# Synthese.exe's memory in a report folder whose name no ANSI code page holds
# (Greek and Cyrillic beside a Western one), and a rules file named so too:
# the first run remembers, the second finds the one change made in between,
# so the memory and the journal were read back from that folder, not started
# afresh. Nothing may land in a folder of another name (the name as the ANSI
# code page would spell it, with '?'). A third run finds the computer's file
# renamed by case only: one change, no new computer, no retired one.
# Usage: synthese_report_folder.sh SYNTHESE_EXE SERVER WORK_FOLDER
set -eu
synthese_exe=$1 server=$2 work=$3
# Wine reads the Linux command line in the locale's encoding: UTF-8 here.
export LC_ALL=C.UTF-8

share=$WINEPREFIX/dosdevices/unc/$server/Riduvodu/Ressource/dossier
rm -rf "$work" "$share" && mkdir -p "$work" "$share"
trap 'rm -rf "$share"' EXIT
report="$work/Rapport Ωμέγα Москва"
rules=$work/interdits-Ω.txt
printf 'Tableur*\r\n' >"$rules"

status=0
fail() { echo "$*"; status=1; }
inventory() {  # computer, date, programs...
    local computer=$1 date=$2
    shift 2
    { printf ';\r\n'; printf '%s;u.exe\r\n' "$@"; } >"$share/$computer.csv"
    touch -d "$date" "$share/$computer.csv"
}
synthese() {
    wine "$synthese_exe" --interdits "Z:${rules//\//\\}" "\\\\$server\\Riduvodu\\Ressource\\dossier" \
        "Z:${report//\//\\}" </dev/null >"$work/$1.out" 2>"$work/$1.err" ||
        { echo "Synthese.exe failed ($1): $(cat "$work/$1.out" "$work/$1.err")"; exit 1; }
}

inventory PC-A '2026-06-15 08:00' 'Editeur 3.2' 'Tableur 7.1'
synthese first
[ -f "$report/memoire.csv" ] || { echo "no memory in « $report »:"; ls -la "$work"; exit 1; }
grep -q 'premier rapport' "$report/synthese.html" || fail "the first report does not say it is the first"

inventory PC-A '2026-06-15 09:00' 'Editeur 3.3' 'Tableur 7.1'
synthese second
grep -q 'premier rapport' "$report/synthese.html" && fail "the second report is a first report again"
journal=$(tail -c +4 "$report/historique.csv" | tr -d '\r')
expected="Date;Poste;Changement;Programme;Version avant;Version après
2026-06-15 09:00;PC-A;mis à jour;Editeur;3.2;3.3"
[ "$journal" = "$expected" ] || fail "historique.csv: $journal"
grep -q '^PC-A;Tableur\*;interdit;Tableur 7.1' "$report/ecarts.csv" || fail "the rules file was not read: $(cat "$report/ecarts.csv")"

# The file renamed by case only (a share that keeps case): the same computer, under its new spelling.
rm "$share/PC-A.csv"
inventory pc-a '2026-06-15 10:00' 'Editeur 3.4' 'Tableur 7.1'
synthese third
journal=$(tail -c +4 "$report/historique.csv" | tr -d '\r' | tail -n +2)
[ "$journal" = "2026-06-15 10:00;pc-a;mis à jour;Editeur;3.3;3.4" ] || fail "after a rename by case: $journal"
# The second run's change, of a month wholly older than --jours, has left for that month's file.
tr -d '\r' <"$report/historique-2026-06.csv" | grep -qx '2026-06-15 09:00;PC-A;mis à jour;Editeur;3.2;3.3' ||
    fail "historique-2026-06.csv: $(cat "$report/historique-2026-06.csv")"
folders=$(cd "$work" && ls -d -- */)
[ "$folders" = "Rapport Ωμέγα Москва/" ] || fail "folders made: $folders"
cat "$work/second.out"
exit $status
