#!/usr/bin/env bash
# Are the fuzz targets' checks able to fail? Each patch here breaks the code on
# purpose; its name says which target must catch it (<target>.<what>.patch).
# In turn, each is applied to a scratch copy of the sources (never to these),
# the fuzz preset builds that target there, and the target runs on its seed
# corpus for up to SECONDS_PER_MUTANT (60 by default): it must stop with a failure.
# A developer's tool, not part of the test run. Prints one line per patch and
# exits 1 when any went uncaught.
#
#   tests/fuzz/mutants/run.sh [patch...]        (all of them by default)
set -u
here=$(cd "$(dirname "$0")" && pwd)
sources=$(cd "$here/../../.." && pwd)
seconds=${SECONDS_PER_MUTANT:-60}
patches=("$@")
[ ${#patches[@]} -gt 0 ] || patches=("$here"/*.patch)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
copy=$scratch/src
mkdir -p "$copy"
tar -C "$sources" --exclude=./build --exclude=./.git -cf - . | tar -C "$copy" -xf -
# A broken version may leave a function unused: warnings are not what it tests.
(cd "$copy" && cmake --preset fuzz -DRECENSEMENT_WERROR=OFF >"$scratch/configure.log" 2>&1) || {
    cat "$scratch/configure.log"
    exit 2
}

uncaught=0
for patch in "${patches[@]}"; do
    name=$(basename "$patch" .patch)
    target=${name%%.*}
    if ! patch --dry-run -s -f -p1 -d "$copy" <"$patch" >"$scratch/patch.log" 2>&1; then
        printf '%-55s does not apply\n' "$name"
        uncaught=$((uncaught + 1))
        continue
    fi
    patch -s -f -p1 -d "$copy" <"$patch"
    if (cd "$copy" && cmake --build --preset fuzz -j2 --target "fuzz_$target") >"$scratch/build.log" 2>&1; then
        run=$scratch/run/$name
        mkdir -p "$run/new"
        start=$(date +%s.%N)
        "$copy/build/fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -max_len=8192 -artifact_prefix="$run/" "$run/new" "$copy/tests/fuzz/corpus/$target" >"$run/log" 2>&1
        status=$?
        elapsed=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f", e - s }')
        if [ $status -ne 0 ]; then
            why=$(grep -m1 -E '^violated:|ERROR: (libFuzzer|AddressSanitizer)|runtime error' "$run/log")
            printf '%-55s caught in %5.1f s  %s\n' "$name" "$elapsed" "${why:-exit $status}"
        else
            printf '%-55s NOT caught in %5.1f s\n' "$name" "$elapsed"
            uncaught=$((uncaught + 1))
        fi
    else
        printf '%-55s does not build\n' "$name"
        tail -20 "$scratch/build.log"
        uncaught=$((uncaught + 1))
    fi
    patch -s -R -p1 -d "$copy" <"$patch"
done
[ $uncaught -eq 0 ]
