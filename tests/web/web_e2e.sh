#!/bin/bash
# The browser build end to end: builds the site (cached: a second run rebuilds only what
# changed), then plays level 1 with touch in headless Chromium (play_level1.mjs).
#
#   web_e2e.sh WEB_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
site=$1
for tool in chromium node em++ pyftsubset; do
  command -v "$tool" >/dev/null || { echo "$tool missing: skipped"; exit 77; }
done
[ -d "$here/node_modules/puppeteer-core" ] || { echo "puppeteer-core missing (scripts/install-deps.sh runs npm ci in tests/web): skipped"; exit 77; }
# The site is shared with `make web`; two builds of it at once would race.
mkdir -p "$site"
exec 9>"$site/.build.lock"
flock 9
JOBS=${JOBS:-2} bash "$root/scripts/build-web.sh" "$site" || { echo "the browser build failed"; exit 1; }
flock -u 9
out=$(mktemp -d "${TMPDIR:-/tmp}/unpark-web.XXXXXX")
node "$here/play_level1.mjs" "$site" "$out"
status=$?
echo "screenshots: $out"
exit $status
