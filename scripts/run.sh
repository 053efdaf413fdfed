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

# The exe that ships is the PE32: it runs under WoW64, as on 64-bit Windows, where this
# machine runs 32-bit code, and reads the registry's 32-bit view. The demonstration's
# programs go in the view of the exe it runs, with the reg.exe of that exe's bitness.
if reason=$(scripts/runs-32-bit-code.sh --wine); then
    build=build/win32 loader=/usr/lib/wine/wine
    echo "Running build/win32/Recensement.exe, the PE32 that ships, under WoW64."
else
    build=build/win64 loader=/usr/lib/wine/wine64
    echo "Running build/win64/Recensement.exe, the 64-bit build of the same sources: $reason."
fi
reg() { "$loader" reg "$@" </dev/null 2>/dev/null; }

export WINEPREFIX=$PWD/build/run-prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
uninstall='HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall'
if [ ! -d "$WINEPREFIX" ]; then
    wine wineboot -i </dev/null >/dev/null 2>&1
    reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null
    wineserver -w
fi

# A fresh prefix lists no programs: give it a few to take stock of.
if ! reg query "$uninstall" /s | grep -q DisplayName; then
    add() { reg add "$uninstall\\$1" /v "$2" /t REG_SZ /d "$3" /f >/dev/null; }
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
    uninstall=$1 loader=$2 exe=$3
    reg() { "$loader" reg "$@" </dev/null >/dev/null 2>&1; }
    add() { reg add "$uninstall\\Propre" /v "$1" /t REG_SZ /d "$2" /f; }
    for computer in PC-ACCUEIL PC-COMPTA PC-DIRECTION; do
        reg delete "$uninstall\\Propre" /f || true
        case $computer in
        PC-COMPTA) add DisplayName "Comptabilite 2026"; add UninstallString "C:\\Compta\\unins.exe" ;;
        PC-DIRECTION) add DisplayName "Tableur 9"; add UninstallString "MsiExec.exe /X{9}" ;;
        esac
        wineserver -w; wineserver -k 2>/dev/null || true
        unshare -u sh -c "hostname $computer; wine $exe; wineserver -k"
    done' run "$uninstall" "$loader" "$build/Recensement.exe"

for file in "$share"/*.csv; do
    echo "Recensement wrote \\\\$server\\Riduvodu\\Ressource\\recensement\\$(basename "$file")"
    echo "(here: $file), $(stat -c %s "$file") bytes:"
    iconv -f CP1252 -t UTF-8 "$file"
done

# Synthese, the Windows program, reads the share by its UNC path (build/native/synthese does the same on Linux).
report=$PWD/build/rapport
echo
echo "Synthese.exe \\\\$server\\Riduvodu\\Ressource\\recensement Z:${report//\//\\}"
wine "$build/Synthese.exe" "\\\\$server\\Riduvodu\\Ressource\\recensement" "Z:${report//\//\\}" </dev/null |
    iconv -f CP850 -t UTF-8
wineserver -k
for name in programmes.csv postes.csv; do
    echo
    echo "$report/$name:"
    tail -c +4 "$report/$name"  # UTF-8 after its byte-order mark
done
echo
echo "The report: $report/synthese.html, with inventaire.csv, programmes.csv, postes.csv, titres.csv,"
echo "ecarts.csv and historique.csv beside it (and memoire.csv, what the next run compares with)."
