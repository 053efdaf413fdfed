#!/usr/bin/env bash
# Builds what the benchmarks need and prints their figures: the native cost per
# row, then, under wine64 on a virtual display in a Wine prefix of their own, the
# program against the floor and against reg query, scaling, the grid and memory,
# and last the size of the PE32 Recensement.exe.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh native win32 win64

echo "== native: cost per row against inventory size"
build/native/bench/recensement_bench

echo "== under wine64"
prefix=$PWD/build/win64/bench-prefix
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
server=$(sed -n 's/^RECENSEMENT_SERVER:STRING=//p' build/win64/CMakeCache.txt)
bash tests/win32/wine_prefix.sh up "$prefix" "$server"
trap 'bash tests/win32/wine_prefix.sh down "$prefix"' EXIT
windows() { echo "Z:${1//\//\\}"; }
scripts/with-display.sh bash tests/win32/with_unix_pid.sh build/win64/bench/wine_bench.exe \
    "$(windows "$PWD/build/win64/Recensement.exe")" "$(windows "$PWD/build/win64/bench/floor_reader.exe")"

echo "== footprint"
size=$(stat -c %s build/win32/Recensement.exe)
echo "build/win32/Recensement.exe (PE32): $size bytes, $(( (size + 1023) / 1024 )) KiB (goal under 256 KiB)"
