#!/usr/bin/env bash
# Computer names in Greek, Polish and Cyrillic, and inventories written by PCs
# in cp1252 and in UTF-8, put straight into a share folder: Synthese.exe lists
# and opens them through its UNC path, the Linux synthese reads the same files.
# Both must write the same CSVs, holding every name whole and each program
# once whatever encoding its PCs wrote it in.
# Usage: synthese_names.sh SYNTHESE_EXE LINUX_SYNTHESE SERVER WORK_FOLDER
set -eu
synthese_exe=$1 synthese_native=$2 server=$3 work=$4
[ -x "$synthese_native" ] || { echo "no Linux synthese at $synthese_native: build the native preset first"; exit 1; }

share=$WINEPREFIX/dosdevices/unc/$server/Riduvodu/Ressource/noms
rm -rf "$work" "$share" && mkdir -p "$work" "$share"
trap 'rm -rf "$share"' EXIT

cp1252() { iconv -f UTF-8 -t CP1252; }
oem() { iconv -f UTF-8 -t CP850; }  # Synthese.exe's redirected output, where there is no console
printf ';\r\nÉditeur Ωμέγα;u.exe\r\nКалькулятор;k.exe\r\n' >"$share/PC-Москва.csv"   # a PC set to UTF-8
printf ';\r\nÉditeur Ωμέγα;u.exe\r\nŁódź Mapy;m.exe\r\n' >"$share/PC-Ωmega.csv"
printf ';\r\nÉditeur Ωμέγα;u.exe\r\n' >"$share/pc-łódź.csv"
printf ';\r\nCafé;c.exe\r\n' | cp1252 >"$share/PC-RÉCEPTION.csv"                        # a French PC
printf ';\r\nCafé;c.exe\r\n' >"$share/PC-Zürich.csv"
printf '\xFF\xFE;\0\r\0\n\0' >"$share/PC-Ελλάδα.csv"                                      # saved again as UTF-16

unc="\\\\$server\\Riduvodu\\Ressource\\noms"
windows=$work/windows
wine "$synthese_exe" "$unc" "Z:${windows//\//\\}" </dev/null >"$work/windows.out" 2>"$work/windows.err" ||
    { echo "Synthese.exe failed: $(cat "$work/windows.err")"; exit 1; }
"$synthese_native" "$share" "$work/linux" >"$work/linux.out" 2>"$work/linux.err"

status=0
fail() { echo "$*"; status=1; }
for file in inventaire.csv programmes.csv postes.csv; do
    cmp "$windows/$file" "$work/linux/$file" || fail "$file differs between Synthese.exe and the Linux synthese"
done

bom=$'\xEF\xBB\xBF'
expected_programs="${bom}Programme;Postes"$'\r\n'"Éditeur Ωμέγα;3"$'\r\n'"Café;2"$'\r\n'"Łódź Mapy;1"$'\r\n'"Калькулятор;1"$'\r\n'
[ "$(cat "$windows/programmes.csv"; echo .)" = "$expected_programs." ] ||
    fail "programmes.csv: $(cat -A "$windows/programmes.csv")"
# Computers in the order a French reader expects: accents and case aside, then Latin, Greek, Cyrillic.
names=$(tail -n +2 "$windows/postes.csv" | cut -d';' -f1 | tr '\n' ' ')
[ "$names" = "pc-łódź PC-RÉCEPTION PC-Zürich PC-Ελλάδα PC-Ωmega PC-Москва " ] || fail "postes.csv names: $names"
grep -q '^PC-Ελλάδα;.*;0;illisible;texte en UTF-16 (marque FF FE en tête)' "$windows/postes.csv" ||
    fail "postes.csv does not give the UTF-16 file's reason: $(cat "$windows/postes.csv")"
grep -q "^PC-RÉCEPTION;Café;c.exe;" "$windows/inventaire.csv" || fail "inventaire.csv lacks PC-RÉCEPTION;Café"
grep -q '\["PC-Москва","' "$windows/synthese.html" || fail "the page's data lacks PC-Москва"
# The run's notice on its redirected error stream is in the OEM code page (no console here), the one
# PowerShell decodes a program's output with and cmd's type shows a file in.
grep -q "Inventaire illisible $(printf '«' | oem)" "$work/windows.err" || fail "stderr: $(cat "$work/windows.err")"
# A folder path typed in the ANSI code page keeps its accents inside a message.
absent="\\\\$server\\Riduvodu\\Ressource\\Comptabilité"
wine "$synthese_exe" "$absent" "Z:${windows//\//\\}" </dev/null >/dev/null 2>"$work/absent.err" && fail "no failure on $absent"
grep -qF "$(printf '%s' "Impossible de lire le dossier des inventaires « $absent »" | oem)" "$work/absent.err" ||
    fail "stderr: $(iconv -f CP850 -t UTF-8 "$work/absent.err")"
# A file named with accents, given as the folder: told for what it is.
file="$unc\\PC-Zürich.csv"
wine "$synthese_exe" "$file" "Z:${windows//\//\\}" </dev/null >/dev/null 2>"$work/file.err" && fail "no failure on $file"
grep -qF "$(printf '%s' "Impossible de lire le dossier des inventaires « $file » : ce n'est pas un dossier" | oem)" "$work/file.err" ||
    fail "stderr: $(iconv -f CP850 -t UTF-8 "$work/file.err")"
# A rules file that is not there: Windows' words and number, not the C library's.
wine "$synthese_exe" --attendus "$unc\règles-absentes.txt" "$unc" "Z:${windows//\//\\}" </dev/null >/dev/null \
    2>"$work/rules.err" && fail "no failure on a missing rules file"
said=$(iconv -f CP850 -t UTF-8 "$work/rules.err")
[[ $said == *"« $unc\règles-absentes.txt » : introuvable (erreur Windows 2)"* && $said != *errno* ]] ||
    fail "a missing rules file: $said"
# /? and -h, as Windows and Linux administrators type them: the help, exit 0.
for help in '/?' -h; do
    wine "$synthese_exe" "$help" </dev/null >"$work/help.out" 2>&1 || fail "$help: exit $?"
    grep -q '^Usage : synthese' "$work/help.out" || fail "$help: $(cat "$work/help.out")"
done
exit $status
