#!/usr/bin/env bash
# The whole path under Wine: the real Recensement.exe takes the inventory of
# three computers into the share, then Synthese.exe reads that share by its UNC
# path and the Linux synthese reads the same files: both reports must be the
# same bytes, holding every program of every computer.
# The registry fixtures go in the view Recensement.exe reads: LOADER is Wine's
# loader of its bitness (/usr/lib/wine/wine64 for the 64-bit exe, /usr/lib/wine/wine
# for the PE32 under WoW64), whose reg.exe writes that view.
set -eu
recensement=$1 synthese_exe=$2 synthese_native=$3 server=$4 work=$5 loader=$6
[ -x "$synthese_native" ] || { echo "no Linux synthese at $synthese_native: build the native preset first"; exit 1; }

share=$WINEPREFIX/dosdevices/unc/$server/Riduvodu/Ressource/recensement
uninstall='HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall'
rm -rf "$work" && mkdir -p "$work"
rm -rf "${share:?}"/*
reg() { "$loader" reg "$@" </dev/null >/dev/null 2>&1; }
trap 'reg delete "$uninstall" /f || true; wineserver -w' EXIT

add() { reg add "$uninstall\\$1" /v "$2" /t REG_SZ /d "$3" /f; }
program() { add "$1" DisplayName "$2"; add "$1" UninstallString "$3"; }

reg delete "$uninstall" /f || true
program Editeur 'Editeur de texte 3.2' '"C:\Program Files\Editeur\uninstall.exe" /S'
program Visionneuse 'Visionneuse PDF; edition 2026' 'C:\Program Files\Visionneuse\unins000.exe'
expected=(
    'Editeur de texte 3.2;"""C:\Program Files\Editeur\uninstall.exe"" /S"'
    '"Visionneuse PDF; edition 2026";C:\Program Files\Visionneuse\unins000.exe'
)
for computer in PC-ACCUEIL PC-COMPTA PC-DIRECTION; do
    case $computer in
    PC-COMPTA) program Compta '=Comptabilite 2026' 'MsiExec.exe /X{6F1A2B3C-0000-4000-8000-00000000C001}' ;;
    PC-DIRECTION) program Compta 'Tableur 9' 'C:\Tableur\unins.exe' ;;
    esac
    wineserver -w
    wineserver -k 2>/dev/null || true
    # Under Wine the computer name is the host name: each run gets one of its own.
    unshare -u sh -c "hostname $computer; wine '$recensement' </dev/null >/dev/null 2>&1; wineserver -k" || true
    [ -f "$share/$computer.csv" ] || { echo "Recensement wrote no $computer.csv"; ls -la "$share"; exit 1; }
done

# What both must pass over or report alike: a folder, and a file that is no inventory.
mkdir "$share/y.csv"
printf 'Poste;Programme\r\n' >"$share/x.csv"

unc="\\\\$server\\Riduvodu\\Ressource\\recensement"
windows=$work/windows/rapport  # two levels to create
wine "$synthese_exe" "$unc" "Z:${windows//\//\\}" </dev/null >"$work/windows.out"
"$synthese_native" "$share" "$work/linux" >"$work/linux.out"

status=0
for file in inventaire.csv programmes.csv postes.csv; do
    cmp "$windows/$file" "$work/linux/$file" || status=1
done
# The pages too, but for the report's date: each run dates its own.
undated() { sed -E 's|(<time id="date-du-rapport">)[^<]*(</time>)|\1\2|' "$1/synthese.html"; }
for folder in "$windows" "$work/linux"; do
    grep -q '<time id="date-du-rapport">[^<]' "$folder/synthese.html" || { echo "no dated page in $folder"; status=1; }
done
cmp <(undated "$windows") <(undated "$work/linux") || { echo "the pages differ beyond the report's date"; status=1; }
cmp "$work/windows.out" <(iconv -f UTF-8 -t CP850 "$work/linux.out" | sed 's/$/\r/') ||
    { echo "summaries differ: $(cat "$work/windows.out") / $(cat "$work/linux.out")"; status=1; }
cat "$work/linux.out"

inventory=$work/linux/inventaire.csv
has() { grep -qF -- "$1;$2;" "$inventory" || { echo "inventaire.csv lacks: $1;$2"; status=1; }; }
for computer in PC-ACCUEIL PC-COMPTA PC-DIRECTION; do
    for line in "${expected[@]}"; do has "$computer" "$line"; done
done
has PC-COMPTA "'=Comptabilite 2026;MsiExec.exe /X{6F1A2B3C-0000-4000-8000-00000000C001}"
has PC-DIRECTION 'Tableur 9;C:\Tableur\unins.exe'
[ "$(grep -c . "$inventory")" = 9 ] || { echo "inventaire.csv: $(grep -c . "$inventory") lines, not 9"; status=1; }
grep -qx $'Editeur de texte 3.2;3\r' "$work/linux/programmes.csv" || { echo "programmes.csv lacks Editeur;3"; status=1; }
grep -q "^x;.*;0;illisible;\"la première ligne n'est pas « ; »\";[0-9]*"$'\r$' "$work/linux/postes.csv" ||
    { echo "postes.csv does not list x as unreadable, with the reason"; status=1; }
exit $status
