#!/usr/bin/env bash
# Playwright from npm, at the version tests/web/package.json pins, installed into DIR with no
# browser download and no lockfile, together with the tests' own modules (copied afresh each
# time). Debian's Chromium is the browser it drives.   install_playwright.sh DIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
into="$1"
command -v npm >/dev/null || { echo "The browser tests need npm (apt-get install npm)." >&2; exit 1; }
[ -x /usr/bin/chromium ] || { echo "The browser tests need Debian's chromium (apt-get install chromium)." >&2; exit 1; }
mkdir -p "$into"
cp "$here"/package.json "$here"/.npmrc "$here"/*.mjs "$here"/*.py "$into"/
if ! cmp -s "$here/package.json" "$into/node_modules/.installed-from" 2>/dev/null; then
  (cd "$into" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-package-lock --no-audit --no-fund --loglevel=error >/dev/null)
  cp "$here/package.json" "$into/node_modules/.installed-from"
fi
