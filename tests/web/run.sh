#!/usr/bin/env bash
# The browser tests: Playwright from npm, at the version package.json pins, installed (with no
# browser download and no lockfile) into the build tree, driving Debian's Chromium headless
# against the built programs.   run.sh BUILD-DIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$1"
tests="$build/web-tests"
command -v npm >/dev/null || { echo "The browser tests need npm (apt-get install npm)." >&2; exit 1; }
[ -x /usr/bin/chromium ] || { echo "The browser tests need Debian's chromium (apt-get install chromium)." >&2; exit 1; }
mkdir -p "$tests"
cp "$here"/package.json "$here"/.npmrc "$here"/*.mjs "$here"/*.py "$tests"/
if ! cmp -s "$here/package.json" "$tests/node_modules/.installed-from" 2>/dev/null; then
  (cd "$tests" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-package-lock --no-audit --no-fund --loglevel=error >/dev/null)
  cp "$here/package.json" "$tests/node_modules/.installed-from"
fi
cd "$tests"
QX_BIN="$build/bin" PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 exec ./node_modules/.bin/playwright test -c playwright.config.mjs "${@:2}"
