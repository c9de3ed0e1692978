#!/bin/bash
# The real window end to end: a new player wins the tutorial level with the mouse, goes
# on to level 2 through the level-complete page, shrinks the window to 800 x 600 and opens
# the settings there, and grows it back.
#
#   window_e2e.sh path/to/unpark
#
# A headless run of the same window size first tells where the cars and the next-level
# button show (engine screen coordinates, y up, from --dump-state); the windowed run under
# Xvfb is then played with xdotool at those points, a screenshot is taken with F12, and the
# state dumped at exit must show level 2 started with the level's 10 coins paid.
set -u
game=$1
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || { echo "xvfb-run or xdotool missing: skipped"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/unpark-e2e.XXXXXX")
[ -n "${UNPARK_E2E_KEEP:-}" ] && echo "kept: $work" || trap 'rm -rf "$work"' EXIT
W=1280 H=720
helpers=$(cd "$(dirname "$0")" && pwd)/wait_helpers.sh

# Where things are: the cars at rest, and the buttons of the page that opens on a win
# (every run starts with two seconds of splash).
"$game" --headless --size ${W}x${H} --seconds 5 --data-dir "$work/probe-cars" --dump-state "$work/cars.json" >/dev/null 2>&1 || { echo "probe run failed"; exit 1; }
"$game" --headless --size ${W}x${H} --autoplay --seconds 12 --data-dir "$work/probe-win" --dump-state "$work/win.json" >/dev/null 2>&1 || { echo "probe win failed"; exit 1; }
read -r -a car <<<"$(python3 - "$work/cars.json" $H <<'PY'
import json, sys
d = json.load(open(sys.argv[1])); h = int(sys.argv[2])
print(" ".join(f"{round(c['screen'][0])} {h - round(c['screen'][1])}" for c in d["cars"]))
PY
)"
read -r next_x next_y <<<"$(python3 - "$work/win.json" $H <<'PY'
import json, sys
d = json.load(open(sys.argv[1])); h = int(sys.argv[2])
b = [b for b in d["buttons"] if b["page"] == "SettlePage" and b["name"] == "NextLevelBtn"][0]
print(round(b["screen"][0]), h - round(b["screen"][1]))
PY
)"
[ ${#car[@]} -eq 6 ] && [ -n "$next_x" ] || { echo "the probes did not show three cars and the next-level button"; exit 1; }
# Where level 2's settings button shows in a window resized to 800 x 600.
mkdir -p "$work/probe-small"
echo '{"settings_CurrentLevelID":{"int":1},"settings_ActualLevelID":{"int":1}}' >"$work/probe-small/prefs.json"
"$game" --headless --size 800x600 --seconds 5 --data-dir "$work/probe-small" --dump-state "$work/small.json" >/dev/null 2>&1 || { echo "probe small failed"; exit 1; }
read -r gear_x gear_y <<<"$(python3 - "$work/small.json" 600 <<'PY'
import json, sys
d = json.load(open(sys.argv[1])); h = int(sys.argv[2])
b = [b for b in d["buttons"] if b["page"] == "MainPage" and b["name"] == "SettingsButton"][0]
print(round(b["screen"][0]), h - round(b["screen"][1]))
PY
)"
[ -n "$gear_x" ] || { echo "the small probe did not show the settings button"; exit 1; }

cat >"$work/play.sh" <<PLAY
#!/bin/bash
source "$helpers"
game_start "$work/data/unpark.log" "$game" --size ${W}x${H} --seconds 600 --data-dir "$work/data" --dump-state "$work/state.json" >"$work/game.log" 2>&1
wait_lines 1 "OnOpenDone" "the main page after the splash"
sleep 1                          # the cars bounce in and touch comes on
drag_until 1 "Value: guide_1" "the third car driving up" ${car[4]} ${car[5]} 0 -90
drag_until 1 "Value: guide_2" "the van across the middle driving right" ${car[2]} ${car[3]} 90 0
drag_until 1 "Value: guide_3" "the first car driving up, its way free" ${car[0]} ${car[1]} 0 -90
click_until 1 "OnLevelStart 2" "level 2 started from the level-complete page" $next_x $next_y
wait_after "OnLevelStart 2" "OnOpenDone" "level 2's main page"
# Smaller and back: the picture and the buttons follow at once; the settings button takes
# the click where the small window draws it.
win_size 800 600
click_until 1 "Value: Setting_user" "the settings page opened in the small window" $gear_x $gear_y
wait_after "Value: Setting_user" "OnOpenDone" "the settings page grown in"
win_size ${W} ${H}
screenshot                       # level 2 with the settings page
game_stop
PLAY
chmod +x "$work/play.sh"
xvfb-run -a -s "-screen 0 ${W}x${H}x24" "$work/play.sh" || { echo "the windowed run failed"; tail -5 "$work/game.log"; exit 1; }

ls "$work"/data/screenshot-*.png >/dev/null 2>&1 || { echo "F12 saved no screenshot"; exit 1; }
python3 - "$work/state.json" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
problems = []
if s.get("CurrentLevelId") != 1: problems.append(f"level counter {s.get('CurrentLevelId')}, not 1 (level 2)")
if s.get("CoinsCount") != 10: problems.append(f"{s.get('CoinsCount')} coins, not 10")
if "SettlePage" in s.get("pagesOpen", []): problems.append("the level-complete page is still open")
if not any("Settings" in p for p in s.get("pagesOpen", [])): problems.append("the click on the resized window's settings button opened nothing")
if not s.get("cars"): problems.append("level 2 has no cars on the board")
if problems:
    print("; ".join(problems)); sys.exit(1)
print("level 2 started with 10 coins; after a resize the settings button took its click")
PY
