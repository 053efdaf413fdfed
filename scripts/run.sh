#!/usr/bin/env bash
# Installs what is missing, builds, and runs Recensement as a logon script would,
# under Wine: an unattended inventory of the Wine prefix's registry, written to
# build/share/, the folder that stands for the file share here.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh win32 win64 >/dev/null  # the product, and the build this machine can run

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

# The program's windows need a display, if only for its minimized task-bar entry.
scripts/with-display.sh bash -c 'wine build/win64/Recensement.exe; wineserver -k'

for file in "$share"/*.csv; do
    echo "Recensement wrote \\\\$server\\Riduvodu\\Ressource\\recensement\\$(basename "$file")"
    echo "(here: $file), $(stat -c %s "$file") bytes:"
    iconv -f CP1252 -t UTF-8 "$file"
done
