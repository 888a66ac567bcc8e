#!/usr/bin/env bash
# Installs the suite from a build tree into a temporary prefix, moves the prefix elsewhere (so
# nothing can lean on the build or source tree), then uses the installed programs alone: every
# program answers --help and --version and has its manual page, job entry refuses an empty
# directory, QXSETUP prepares one and the demonstration jobs print there.
#   installed_run.sh BUILD-DIR ANSWERS-FILE
set -euo pipefail
build="$1"
answers="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$scratch/prefix" >"$scratch/install.log" || fail "cmake --install"
mv "$scratch/prefix" "$scratch/moved"
prefix="$scratch/moved"
cp "$answers" "$scratch/answers.txt"
run() { env -i PATH="$prefix/bin:/usr/bin:/bin" HOME="$scratch" LANG=C "$@"; }

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
[ -n "$version" ] || fail "no project version in the build tree"

programs=(QXFRONT QXPREP QXCALC QXREPORT QXWHEEL QXASPECT QXTITLE QXSETUP QXJOB QXATLAS)
[ -x "$prefix/bin/lpt2pdf" ] && programs+=(lpt2pdf)
[ -x "$prefix/bin/QXWEB" ] && programs+=(QXWEB)
for p in "${programs[@]}"; do
  [ -x "$prefix/bin/$p" ] || fail "$p is not installed"
  run "$p" --help >"$scratch/help" || fail "$p --help exit status $?"
  head -1 "$scratch/help" | grep -q "^Usage: $p \[--help | --version\]" || fail "$p --help: $(head -1 "$scratch/help")"
  grep -q '^Exit status:' "$scratch/help" || fail "$p --help names no exit status"
  awk 'length > 79 { exit 1 }' "$scratch/help" || fail "$p --help is wider than 79 columns"
  run "$p" --version >"$scratch/version" || fail "$p --version exit status $?"
  head -1 "$scratch/version" | grep -q "^$p (ORBWRIGHT Skyledger) $version" || fail "$p --version: $(head -1 "$scratch/version")"
  status=0; run "$p" --no-such-option >/dev/null 2>"$scratch/err" || status=$?
  [ "$status" -eq 2 ] || fail "$p --no-such-option exit status $status"
  page="$prefix/share/man/man1/$p.1"
  [ -s "$page" ] || fail "no manual page $p.1"
  grep -q '^\.SH "\?EXIT STATUS' "$page" || fail "$p.1 has no EXIT STATUS section"
  if command -v groff >/dev/null; then
    groff -man -Tutf8 -ww -z "$page" 2>"$scratch/groff" || fail "groff $p.1"
    [ ! -s "$scratch/groff" ] || fail "$p.1: $(cat "$scratch/groff")"
  fi
done
[ -s "$prefix/share/man/man5/orbwright.5" ] || fail "no manual page orbwright.5"
for f in LICENSE NOTICE.md copyright README.md examples/answers.txt; do
  [ -s "$prefix/share/doc/orbwright/$f" ] || fail "share/doc/orbwright/$f is not installed"
done

# Job entry in an empty directory: refused before the banner, nothing left behind.
mkdir "$scratch/empty"
status=0
(cd "$scratch/empty" && run QXFRONT <"$scratch/answers.txt" >"$scratch/out" 2>"$scratch/err") || status=$?
[ "$status" -eq 1 ] || fail "QXFRONT in an empty directory: exit status $status"
grep -q "ASPECT.DAT is missing" "$scratch/err" || fail "QXFRONT in an empty directory: $(cat "$scratch/err")"
[ ! -s "$scratch/out" ] || fail "QXFRONT in an empty directory showed the dialog"
[ -z "$(ls -A "$scratch/empty")" ] || fail "QXFRONT left files: $(ls -A "$scratch/empty")"

