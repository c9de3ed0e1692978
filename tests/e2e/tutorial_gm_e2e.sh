#!/bin/bash
# The real window end to end, for the first level's tutorial and the debug panel: a new
# player's swipes on a grey car and the wrong way are refused, the shown ones send the
# cars one by one and win the level; with --gm, F1 opens the debug window and closes it.
#
#   tutorial_gm_e2e.sh path/to/unpark
#
# UNPARK_E2E_KEEP=1 keeps the work folder (its screenshots show the pointer and the panel).
set -u
game=$1
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || { echo "xvfb-run or xdotool missing: skipped"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/unpark-tutorial-e2e.XXXXXX")
[ -n "${UNPARK_E2E_KEEP:-}" ] && echo "kept: $work" || trap 'rm -rf "$work"' EXIT
W=1280 H=720
helpers=$(cd "$(dirname "$0")" && pwd)/wait_helpers.sh

# Where the cars show at rest (engine screen coordinates, y up).
"$game" --headless --size ${W}x${H} --seconds 5 --data-dir "$work/probe" --dump-state "$work/cars.json" >/dev/null 2>&1 || { echo "probe run failed"; exit 1; }
read -r -a car <<<"$(python3 - "$work/cars.json" $H <<'PY'
import json, sys
d = json.load(open(sys.argv[1])); h = int(sys.argv[2])
print(" ".join(f"{round(c['screen'][0])} {h - round(c['screen'][1])}" for c in d["cars"]))
PY
)"
[ ${#car[@]} -eq 6 ] || { echo "the probe did not show three cars"; exit 1; }

cat >"$work/play.sh" <<PLAY
#!/bin/bash
source "$helpers"
game_start "$work/data/unpark.log" "$game" --gm --size ${W}x${H} --seconds 600 --data-dir "$work/data" --dump-state "$work/state.json" >"$work/game.log" 2>&1
wait_lines 1 "OnOpenDone" "the main page after the splash"
sleep 1                          # the cars bounce in and touch comes on
screenshot                       # the first step: the pointer over the third car
drag ${car[2]} ${car[3]} 90 0    # refused: the van is grey until its turn
drag ${car[4]} ${car[5]} 0 90    # refused: the third car must go up, not down
drag ${car[4]} ${car[5]} -90 0   # refused: nor left
drag_until 1 "Value: guide_1" "the third car's guided drive up" ${car[4]} ${car[5]} 0 -90
drag ${car[0]} ${car[1]} 0 -90   # refused: the first car waits for the van
drag_until 1 "Value: guide_2" "the van's guided drive right" ${car[2]} ${car[3]} 90 0
drag_until 1 "Value: guide_3" "the first car's guided drive up" ${car[0]} ${car[1]} 0 -90
win_do key F1                    # the debug window, shrunk to its FPS button
wait_lines 1 "GMManager: debug window shown" "F1 opening the debug window"
sleep 0.5
click 216 52                     # the FPS button (beside the corner texts) expands it
sleep 0.5
screenshot
win_do key F1                    # and closes again
wait_lines 1 "GMManager: debug window hidden" "F1 closing the debug window"
wait_after "Value: Settle_game" "OnOpenDone" "the level-complete page after the win"
game_stop
PLAY
chmod +x "$work/play.sh"
xvfb-run -a -s "-screen 0 ${W}x${H}x24" "$work/play.sh" || { echo "the windowed run failed"; tail -5 "$work/game.log"; exit 1; }

shots=$(ls "$work"/data/screenshot-*.png 2>/dev/null | wc -l)
python3 - "$work/data/analytics.jsonl" "$work/data/unpark.log" "$work/state.json" "$shots" <<'PY'
import json, sys
events = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
drags = [e["args"][1]["DragTimes"] for e in events if e.get("args") and e["args"][0] == "Guide"]
log = open(sys.argv[2]).read()
state = json.load(open(sys.argv[3]))
problems = []
if drags != ["1", "2", "3"]: problems.append(f"guided drags {drags}, not 1, 2, 3 (a refused swipe was taken, or a shown one missed)")
if "SettlePage" not in state.get("pagesOpen", []): problems.append("the level-complete page is not open: level 1 was not won")
if "GMManager: debug window shown" not in log or "GMManager: debug window hidden" not in log:
    problems.append("F1 did not open and close the debug window")
if int(sys.argv[4]) < 2: problems.append("F12 saved fewer than two screenshots")
if problems:
    print("; ".join(problems)); sys.exit(1)
print("the tutorial refused the wrong swipes, guided three cars and the level was won; F1 opened the panel")
PY
