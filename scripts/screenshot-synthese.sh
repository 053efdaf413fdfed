#!/usr/bin/env bash
# Takes the report page's pictures in headless Chromium: docs/synthese.png (the top of
# the page), docs/synthese-titres.png (conformity and titles, a title behind and
# one of its versions open) and docs/synthese-poste.png (the
# computers' table sorted by state, one computer open).
# Usage: scripts/screenshot-synthese.sh [PAGE]   (default: a demonstration page, written here)
set -euo pipefail
cd "$(dirname "$0")/.."
command -v chromium >/dev/null || scripts/install-deps.sh
[ -d tests/browser/node_modules ] || scripts/install-deps.sh

page=${1:-}
if [ -z "$page" ]; then
    cmake --preset native >/dev/null
    cmake --build --preset native --target report_pages -j 2 >/dev/null
    mkdir -p build/synthese-demo
    page=build/synthese-demo/synthese.html
    build/native/tests/browser/report_pages demo "$page"
fi
[ -f "$page" ] || { echo "no such page: $page" >&2; exit 1; }
url=$(node -e 'console.log(require("url").pathToFileURL(process.argv[1]).href)' "$page")

profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
if ! timeout 120 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync \
        --user-data-dir="$profile" --hide-scrollbars --window-size=1280,1320 \
        --screenshot="$PWD/docs/synthese.png" "$url" >"$profile/log" 2>&1; then
    cat "$profile/log" >&2
    exit 1
fi
echo docs/synthese.png

timeout 120 node --input-type=module - "$url" "$PWD/docs" <<'JS'
import { launchChromium } from "./tests/browser/chromium.mjs";
const [url, docs] = process.argv.slice(2);
const chromium = await launchChromium();
try {
  const page = await chromium.browser.newPage();
  await page.setViewport({ width: 1280, height: 1000 });
  await page.goto(url, { waitUntil: "load" });
  // Long tables paint only the rows near the screen; a picture of a whole section needs them all.
  await page.$$eval("tbody tr", (rows) => rows.forEach((row) => { row.style.contentVisibility = "visible"; }));
  const settle = () => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  // Areas of the page, from the top of one element to the bottom of another.
  const shoot = async (first, last, file) => {
    const clip = await page.evaluate((first, last) => {
      const top = document.querySelector(first).getBoundingClientRect().top + scrollY - 8;
      const box = document.querySelector(last).getBoundingClientRect();
      const section = document.querySelector(first).getBoundingClientRect();
      return { x: section.left - 8, y: top, width: section.width + 16, height: box.bottom + scrollY + 8 - top };
    }, first, last);
    await page.screenshot({ path: `${docs}/${file}`, clip, captureBeyondViewport: true });
    console.log(`docs/${file}`);
  };
  await page.$$eval("#liste-regles details", (all) => all.forEach((details) => { details.open = true; }));
  await page.$eval("#liste-titres tr.retard details", (details) => { details.open = true; });
  await settle();
  await shoot("#conformite", "#titres", "synthese-titres.png");

  await page.$eval("#liste-postes th:nth-child(4) button", (button) => button.click());
  await page.$eval("#c4 .poste", (name) => name.click());
  await page.waitForSelector("#c4 .programmes-du-poste");
  await settle();
  await shoot("#postes", "#postes", "synthese-poste.png");
} finally {
  await chromium.close();
}
JS
