#!/usr/bin/env bash
# Takes docs/synthese.png: a report page in headless Chromium.
# Usage: scripts/screenshot-synthese.sh [PAGE]   (default: a demonstration page, written here)
set -euo pipefail
cd "$(dirname "$0")/.."
command -v chromium >/dev/null || scripts/install-deps.sh

page=${1:-}
if [ -z "$page" ]; then
    cmake --preset native >/dev/null
    cmake --build --preset native --target report_pages -j "$(nproc)" >/dev/null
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
