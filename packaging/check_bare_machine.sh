#!/usr/bin/env bash
# The two commands of the README on a bare Debian: debootstrap makes a minimal system of this
# machine's release in a folder (with git and ca-certificates only), the project is cloned there
# from this checkout's last commit, and inside that system `./qx test` runs, then `./qx demo`
# and a report with a PDF and a calendar after nothing but `./qx`. Prints the packages each step
# installed and the time of the first build.
#   packaging/check_bare_machine.sh [ROOT-DIR]     (default build-package/bare-root; as root)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
[ "$(id -u)" -eq 0 ] || { echo "check_bare_machine.sh needs root (debootstrap, chroot)" >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "install debootstrap first (apt-get install debootstrap)" >&2; exit 2; }
bare="${1:-$root/build-package/bare-root}"
mirror="$(sed -n 's/^URIs: *//p; s/^deb \(http[^ ]*\) .*/\1/p' /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null | head -1 || true)"
release="$(. /etc/os-release && echo "$VERSION_CODENAME")"
[ -n "$mirror" ] && [ -n "$release" ] || { echo "cannot tell this machine's mirror and release" >&2; exit 2; }

# A run stopped half-way may have left its mounts; none is followed by the removal.
for m in dev/pts proc; do mountpoint -q "$bare/$m" 2>/dev/null && umount "$bare/$m"; done
rm -rf --one-file-system "$bare"
mkdir -p "$(dirname "$bare")"
echo "== a minimal $release system with git only, in $bare"
debootstrap --variant=minbase --include=git,ca-certificates "$release" "$bare" "$mirror" \
  >"$bare.log" 2>&1 || { tail -20 "$bare.log"; exit 1; }
# debootstrap leaves apt without package lists, as a container image has it.
rm -rf "$bare"/var/lib/apt/lists/*
mounted=()
cleanup() { for m in "${mounted[@]}"; do umount "$m" || true; done; }
trap cleanup EXIT
# The terminal tests need pseudo-terminals; the sanitizers and ctest need /proc.
mount -t proc proc "$bare/proc" && mounted=("$bare/proc")
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$bare/dev/pts" && mounted=("$bare/dev/pts" "${mounted[@]}")
rm -f "$bare/dev/ptmx" && ln -s pts/ptmx "$bare/dev/ptmx"
cp /etc/resolv.conf "$bare/etc/resolv.conf" 2>/dev/null || true
# The certificate authorities this machine adds of its own (a proxy's, say) hold in the new system
# too, so that npm reaches its registry from there as from here.
if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
  cp /usr/local/share/ca-certificates/*.crt "$bare/usr/local/share/ca-certificates/"
  chroot "$bare" update-ca-certificates >/dev/null 2>&1 || true
fi
git clone -q "$root" "$bare/root/suite"
in_bare() { chroot "$bare" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
              NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt \
              QX_JOBS="${QX_JOBS:-$(nproc)}" bash -c "$1"; }
installed() { in_bare "dpkg-query -W -f='\${Package}\n'" | sort; }
installed >"$bare.before"

echo "== ./qx build (the programs alone), timed"
start=$(date +%s)
in_bare 'cd /root/suite && ./qx build'
echo "first build: $(( $(date +%s) - start )) s"
installed >"$bare.build"
echo "packages it installed: $(comm -13 "$bare.before" "$bare.build" | tr '\n' ' ')"

echo "== ./qx demo, and a report with a PDF and a calendar"
in_bare 'cd /root/suite && ./qx demo && ./qx pdf demo/LPT1.PRN &&
         ./qx report --world --from 3/1/1985 --to 3/31/1985 --zone est --pdf /tmp/world.pdf --ics /tmp/world.ics &&
         ls -l demo/LPT1.PRN demo/LPT1.pdf /tmp/world.pdf /tmp/world.ics'

echo "== ./qx test, timed"
start=$(date +%s)
in_bare 'cd /root/suite && ./qx test' | tail -12
echo "./qx test: $(( $(date +%s) - start )) s"
installed >"$bare.test"
echo "packages the tests added: $(comm -13 "$bare.build" "$bare.test" | tr '\n' ' ')"
