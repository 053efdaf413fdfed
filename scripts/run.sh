#!/usr/bin/env bash
# Installs what is missing, builds, and shows the whole path under Wine:
# Recensement run as a logon script would on three demonstration computers,
# each writing its unattended inventory into build/share/ (the folder that
# stands for the file share here), then Synthese on that share, writing the
# consolidated inventory and its report into build/rapport/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh native win32 win64 >/dev/null  # the product, the build this machine can run, Linux synthese

export WINEPREFIX=$PWD/build/run-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
uninstall='HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall'
if [ ! -d "$WINEPREFIX" ]; then
    wine wineboot -i </dev/null >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1
    wineserver -w
fi

# A fresh prefix lists no programs: give it a few to take stock of.
if ! wine reg query "$uninstall" /s </dev/null 2>/dev/null | grep -q DisplayName; then
    add() { wine reg add "$uninstall\\$1" /v "$2" /t REG_SZ /d "$3" /f </dev/null >/dev/null 2>&1; }
    add EditeurTexte DisplayName 'Editeur de texte 3.2'
    add EditeurTexte UninstallString '"C:\Program Files\Editeur\uninstall.exe" /S'
    add '{6F1A2B3C-0000-4000-8000-00000000A001}' DisplayName 'Archiveur 22.01 (x64)'
    add '{6F1A2B3C-0000-4000-8000-00000000A001}' UninstallString 'MsiExec.exe /X{6F1A2B3C-0000-4000-8000-00000000A001}'
    add Visionneuse DisplayName 'Visionneuse PDF; edition 2026'
    add Visionneuse UninstallString 'C:\Program Files\Visionneuse\unins000.exe'
    wineserver -w
fi

# \\<server>\Riduvodu\Ressource\recensement\ is build/share/ on this machine.
server=$(sed -n 's/^RECENSEMENT_SERVER:STRING=//p' build/win64/CMakeCache.txt)
share=$PWD/build/share
mkdir -p "$share" "$WINEPREFIX/dosdevices/unc/$server/Riduvodu/Ressource"
ln -sfn "$share" "$WINEPREFIX/dosdevices/unc/$server/Riduvodu/Ressource/recensement"

find "$share" -maxdepth 1 -type f -delete  # only the demonstration computers below
# Under Wine the computer name is the host name: each computer runs in a namespace with its own.
# Two of them have a program of their own besides the common ones.
scripts/with-display.sh bash -c '
    add() { wine reg add "$1\\Propre" /v "$2" /t REG_SZ /d "$3" /f </dev/null >/dev/null 2>&1; }
    for computer in PC-ACCUEIL PC-COMPTA PC-DIRECTION; do
        wine reg delete "$1\\Propre" /f </dev/null >/dev/null 2>&1 || true
        case $computer in
        PC-COMPTA) add "$1" DisplayName "Comptabilite 2026"; add "$1" UninstallString "C:\\Compta\\unins.exe" ;;
        PC-DIRECTION) add "$1" DisplayName "Tableur 9"; add "$1" UninstallString "MsiExec.exe /X{9}" ;;
        esac
        wineserver -w; wineserver -k 2>/dev/null || true
        unshare -u sh -c "hostname $computer; wine build/win64/Recensement.exe; wineserver -k"
    done' run "$uninstall"

for file in "$share"/*.csv; do
    echo "Recensement wrote \\\\$server\\Riduvodu\\Ressource\\recensement\\$(basename "$file")"
    echo "(here: $file), $(stat -c %s "$file") bytes:"
    iconv -f CP1252 -t UTF-8 "$file"
done

# Synthese, the Windows program, reads the share by its UNC path (build/native/synthese does the same on Linux).
report=$PWD/build/rapport
echo
echo "Synthese.exe \\\\$server\\Riduvodu\\Ressource\\recensement Z:${report//\//\\}"
wine build/win64/Synthese.exe "\\\\$server\\Riduvodu\\Ressource\\recensement" "Z:${report//\//\\}" </dev/null |
    iconv -f CP1252 -t UTF-8
wineserver -k
for name in programmes.csv postes.csv; do
    echo
    echo "$report/$name:"
    tail -c +4 "$report/$name"  # UTF-8 after its byte-order mark
done
echo
echo "The report: $report/synthese.html, with inventaire.csv, programmes.csv and postes.csv beside it."
