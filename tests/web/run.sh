#!/usr/bin/env bash
# The browser tests: Playwright driving Debian's Chromium headless against the built programs.
#   run.sh BUILD-DIR [PLAYWRIGHT-OPTIONS]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$1"
tests="$build/web-tests"
"$here/install_playwright.sh" "$tests"
cd "$tests"
QX_BIN="$build/bin" PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 exec ./node_modules/.bin/playwright test -c playwright.config.mjs "${@:2}"