# A fresh working directory prepared from the installed data, and the demonstration jobs.
(cd "$scratch" && run QXSETUP work >"$scratch/setup.txt") || fail "QXSETUP: $(cat "$scratch/setup.txt")"
# The 38 files job entry needs, the atlas and the three sky event texts.
grep -q "work is prepared: 42 data files copied" "$scratch/setup.txt" || fail "QXSETUP: $(cat "$scratch/setup.txt")"
# The atlas reaches the working directory, and the installed QXATLAS reads it there.
(cd "$scratch/work" && run QXATLAS Boston, Mass. | grep -q "^Boston, Massachusetts, United States .*America/New_York$") ||
  fail "QXATLAS in the working directory"
(cd "$scratch/work" && run QXFRONT <"$scratch/answers.txt" >"$scratch/console.txt") ||
  fail "QXFRONT ran the demonstration jobs with exit status $?"
printed="$scratch/work/LPT1.PRN"
grep -q "^P/C Daily transits for John Smith,  3/ 1/1985 -  3/31/1985 " "$printed" || fail "no natal report heading"
grep -q "World transits" "$printed" || fail "no world report heading"
pages="$(tr -cd '\f' <"$printed" | wc -c)"
[ "$pages" -ge 4 ] || fail "only $pages pages printed"
[ ! -e "$scratch/work/I!FCF" ] || fail "the job control file is left"
if [ -x "$prefix/bin/lpt2pdf" ]; then
  (cd "$scratch/work" && run lpt2pdf >/dev/null) || fail "lpt2pdf"
  [ "$(head -c 5 "$scratch/work/LPT1.pdf")" = "%PDF-" ] || fail "LPT1.pdf is no PDF"
fi
# One job from the command line, with its event files.
(cd "$scratch/work" && run QXJOB --world --from 3/1/1985 --to 3/31/1985 --zone est --csv world.csv \
  --json world.json >"$scratch/job.txt" 2>&1) || fail "QXJOB: $(cat "$scratch/job.txt")"
[ "$(wc -l <"$scratch/work/world.csv")" -gt 1 ] || fail "QXJOB wrote no CSV rows"
[ "$(head -c 1 "$scratch/work/world.json")" = "{" ] || fail "QXJOB wrote no JSON document"
# Its pictures come from the picture module at its place in the prefix, opened only for a job that
# asks for one: QXJOB itself needs none of the text layout libraries.
[ -f "$prefix/lib/orbwright/job_pictures.so" ] || fail "the picture module is not installed"
! ldd "$prefix/bin/QXJOB" | grep -E 'lib(pango|harfbuzz|glib|gobject)' || fail "QXJOB needs the text layout libraries"
(cd "$scratch/work" && run QXJOB --world --from 3/1/1985 --to 3/31/1985 --zone est --timeline-svg world.svg \
  >"$scratch/job.txt" 2>&1) || fail "QXJOB with a picture: $(cat "$scratch/job.txt")"
grep -q "<svg" "$scratch/work/world.svg" || fail "QXJOB wrote no timeline"
# The installed web server serves its page, from the installed data, for the working directory.
if [ -x "$prefix/bin/QXWEB" ]; then
  # Started by env itself (which becomes QXWEB), so that the signal reaches the server.
  env -i PATH="$prefix/bin:/usr/bin:/bin" HOME="$scratch" LANG=C QXWEB --dir "$scratch/work" >"$scratch/web.txt" 2>&1 &
  web=$!
  for _ in $(seq 100); do grep -q "the page is at" "$scratch/web.txt" && break; sleep 0.1; done
  url="$(sed -n 's/.*the page is at \(http:[^ ]*\).*/\1/p' "$scratch/web.txt")"
  [ -n "$url" ] || { kill "$web"; fail "QXWEB: $(cat "$scratch/web.txt")"; }
  page="$(python3 -c 'import sys, urllib.request; print(urllib.request.urlopen(sys.argv[1]).read().decode())' "$url")" ||
    { kill "$web"; fail "QXWEB served no page"; }
  kill "$web"
  wait "$web" || fail "QXWEB ended with status $? when stopped"
  grep -q "<title>ORBWRIGHT Skyledger</title>" <<<"$page" || fail "QXWEB served another page"
fi
echo "installed into a prefix, moved, and run from there: ${#programs[@]} programs, $pages pages printed"
