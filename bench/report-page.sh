#!/usr/bin/env bash
# The report page at scale: pages for 10 and for 10,000 computers (300 programs each, out of
# 2,000), their sizes, and how long Chromium takes to show them and to filter their tables,
# the large page as ratios to the small one measured in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -d tests/browser/node_modules ] || scripts/install-deps.sh

cmake --preset native >/dev/null
cmake --build --preset native --target report_pages -j "$(nproc)" >/dev/null
pages=build/bench-report
mkdir -p "$pages"
for computers in 10 10000; do
    build/native/tests/browser/report_pages scale "$computers" "$pages/postes-$computers.html"
done
node bench/report-page.mjs "$pages/postes-10.html" "$pages/postes-10000.html"
