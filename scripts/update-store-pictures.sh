#!/bin/bash
# Remakes the shop's pictures from the game's own models and copies them into assets/:
# runs the game in a virtual window with the development switches, presses P (the preview
# renderer pictures every listed model, then every product of the catalogue), waits for
# "end capture." and copies <data>/Assets/Sprites/Store/*.png over assets/Sprites/Store/,
# squeezed with optipng when it is installed. Review the pictures and commit them.
#
#   scripts/update-store-pictures.sh [build/app/unpark] [data folder]
#
# Needs xvfb-run and xdotool (scripts/install-deps.sh installs both, and optipng).
set -eu
if [ "${1:-}" = "--in-display" ]; then
  # Inside the virtual display: start the game, press P, wait for the end of the capture.
  game=$2 data=$3 log=$4
  "$game" --gm --verbose --size 720x1280 --seconds 400 --data-dir "$data" >"$log" 2>&1 &
  pid=$!
  win=$(xdotool search --sync --onlyvisible --name Unpark | head -1)
  sleep 8  # the splash, then the level
  xdotool key --window "$win" p
  for _ in $(seq 1 360); do
    grep -q "end capture\." "$log" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 1
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  exit 0
fi
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/app/unpark}
data=${2:-$(mktemp -d /tmp/unpark-store-pictures.XXXXXX)}
[ -x "$game" ] || { echo "update-store-pictures: no game at $game (make build first)" >&2; exit 2; }
mkdir -p "$data"
rm -rf "$data/Assets/Sprites/Store"
log="$data/capture.log"

xvfb-run -a -s "-screen 0 720x1280x24" "$0" --in-display "$game" "$data" "$log"

grep -q "end capture\." "$log" || { echo "update-store-pictures: the capture did not finish; see $log" >&2; exit 1; }
src="$data/Assets/Sprites/Store"
count=$(find "$src" -name '*.png' | wc -l)
[ "$count" -gt 0 ] || { echo "update-store-pictures: no pictures in $src; see $log" >&2; exit 1; }
dest="$root/assets/Sprites/Store"
mkdir -p "$dest"
cp "$src"/*.png "$dest"/
if command -v optipng >/dev/null; then
  optipng -quiet -o5 -strip all "$dest"/*.png
else
  echo "update-store-pictures: optipng not installed; pictures copied as written" >&2
fi
echo "update-store-pictures: $count pictures copied into $dest ($(du -sh "$dest" | cut -f1)); data folder $data"
