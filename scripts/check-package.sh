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
for f in usr/games/unpark usr/games/unpark-levels usr/share/games/unpark/assets/LevelDatabase.json \
         usr/share/applications/unpark.desktop usr/share/icons/hicolor/scalable/apps/unpark.svg \
         usr/share/metainfo/games.unpark.Unpark.metainfo.xml usr/share/man/man6/unpark.6.gz \
         usr/share/man/man6/unpark-levels.6.gz usr/share/doc/unpark/copyright usr/share/doc/unpark/changelog.gz; do
  [ -e "$root/$f" ] || { echo "check-package: $f is not in $deb"; exit 1; }
done
echo "check-package: depends on: $(dpkg-deb -f "$deb" Depends)"
# The changelog's newest entry is the package's version.
changelog_version=$(zcat "$root/usr/share/doc/unpark/changelog.gz" | sed -n '1s/^unpark (\([^)]*\)).*/\1/p')
[ "$changelog_version" = "$(dpkg-deb -f "$deb" Version)" ] || {
  echo "check-package: the changelog's newest entry is $changelog_version, the package is $(dpkg-deb -f "$deb" Version)"; exit 1; }
# Debian's own checks, where they are installed: no lintian error and no warning; the
# metainfo valid for software centres, offline (its web addresses are placeholders, see
# packaging/README.md). The package needs no lintian overrides today; one that becomes
# needed goes into packaging/lintian-overrides, a reason for each, which the package then
# carries as usr/share/lintian/overrides/unpark, where lintian reads it.
if [ -f "$(dirname "$0")/../packaging/lintian-overrides" ] && [ ! -f "$root/usr/share/lintian/overrides/unpark" ]; then
  echo "check-package: packaging/lintian-overrides is not in $deb (rebuild it: make package)"; exit 1
fi
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$deb" > "$root/lintian.out" 2>&1 || { echo "check-package: lintian:"; cat "$root/lintian.out"; exit 1; }
  echo "check-package: lintian passes"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/games.unpark.Unpark.metainfo.xml" > "$root/appstream.out" 2>&1 || {
    echo "check-package: appstreamcli validate:"; cat "$root/appstream.out"; exit 1; }
fi
cd "$root"
env -u UNPARK_ASSETS_DIR "$root/usr/games/unpark" --headless --frames 60 --data-dir "$root/data" 2> "$root/stderr" || {
  echo "check-package: the installed unpark failed:"; cat "$root/stderr"; exit 1; }
[ ! -s "$root/stderr" ] || { echo "check-package: the installed unpark printed on stderr:"; cat "$root/stderr"; exit 1; }
grep -q "assets from $root/usr/share/games/unpark/assets" "$root/data/unpark.log" || {
  echo "check-package: the installed unpark did not use its own assets:"; grep "assets" "$root/data/unpark.log"; exit 1; }
echo "check-package: $deb runs from its own files"
