#!/usr/bin/env bash
# The Debian package on a fresh system: debootstrap makes a minimal Debian of this machine's
# release in a folder, from the same package mirror this machine's apt uses, and the package
# built by check_package.sh is installed there with apt, which brings every dependency; then a
# first report is printed in an empty directory and turned into a PDF, inside that system.
#   packaging/check_package_fresh.sh [ROOT-DIR]     (default build-package/fresh-root; as root)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
[ "$(id -u)" -eq 0 ] || { echo "check_package_fresh.sh needs root (debootstrap, chroot)" >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "install debootstrap first (apt-get install debootstrap)" >&2; exit 2; }
package="$(ls -t "$root"/build-package/orbwright_*.deb 2>/dev/null | head -1)"
[ -n "$package" ] || { echo "no package: run packaging/check_package.sh first" >&2; exit 2; }
fresh="${1:-$root/build-package/fresh-root}"
# The mirror and release of this machine's own apt sources.
mirror="$(sed -n 's/^URIs: *//p; s/^deb \(http[^ ]*\) .*/\1/p' /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null | head -1 || true)"
release="$(. /etc/os-release && echo "$VERSION_CODENAME")"
[ -n "$mirror" ] && [ -n "$release" ] || { echo "cannot tell this machine's mirror and release" >&2; exit 2; }

if [ ! -x "$fresh/usr/bin/apt" ]; then
  echo "== making a minimal $release system in $fresh"
  rm -rf "$fresh"
  debootstrap --variant=minbase "$release" "$fresh" "$mirror" >"$fresh.log" 2>&1 ||
    { tail -20 "$fresh.log"; exit 1; }
fi
cp "$package" "$fresh/tmp/"
deb="/tmp/$(basename "$package")"
mounted=false
cleanup() { if $mounted; then umount "$fresh/proc" || true; fi; }
trap cleanup EXIT
mount -t proc proc "$fresh/proc" && mounted=true
in_fresh() { chroot "$fresh" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }

echo "== the fresh system has none of the suite's libraries"
in_fresh sh -c 'dpkg -l libcairo2 libical3 fonts-dejavu-core 2>/dev/null | grep -c "^ii" || true'
echo "== apt install $deb"
in_fresh apt-get update -qq
in_fresh apt install -y "$deb" 2>&1 | grep -E 'newly installed|^Setting up orbwright|^E:' | grep -v 'Can not write log' || true
in_fresh dpkg -s orbwright >/dev/null
echo "== a first report, in an empty directory"
in_fresh sh -ec '
  mkdir -p /root/reports && cd /root/reports && rm -f ./*
  QXSETUP
  QXFRONT < /usr/share/doc/orbwright/examples/answers.txt > console.txt
  lpt2pdf
  QXJOB --world --from 3/1/1985 --to 3/31/1985 --zone est --ics world.ics --csv world.csv
  ls -l LPT1.PRN LPT1.pdf world.ics world.csv
  echo "$(grep -c "^BEGIN:VEVENT" world.ics) calendar events, $(($(wc -l < world.csv) - 1)) CSV rows"'
echo "== apt remove orbwright"
in_fresh apt-get remove -y -qq orbwright >/dev/null 2>&1
in_fresh apt-get autoremove -y -qq >/dev/null 2>&1  # and the libraries it brought, so a rerun starts fresh again
in_fresh sh -c '! command -v QXFRONT' && echo "removed"
