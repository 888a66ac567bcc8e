#!/usr/bin/env bash
# The web page's time from pressing "Run the job" to the report on the page, for a one-year
# natal job (every contact, ingresses, interpretations, precise ephemeris) whose year files are
# already in the server's cache: Debian's Chromium headless, driven by Playwright, against the
# release QXWEB. Prints each run's time, the best and the median, and the part QXJOB's run took
# as the server measured it.   usage: bench/web_run_to_result.sh [RUNS]   (10)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-10}"
build="$root/build-bench"
mkdir -p "$build"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQX_BENCHMARKS=ON -DQX_TESTS=OFF &&
       cmake --build "$build" -j "${QX_JOBS:-$(nproc 2>/dev/null || echo 2)}" --target QXWEB QXJOB QXSETUP; } \
     >"$build/web-build.log" 2>&1; then
  cat "$build/web-build.log" >&2
  exit 1
fi
"$root/tests/web/install_playwright.sh" "$build/web-tests"
cp "$root/bench/web_run_to_result.mjs" "$build/web-tests/"
cd "$build/web-tests"
QX_BIN="$build/bin" node web_run_to_result.mjs "$runs"
