#!/usr/bin/env bash
# The report page at scale: pages for 10 and for 10,000 computers (300 programs each, out of
# 2,000), their sizes, and how long Chromium takes to show them and to filter their tables,
# the large page as ratios to the small one measured in the same run. Then the page for
# 10,000 computers as it is against the same page as it was before the titles, rules and
# computers' view (commit $reference, built here from git), in the same Chromium run: the
# goal is a load time within twice the earlier page's.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -d tests/browser/node_modules ] || scripts/install-deps.sh
reference=${PAGE_REFERENCE:-4bbb367}

cmake --preset native >/dev/null
cmake --build --preset native --target report_pages -j 2 >/dev/null
pages=build/bench-report
mkdir -p "$pages"
for computers in 10 10000; do
    build/native/tests/browser/report_pages scale "$computers" "$pages/postes-$computers.html"
done

earlier=$pages/reference
if [ ! -x "$earlier/build/native/tests/browser/report_pages" ]; then
    rm -rf "$earlier" && mkdir -p "$earlier"
    git archive "$reference" | tar -x -C "$earlier"
    (cd "$earlier" && cmake --preset native >/dev/null && cmake --build --preset native --target report_pages -j 2 >/dev/null)
fi
"$earlier/build/native/tests/browser/report_pages" scale 10000 "$pages/avant-10000.html"

echo "== the page for 10 and for 10,000 computers"
node bench/report-page.mjs "$pages/postes-10.html" "$pages/postes-10000.html"
echo "== the page for 10,000 computers, before ($reference) and now"
node bench/report-page.mjs "$pages/avant-10000.html" "$pages/postes-10000.html"
