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
"$game" --gm --size ${W}x${H} --seconds 24 --data-dir "$work/data" --dump-state "$work/state.json" >"$work/game.log" 2>&1 &
pid=\$!
win=\$(xdotool search --sync --onlyvisible --name Unpark | head -1)
sleep 6  # the splash, then the cars bounce in and touch comes on
drag() {  # x y dx dy: press, move past the swipe threshold in steps, release
  xdotool mousemove --window "\$win" \$1 \$2 mousedown 1
  for i in 1 2 3 4; do sleep 0.05; xdotool mousemove --window "\$win" \$((\$1 + \$3 * i / 4)) \$((\$2 + \$4 * i / 4)); done
  sleep 0.05; xdotool mouseup 1
}
xdotool key --window "\$win" F12  # the first step: the pointer over the third car
drag ${car[2]} ${car[3]} 90 0    # refused: the van is grey until its turn
sleep 0.3
drag ${car[4]} ${car[5]} 0 90    # refused: the third car must go up, not down
sleep 0.3
drag ${car[4]} ${car[5]} -90 0   # refused: nor left
sleep 0.3
drag ${car[4]} ${car[5]} 0 -90   # the third car drives up
sleep 1.2
drag ${car[0]} ${car[1]} 0 -90   # refused: the first car waits for the van
sleep 0.3
drag ${car[2]} ${car[3]} 90 0    # the van across the middle drives right
sleep 1.5
drag ${car[0]} ${car[1]} 0 -90   # then the first car drives up
sleep 3
xdotool key --window "\$win" F1  # the debug window, shrunk to its FPS button
sleep 1
xdotool mousemove --window "\$win" 216 52 click 1  # the FPS button (beside the corner texts) expands it
sleep 1
xdotool key --window "\$win" F12
sleep 0.5
xdotool key --window "\$win" F1  # and closes again
wait \$pid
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
