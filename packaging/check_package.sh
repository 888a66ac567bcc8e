#!/usr/bin/env bash
# Builds the Debian package with CPack, installs it with apt as a user would, prints a first
# report in an empty directory with the installed programs, turns it into a PDF, and removes
# the package again. Run as root from the source tree; every command is echoed, so the output
# is the transcript of a newcomer's first session.
#   packaging/check_package.sh [--keep]      --keep leaves the package installed
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${QX_JOBS:-3}"
keep=false
[ "${1:-}" = "--keep" ] && keep=true
[ "$(id -u)" -eq 0 ] || { echo "check_package.sh installs a package: run it as root" >&2; exit 2; }
export DEBIAN_FRONTEND=noninteractive

# Shown and run, as in a terminal; say shows a command line whose redirections run after it.
step() { printf '$ %s\n' "$*"; "$@"; }
say() { printf '$ %s\n' "$*"; }

build="$root/build-package"
echo "== building the package"
log="$(mktemp)"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DQX_TESTS=OFF &&
       cmake --build "$build" -j "$jobs" && (cd "$build" && cpack -G DEB); } >"$log" 2>&1; then
  tail -40 "$log"; rm -f "$log"; exit 1
fi
rm -f "$log"
package="$(ls -t "$build"/orbwright_*.deb | head -1)"
step dpkg-deb --field "$package" Package Version Architecture Depends Installed-Size

echo "== installing it"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp "$package" "$scratch/"
cd "$scratch"
deb="./$(basename "$package")"
if dpkg -s orbwright >/dev/null 2>&1; then
  echo "(orbwright was installed already: removed first, so the install below starts from nothing)"
  apt-get remove -y -qq orbwright >/dev/null
fi
step apt install -y "$deb" 2>&1 | grep -v '^WARNING: apt does not have a stable' | grep -E '^\$|Unpacking|Setting up|newly installed|^E:' || true
dpkg -s orbwright >/dev/null 2>&1 || { echo "the package did not install" >&2; exit 1; }
step command -v QXFRONT QXSETUP lpt2pdf
step QXFRONT --version
step man -w QXFRONT orbwright.5

echo "== a first report, in an empty directory"
mkdir reports && cd reports
status=0; step QXFRONT </dev/null || status=$?
echo "(exit status $status)"
[ "$status" -eq 1 ] && [ -z "$(ls -A)" ] || { echo "QXFRONT did not refuse the empty directory" >&2; exit 1; }
step QXSETUP
say 'QXFRONT < /usr/share/doc/orbwright/examples/answers.txt > console.txt'
QXFRONT </usr/share/doc/orbwright/examples/answers.txt >console.txt
say "grep -E 'Creating|Initializing|Any key' console.txt | sort | uniq -c"
grep -E 'Creating|Initializing|Any key' console.txt | sort | uniq -c
step ls -l LPT1.PRN console.txt
step lpt2pdf
step pdfinfo LPT1.pdf 2>/dev/null | grep -E '^(\$|Pages|Page size)' || true
step pdftotext -layout -f 2 -l 2 LPT1.pdf - | head -12
pdftotext -layout LPT1.pdf text.txt
grep -q 'Daily transits for John Smith' text.txt || { echo "the PDF holds no report" >&2; exit 1; }
cd "$scratch"

if $keep; then
  echo "== left installed (--keep)"
  exit 0
fi
echo "== removing it"
step apt remove -y orbwright 2>&1 | grep -E '^\$|Removing|removed' || true
hash -r
if command -v QXFRONT >/dev/null || [ -e /usr/share/orbwright ] || dpkg -s orbwright >/dev/null 2>&1; then
  echo "the package left files behind" >&2; exit 1
fi
echo "removed: no QXFRONT on the PATH, no /usr/share/orbwright"
