#!/usr/bin/env bash
# Builds what the benchmarks need and prints every figure bench/README.md describes, dated:
# the native cost per row; Synthese against cat; the costs of writing and of fresh
# memory; the report page in Chromium; then, in a Wine prefix of each build's own on a
# virtual display, Recensement against the floor and against reg query, scaling, the
# grid and memory, for the 64-bit build under wine64 and for the exe that ships, the
# PE32, under WoW64 where the kernel runs it natively; the system's edit box on long cells; last the PE32's size.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh native win32 win64 >/dev/null

section() { echo; echo "== $1 ($(date -u '+%Y-%m-%d %H:%M UTC'), load $(cut -d' ' -f1-3 /proc/loadavg))"; }

echo "Benchmarks of $(git rev-parse --short HEAD) on $(nproc) cores, $(date -u '+%Y-%m-%d')"

section "native: cost per row against inventory size"
build/native/bench/recensement_bench

section "Synthese against cat over the same files, 40,000 computers of 150 programs and 10,000 of 300"
build/native/bench/synthese_bench

section "what writing and fresh memory cost here, against what Synthese does instead"
build/native/bench/system_costs_bench

section "Synthese on a share across a slow network, one reader against several"
build/native/bench/synthese_bench --partage-lent 10000

section "Synthese's second run with 1 % of the computers changed, against its first"
build/native/bench/history_bench

section "the report page in Chromium"
bench/report-page.sh

server=$(sed -n 's/^RECENSEMENT_SERVER:STRING=//p' build/win64/CMakeCache.txt)
windows() { echo "Z:${1//\//\\}"; }
# Runs a command in a fresh Wine prefix of the build's own, on a display, and tears the prefix down after.
in_bench_prefix() {
    local build=$1
    shift
    local prefix=$PWD/build/$build/bench-prefix
    export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    bash tests/win32/wine_prefix.sh up "$prefix" "$server"
    trap 'bash tests/win32/wine_prefix.sh down "$prefix"' EXIT
    # Wine's server ends before the display does, so no Wine process loses its X connection.
    scripts/with-display.sh bash -c '"$@"; status=$?; wineserver -k; exit $status' bench "$@"
    bash tests/win32/wine_prefix.sh down "$prefix"
    trap - EXIT
}
wine_bench() {
    local build=$1 loader=$2
    in_bench_prefix "$build" bash tests/win32/with_unix_pid.sh "$loader" "build/$build/bench/wine_bench.exe" \
        "$(windows "$PWD/build/$build/Recensement.exe")" "$(windows "$PWD/build/$build/bench/floor_reader.exe")"
}

section "Recensement, 64-bit build, under wine64"
wine_bench win64 /usr/lib/wine/wine64

# The system's edit box alone, as the cell editor sets it up, on cells of words up to a mebibyte.
edit_box_bench() {
    in_bench_prefix "$1" "$2" "build/$1/bench/edit_control_bench.exe" 1024
}

section "the system's edit box alone, long cells of words, 64-bit build under wine64"
edit_box_bench win64 /usr/lib/wine/wine64

section "Recensement.exe, the PE32 that ships, under WoW64 (32-bit registry view)"
# Under an i386 emulator (tools/i386-emulator/setup.sh) the PE32 runs many times slower than on
# any Windows, and unevenly: no ratio of it would be a figure of the exe.
if ! reason=$(scripts/runs-32-bit-code.sh --wine --how); then
    echo "skipped: $reason"
elif [ "$reason" != natively ]; then
    echo "skipped: 32-bit code runs $reason here, not natively: no speed figure of the PE32 from it"
else
    wine_bench win32 /usr/lib/wine/wine
fi

section "footprint"
size=$(stat -c %s build/win32/Recensement.exe)
echo "build/win32/Recensement.exe (PE32): $size bytes, $(( (size + 1023) / 1024 )) KiB (goal under 256 KiB)"
