#!/usr/bin/env bash
# The .deb's files alone run the game: it is unpacked into a temporary root and the
# installed program runs from there, with no assets variable and from an unrelated folder.
# Usage: check-package.sh BUILD_DIR
set -euo pipefail
build=${1:-build}
deb=$(ls -t "$build"/unpark_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { echo "check-package: no unpark_*.deb in $build (run make package)"; exit 1; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
for f in usr/bin/unpark usr/share/unpark/assets/LevelDatabase.json usr/share/applications/unpark.desktop \
         usr/share/icons/hicolor/scalable/apps/unpark.svg usr/share/man/man6/unpark.6; do
  [ -e "$root/$f" ] || { echo "check-package: $f is not in $deb"; exit 1; }
done
echo "check-package: depends on: $(dpkg-deb -f "$deb" Depends)"
cd "$root"
env -u UNPARK_ASSETS_DIR "$root/usr/bin/unpark" --headless --frames 60 --data-dir "$root/data" 2> "$root/stderr" || {
  echo "check-package: the installed unpark failed:"; cat "$root/stderr"; exit 1; }
[ ! -s "$root/stderr" ] || { echo "check-package: the installed unpark printed on stderr:"; cat "$root/stderr"; exit 1; }
grep -q "assets from $root/usr/share/unpark/assets" "$root/data/unpark.log" || {
  echo "check-package: the installed unpark did not use its own assets:"; grep "assets" "$root/data/unpark.log"; exit 1; }
echo "check-package: $deb runs from its own files"
