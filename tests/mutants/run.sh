#!/usr/bin/env bash
# Are the checks of the native and Wine suites able to fail? Each patch here
# breaks one promise of one room on purpose, and is named after it:
# <room>.<what-breaks>.patch. Its first line names the suite that must catch it:
#
#   suite: native                  the whole native ctest suite
#   suite: win64 <ctest regex>     those Windows tests, under wine64 on a virtual display
#
# The sources are copied (never touched) to a scratch tree that is kept between
# runs with its build folders, so that each patch rebuilds only what it changes.
# Each suite first runs unpatched: a patch counts only against a suite that passes.
# Then, in turn, each patch is applied, the suite built and run, the patch taken
# back. One line per patch: caught (by which tests), NOT caught, or stale (it no
# longer applies: the code moved; mend the patch, it proves nothing as it is).
# Exits 1 when a patch survived or is stale, 2 when a suite fails unpatched.
# A developer's tool, not part of the test run.
#
#   tests/mutants/run.sh [patch...]        (all of them by default)
#   MUTANTS_DIR=...                        the scratch tree (build/mutants by default)
set -u
here=$(cd "$(dirname "$0")" && pwd)
sources=$(cd "$here/../.." && pwd)
work=${MUTANTS_DIR:-$sources/build/mutants}
copy=$work/src
logs=$work/logs
patches=("$@")
[ ${#patches[@]} -gt 0 ] || patches=("$here"/*.patch)
mkdir -p "$copy" "$logs"

# The copy takes only the files that differ, each with a new time stamp, so
# that the build sees exactly what changed since the last run (a patch taken
# back included); files gone from the sources go from the copy too.
sync_copy() {
    local listed=$work/listed
    (cd "$sources" && git ls-files -co --exclude-standard) | sort >"$listed"
    while IFS= read -r file; do
        [ -f "$sources/$file" ] || continue
        if ! cmp -s "$sources/$file" "$copy/$file"; then
            mkdir -p "$(dirname "$copy/$file")"
            cp --preserve=mode "$sources/$file" "$copy/$file"
        fi
    done <"$listed"
    (cd "$copy" && find . -path ./build -prune -o -path '*/node_modules' -prune -o -type f -print | sed 's|^\./||' |
        sort | comm -23 - "$listed" | while IFS= read -r gone; do rm -f "$gone"; done)
    # The browser tests' modules, as installed in the sources.
    if [ -d "$sources/tests/browser/node_modules" ] && [ ! -e "$copy/tests/browser/node_modules" ]; then
        ln -s "$sources/tests/browser/node_modules" "$copy/tests/browser/node_modules"
    fi
}

suite_of() {
    local line
    line=$(head -1 "$1")
    case $line in
    'suite: native') echo native ;;
    'suite: win64 '*) echo "win64 ${line#suite: win64 }" ;;
    *) return 1 ;;
    esac
}

# Builds the preset (configured once) and runs the suite; its log in $2.
# Status 0 passed, 1 failed, 3 did not build.
run_suite() {
    local preset=$1 log=$2 regex=${3:-}
    if [ ! -f "$copy/build/$preset/CMakeCache.txt" ]; then
        # A broken version may leave a function unused: warnings are not what it tests.
        (cd "$copy" && cmake --preset "$preset" -DRECENSEMENT_WERROR=OFF) >"$log" 2>&1 || return 3
    fi
    (cd "$copy" && cmake --build --preset "$preset" -j2) >"$log" 2>&1 || return 3
    if [ "$preset" = native ]; then
        ctest --test-dir "$copy/build/native" --output-on-failure -j2 >>"$log" 2>&1
    else
        "$sources/scripts/with-display.sh" ctest --test-dir "$copy/build/$preset" --output-on-failure \
            -R "$regex" >>"$log" 2>&1
    fi
    [ $? -eq 0 ] || return 1
}

# The first three lines of its input on one line, and how many more.
first_three() {
    awk 'NR <= 3 { printf "%s%s", (NR > 1 ? " " : ""), $0 } END { if (NR > 3) printf " and %d more", NR - 3 }'
}

# Which tests failed: ctest's names (a native GoogleTest case is a test of its own), then
# the GoogleTest cases among those of a Windows program's test.
failed_tests() {
    local names cases
    names=$(sed -n 's/^[[:space:]]*[0-9]* - \([^ ]*\) (.*/\1/p' "$1" | sort -u | first_three)
    cases=$(sed -n 's/^\[  FAILED  \] \([A-Za-z0-9_.\/]*\)\( (.*\)\?$/\1/p' "$1" | sort -u | first_three)
    echo "${names:-?}${cases:+: $cases}"
}

sync_copy
declare -A checked=()
uncaught=0
stale=0
for patch in "${patches[@]}"; do
    name=$(basename "$patch" .patch)
    if ! suite=$(suite_of "$patch"); then
        printf '%-60s names no suite on its first line\n' "$name"
        stale=$((stale + 1))
        continue
    fi
    read -r preset regex <<<"$suite"
    if [ -z "${checked[$suite]:-}" ]; then
        run_suite "$preset" "$logs/unpatched.$preset.log" "$regex"
        status=$?
        if [ $status -ne 0 ]; then
            echo "the $suite suite fails unpatched ($(failed_tests "$logs/unpatched.$preset.log")):" \
                "see $logs/unpatched.$preset.log"
            exit 2
        fi
        checked[$suite]=1
    fi
    if ! patch --dry-run -s -f -p1 -d "$copy" <"$patch" >"$logs/$name.log" 2>&1; then
        printf '%-60s STALE: does not apply\n' "$name"
        stale=$((stale + 1))
        continue
    fi
    patch -s -f -p1 -d "$copy" <"$patch"
    start=$(date +%s)
    run_suite "$preset" "$logs/$name.log" "$regex"
    status=$?
    elapsed=$(($(date +%s) - start))
    case $status in
    1) printf '%-60s caught (%4d s) by %s\n' "$name" "$elapsed" "$(failed_tests "$logs/$name.log")" ;;
    0) printf '%-60s NOT caught (%4d s)\n' "$name" "$elapsed"
       uncaught=$((uncaught + 1)) ;;
    *) printf '%-60s STALE: does not build, see %s\n' "$name" "$logs/$name.log"
       stale=$((stale + 1)) ;;
    esac
    patch -s -R -p1 -d "$copy" <"$patch"
done
[ $stale -eq 0 ] || echo "$stale stale: they test nothing until mended"
[ $uncaught -eq 0 ] || echo "$uncaught not caught"
[ $uncaught -eq 0 ] && [ $stale -eq 0 ]
