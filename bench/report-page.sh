#!/usr/bin/env bash
# The report page at scale, each figure against a reference in the same Chromium run:
# pages for 10, 10,000 (300 programs each, out of 2,000) and 40,000 computers (150 each);
# the page for 40,000 computers now against the same page as it was at commit $reference
# (built here from git, with today's page generator); and 1,000 computers of 200 programs
# whose every program changed (200,000 updates since the previous report) against the same
# report without changes, now and at $reference. Pages are made once into $pages and kept.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -d tests/browser/node_modules ] || scripts/install-deps.sh
reference=${PAGE_REFERENCE:-7d58ce3}
pages=${PAGES:-build/bench-report}

cmake --preset native >/dev/null
cmake --build --preset native --target report_pages -j 2 >/dev/null
mkdir -p "$pages"
earlier=$pages/reference-$reference
if [ ! -x "$earlier/build/native/tests/browser/report_pages" ]; then
    rm -rf "$earlier" && mkdir -p "$earlier"
    git archive "$reference" | tar -x -C "$earlier"
    cp tests/browser/ReportPages.cpp "$earlier/tests/browser/ReportPages.cpp"  # the same made-up organisations
    (cd "$earlier" && cmake --preset native >/dev/null && cmake --build --preset native --target report_pages -j 2 >/dev/null)
fi

# make NAME GENERATOR ARGUMENTS...: the page, unless already made by this very generator.
make() {
    local name=$1 generator=$2
    shift 2
    local stamp
    stamp="$(sha256sum "$generator" | cut -c1-16) $*"
    if [ ! -f "$pages/$name.html" ] || [ "$(cat "$pages/$name.stamp" 2>/dev/null)" != "$stamp" ]; then
        "$generator" scale "$1" "$pages/$name.html" "${@:2}"
        echo "$stamp" >"$pages/$name.stamp"
    fi
}
now=build/native/tests/browser/report_pages
before=$earlier/build/native/tests/browser/report_pages
make postes-10 "$now" 10
make postes-10000 "$now" 10000 300
make postes-40000 "$now" 40000 150
make avant-40000 "$before" 40000 150
make sans-changements "$now" 1000 200 0
make changements-200000 "$now" 1000 200 200000
make avant-sans-changements "$before" 1000 200 0
make avant-changements-200000 "$before" 1000 200 200000

echo "== the page for 10, 10,000 and 40,000 computers"
node bench/report-page.mjs "$pages/postes-10.html" "$pages/postes-10000.html" "$pages/postes-40000.html"
echo "== the page for 40,000 computers, before ($reference) and now"
node bench/report-page.mjs "$pages/avant-40000.html" "$pages/postes-40000.html"
echo "== 1,000 computers: 200,000 changes against none, now"
node bench/report-page.mjs "$pages/sans-changements.html" "$pages/changements-200000.html"
echo "== 1,000 computers: 200,000 changes against none, before ($reference)"
node bench/report-page.mjs "$pages/avant-sans-changements.html" "$pages/avant-changements-200000.html"

# One inventory of 500,000 distinct names (about 9 MB) beside 1,000 ordinary computers of 150
# programs each, out of 2,000: the report the real synthese writes, against the same share
# without that inventory.
share=$pages/partage-500000
if [ ! -f "$share/.fait" ]; then
    rm -rf "$share" && mkdir -p "$share/ordinaire"
    awk -v dir="$share/ordinaire" 'BEGIN {
        for (c = 1; c <= 1000; ++c) {
            file = sprintf("%s/PC-%04d.csv", dir, c)
            printf ";\r\n" > file
            for (k = 0; k < 150; ++k)
                printf "Programme %d 1.%d;uninstall.exe\r\n", (c * 7 + k * 13) % 2000, k % 3 > file
            close(file)
        }
    }'
    mkdir -p "$share/avec" && cp "$share/ordinaire"/*.csv "$share/avec/"
    awk 'BEGIN { printf ";\r\n"; for (n = 0; n < 500000; ++n) printf "Rare %07d;u.exe\r\n", n }' >"$share/avec/PC-NOMS.csv"
    touch "$share/.fait"
fi
cmake --build --preset native --target synthese -j 2 >/dev/null
for kind in ordinaire avec; do
    rm -rf "$pages/rapport-$kind"
    build/native/synthese "$share/$kind" "$pages/rapport-$kind" >/dev/null
    cp "$pages/rapport-$kind/synthese.html" "$pages/noms-$kind.html"
done
echo "== 1,000 computers, then the same with one inventory of 500,000 distinct names"
node bench/report-page.mjs "$pages/noms-ordinaire.html" "$pages/noms-avec.html"
