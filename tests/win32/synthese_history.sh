#!/usr/bin/env bash
# What changed, through the real programs under Wine: Recensement.exe takes one
# computer's inventory, Synthese.exe makes the first report; the registry then
# changes (a program updated, one removed, one installed), Recensement.exe runs
# again and the second report's historique.csv holds exactly those changes.
# The registry tool is a parameter ("wine reg" for the 32-bit view a PE32
# reads, "/usr/lib/wine/wine64 reg" for the 64-bit one), so both builds run it.
set -eu
recensement=$1 synthese_exe=$2 reg=$3 server=$4 work=$5

share=$WINEPREFIX/dosdevices/unc/$server/Riduvodu/Ressource/recensement
uninstall='HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall'
computer=PC-HISTORIQUE
rm -rf "$work" && mkdir -p "$work"
rm -rf "${share:?}"/*
# shellcheck disable=SC2086  # the tool is a command with its words
reg() { $reg "$@" </dev/null >/dev/null 2>&1; }
trap 'reg delete "$uninstall" /f || true; wineserver -w' EXIT

program() {
    reg add "$uninstall\\$1" /v DisplayName /t REG_SZ /d "$2" /f
    reg add "$uninstall\\$1" /v UninstallString /t REG_SZ /d "$3" /f
}
inventory() {
    wineserver -w
    wineserver -k 2>/dev/null || true
    # Under Wine the computer name is the host name: the run gets one of its own.
    unshare -u sh -c "hostname $computer; wine '$recensement' </dev/null >/dev/null 2>&1; wineserver -k" || true
    [ -f "$share/$computer.csv" ] || { echo "Recensement wrote no $computer.csv"; ls -la "$share"; exit 1; }
}
report_folder=$work/rapport
synthese() {
    wine "$synthese_exe" "\\\\$server\\Riduvodu\\Ressource\\recensement" "Z:${report_folder//\//\\}" \
        </dev/null >"$work/$1.out" 2>"$work/$1.err" || { echo "Synthese failed: $(cat "$work/$1.err")"; exit 1; }
}
# The journal as UTF-8 text without its line ends, whichever encoding the CSVs are in.
journal() {
    local file=$report_folder/historique.csv
    if [ "$(head -c3 "$file")" = $'\xEF\xBB\xBF' ]; then tail -c +4 "$file"; else iconv -f CP1252 -t UTF-8 "$file"; fi |
        tr -d '\r'
}

reg delete "$uninstall" /f || true
program Editeur 'Editeur de texte 3.2' 'C:\Editeur\uninstall.exe'
program Archiveur 'Archiveur 22.01 (x64)' 'C:\Archiveur\uninstall.exe'
program Outil 'Outil de sauvegarde' 'C:\Outil\uninstall.exe'
inventory
synthese first
[ "$(journal)" = 'Date;Poste;Changement;Programme;Version avant;Version après' ] ||
    { echo "the first report's journal is not its header alone:"; journal; exit 1; }
grep -q 'premier rapport' "$report_folder/synthese.html" || { echo "the first report does not say so"; exit 1; }

# The next logon: the archiver updated, the editor removed, a reader installed.
sleep 1  # the inventory's date must move, and it is kept to the second
program Archiveur 'Archiveur 23.01 (x64)' 'C:\Archiveur\uninstall.exe'
reg delete "$uninstall\\Editeur" /f
program Lecteur 'Lecteur PDF 2024.001' 'C:\Lecteur\uninstall.exe'
inventory
synthese second

date=$(journal | sed -n 2p | cut -d';' -f1)
expected="Date;Poste;Changement;Programme;Version avant;Version après
$date;$computer;mis à jour;Archiveur (x64);22.01;23.01
$date;$computer;désinstallé;Editeur de texte 3.2;3.2;
$date;$computer;installé;Lecteur PDF 2024.001;;2024.001"
status=0
[ "$(journal)" = "$expected" ] || { echo "historique.csv is not as expected:"; journal; echo "---"; echo "$expected"; status=1; }
[[ $date =~ ^20[0-9][0-9]-[01][0-9]-[0-3][0-9]\ [0-2][0-9]:[0-5][0-9]$ ]] || { echo "no date in the journal: $date"; status=1; }
LC_ALL=C grep -q '1 installation, 1 d.*sinstallation, 1 mise' "$work/second.out" ||
    { echo "the summary does not count the changes: $(cat "$work/second.out")"; status=1; }
grep -q '"Archiveur (x64)","22.01","23.01"\]' "$report_folder/synthese.html" ||
    { echo "the page does not show the update"; status=1; }
cat "$work/second.out"
exit $status
