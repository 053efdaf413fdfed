#!/usr/bin/env bash
# A newcomer's first steps: in a fresh clone of the committed sources, each document's first
# command, taken from the document and run as written (from the clone's top, as root on
# Debian 12, as the README says), must succeed and leave what the document says it makes.
# A command two documents share runs once. It builds the presets and both Windows packages from
# nothing, so it takes long: a developer's and CI's check, not part of scripts/test.sh.
#   tests/docs/newcomer.sh [CLONE_DIR]      (a temporary folder by default, removed after)
set -uo pipefail
sources=$(cd "$(dirname "$0")/../.." && pwd)
clone=${1:-}
if [ -z "$clone" ]; then
    clone=$(mktemp -d)/clone
    trap 'rm -rf "$(dirname "$clone")"' EXIT
fi
git clone -q "$sources" "$clone" || exit 1
cd "$clone" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# What each document says its first command makes, beside its success.
declare -A makes=(
    [README.md]=build/rapport/synthese.html
    [docs/deploying.md]='build/paquets/recensement-*-windows-deux-vues.zip'
    [docs/synthese.md]='build/paquets/synthese_*_amd64.deb'
    [docs/report.md]=build/rapport/synthese.html
    [docs/developing.md]=build/native/synthese
    [bench/README.md]=build/native/bench/recensement_bench
)
# The first line of a code block (indented four spaces or more, after a blank line) that reads
# as a command: it starts with a letter or a path, not with a UNC path or a file's contents.
first_command() {
    awk 'blank && /^    +[A-Za-z.\/]/ { sub(/^ +/, ""); print; exit } { blank = ($0 ~ /^[[:space:]]*$/) }' "$1"
}

declare -A ran=()
for doc in README.md docs/deploying.md docs/synthese.md docs/report.md docs/developing.md bench/README.md; do
    command=$(first_command "$doc")
    if [ -z "$command" ]; then
        fail "$doc has no command"
        continue
    fi
    if [ -z "${ran[$command]:-}" ]; then
        echo "== $doc: $command"
        start=$(date +%s)
        bash -c "$command" >"$clone/newcomer.log" 2>&1
        status=$?
        ran[$command]=$status
        echo "   exit $status after $(( $(date +%s) - start )) s"
        [ "$status" -eq 0 ] || tail -20 "$clone/newcomer.log"
    else
        echo "== $doc: $command (ran above)"
    fi
    [ "${ran[$command]}" -eq 0 ] || fail "$doc: '$command' exits ${ran[$command]}"
    # shellcheck disable=SC2086  # a pattern
    compgen -G "${makes[$doc]}" >/dev/null || fail "$doc: '$command' did not make ${makes[$doc]}"
done

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "every document's first command ran as written"
