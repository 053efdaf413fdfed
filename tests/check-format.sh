#!/usr/bin/env bash
# Are the C and C++ sources laid out as .clang-format says? Names each file that is not, and
# what to run. Needs no .git: the files are found under the source folders.
# Usage: tests/check-format.sh [SOURCES]
set -u
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$top" || exit 2
mapfile -t files < <(find common recensement synthese tests bench tools -type f \
    \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -not -path '*/node_modules/*' | sort)
unformatted=()
for file in "${files[@]}"; do
    clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ ${#unformatted[@]} -gt 0 ]; then
    printf 'not formatted: %s\n' "${unformatted[@]}"
    echo "${#unformatted[@]} of ${#files[@]} files: run clang-format -i on them"
    exit 1
fi
echo "all ${#files[@]} files formatted"
