#!/bin/bash
# The shop in the real window, as a player goes through it: opens it from the main page,
# shows each tab, swipes the pedestrians' second page in, spins the roulette (a picture
# mid-spin and one after it) and closes it over the board; F12 takes each picture into the
# data folder. Run under Xvfb for each shape, then look at the pictures:
#
#   xvfb-run -a -s "-screen 0 720x1280x24" scripts/shop-window-pass.sh build/app/unpark 720x1280 /tmp/shop-pass
#   xvfb-run -a -s "-screen 0 1280x720x24" scripts/shop-window-pass.sh build/app/unpark 1280x720 /tmp/shop-pass
#
# A headless run of the same size first tells where the buttons show (--dump-state).
set -eu
game=$1 size=$2 out=$3
W=${size%x*} H=${size#*x}
data="$out/$size" probe="$out/probe-$size"
rm -rf "$data" "$probe"
mkdir -p "$data" "$probe"
prefs='{"settings_CoinsCountID":{"int":5000},"settings_CurrentLevelID":{"int":3},"settings_ActualLevelID":{"int":3}}'
echo "$prefs" >"$data/prefs.json"
echo "$prefs" >"$probe/prefs.json"
"$game" --headless --size "$size" --seconds 5 --page Shop --data-dir "$probe" --dump-state "$probe/state.json" >/dev/null 2>&1
declare -A at
while read -r name x y; do at[$name]="$x $y"; done < <(python3 - "$probe/state.json" "$H" <<'PY'
import json, sys
d = json.load(open(sys.argv[1])); h = int(sys.argv[2]); seen = set()
for b in d["buttons"]:
    key = b["page"] + "." + b["name"]
    if b["page"] in ("Store", "MainPage") and key not in seen:
        seen.add(key)
        print(key, round(b["screen"][0]), h - round(b["screen"][1]))
PY
)
"$game" --size "$size" --seconds 40 --data-dir "$data" >"$data/game.log" 2>&1 &
pid=$!
win=$(xdotool search --sync --onlyvisible --name Unpark | head -1)
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
shot() { sleep 0.3; xdotool key --window "$win" F12; sleep 0.4; }
drag() {  # x y dx: press, move in steps, release
  xdotool mousemove --window "$win" "$1" "$2" mousedown 1
  for i in 1 2 3 4 5 6; do sleep 0.04; xdotool mousemove --window "$win" $(($1 + $3 * i / 6)) "$2"; done
  sleep 0.05; xdotool mouseup 1
}
sleep 7  # the splash, then the level
click ${at[MainPage.ShopButton]}; sleep 1.5; shot  # cars
click ${at[Store.Tab1]}; sleep 1; shot             # themes
click ${at[Store.Tab2]}; sleep 1; shot             # pedestrians, first page
read -r _ tileY <<<"${at[Store.StoreItem]}"
drag $((W / 2)) "$tileY" $((-W / 2)); sleep 0.6; shot  # pedestrians, second page
click ${at[Store.Tab3]}; sleep 1; shot             # trails
click ${at[Store.Tab0]}; sleep 1
click ${at[Store.UnlockButton]}; sleep 1.6; shot   # the roulette mid-spin
sleep 4.5; shot; sleep 1                           # the unlocked car skin
click ${at[Store.CloseButton]}; sleep 1.5; shot    # the board with it
kill "$pid"; wait "$pid" || true
ls "$data"/screenshot-*.png
