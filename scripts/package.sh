#!/usr/bin/env bash
# Builds the packages into build/paquets/:
#   synthese_<version>_<arch>.deb          Synthese for a Linux file server, with its systemd timer
#   recensement-<version>-windows.zip      the PE32 Recensement.exe built for SERVER, Synthese.exe,
#                                          Synthese's scheduled task, its manual and the deployment note
# With --deux-vues, Recensement.exe reads both registry views, the one to choose for 64-bit Windows,
# and the zip is recensement-<version>-windows-deux-vues.zip; without, it reads the 32-bit view only.
# The version is project()'s in CMakeLists.txt. The Windows exes are built in build/paquet-win32
# (build/paquet-win32-deux-vues), so that build/win32 and its server name stay as they are.
#   scripts/package.sh [--deux-vues] [SERVER]
set -euo pipefail
cd "$(dirname "$0")/.."

views= both_views=OFF
if [ "${1:-}" = --deux-vues ]; then
    views=deux-vues both_views=ON
    shift
fi
[ $# -le 1 ] && [[ ${1:-} != -* ]] || { echo "usage: scripts/package.sh [--deux-vues] [SERVER]" >&2; exit 2; }
server=${1:-}
if [ -z "$server" ]; then
    server=$(sed -n 's/^set(RECENSEMENT_SERVER "\([^"]*\)".*/\1/p' CMakeLists.txt)
    echo "No server name given: Recensement.exe is built for the default one, \"$server\"."
fi
# It is compiled into a string and written into a UNC path and XML: a host name only.
[[ $server =~ ^[A-Za-z0-9]([A-Za-z0-9.-]{0,251}[A-Za-z0-9])?$ ]] ||
    { echo "not a server host name: '$server'" >&2; exit 2; }
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}
jobs=$(nproc)

cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs" --target synthese
version=$(build/native/synthese --version | cut -d' ' -f2)
packaging/build-deb.sh build/native/synthese "$version" build/paquets

windows=build/paquet-win32${views:+-$views}
cmake --preset win32 -B "$windows" -DRECENSEMENT_SERVER="$server" -DRECENSEMENT_BOTH_VIEWS="$both_views" >/dev/null
cmake --build "$windows" -j "$jobs" --target Recensement synthese
packaging/build-zip.sh "$windows/Recensement.exe" "$windows/Synthese.exe" "$server" "$version" build/paquets $views
