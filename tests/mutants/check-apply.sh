#!/usr/bin/env bash
# Does every broken version still apply to the sources as they stand? A patch that no longer
# applies proves nothing, and the scripts that build and run them (tests/mutants/run.sh,
# tests/fuzz/mutants/run.sh) are too slow for every run: this check takes a second, so the
# suite runs it and a change that moves code a patch needs says so at once. Exactly, with no
# fuzz: a hunk applied a few lines off may break something else than its name says. Needs no
# .git, so it runs on a copy of the sources as on a clone.
# Usage: tests/mutants/check-apply.sh [SOURCES]
set -u
top=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
patches=("$top"/tests/mutants/*.patch "$top"/tests/fuzz/mutants/*.patch)
stale=0
for patch in "${patches[@]}"; do
    if ! why=$(patch --dry-run --force --silent --fuzz=0 -p1 -d "$top" <"$patch" 2>&1); then
        echo "STALE ${patch#"$top"/}: $(paste -sd ' ' <<<"$why")"
        stale=$((stale + 1))
    fi
done
if [ $stale -gt 0 ]; then
    echo "$stale of ${#patches[@]} broken versions no longer apply: mend each (its name says what it must break)"
    exit 1
fi
echo "all ${#patches[@]} broken versions apply"
