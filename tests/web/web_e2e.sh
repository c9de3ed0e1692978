#!/bin/bash
# The browser build end to end: builds the site (cached: a second run rebuilds only what
# changed), then plays levels 1 and 2 with touch in headless Chromium on a phone's screen (play_levels.mjs).
#
#   web_e2e.sh WEB_DIR [VERIFY_SERVER MAKE_CERTS]
#
# With the local verification service's program and its certificate script the player's
# real name goes through the browser's fetch to it as well.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
site=$1
shift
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
node "$here/play_levels.mjs" "$site" "$out" "$@"
status=$?
echo "screenshots: $out"
exit $status
