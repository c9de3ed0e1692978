#!/bin/bash
# The pages between levels in the real window, with the clock moved as a player's days
# go by: levels won on three calendar days leave three sign-in rewards, taken one per
# visit (a fourth visit finds none and closes); the settings switches turn sound, music
# and vibration off and a restart keeps them off and silent; a win at 90 % fills the
# present gauge, whose gift is taken through the SDK emulator's rewarded video and put on
# the board.
#
#   meta_pages_e2e.sh path/to/unpark
#
# Days one and two are played headless by the autoplay bot (five and four levels, so the
# gauge stands at 90 %); day three is played with xdotool under Xvfb at the points that
# headless probes of the same data folder dump (engine screen coordinates, y up). The last
# level is won with the main page's test control (shown by an assets copy whose UI tuning
# asks for test controls), which plays the level's win.
set -u
game=$1
for tool in xvfb-run xdotool faketime; do command -v $tool >/dev/null || { echo "$tool missing: skipped"; exit 77; }; done
work=$(mktemp -d "${TMPDIR:-/tmp}/unpark-meta.XXXXXX")
[ -n "${UNPARK_E2E_KEEP:-}" ] && echo "kept: $work" || trap 'rm -rf "$work"' EXIT
W=1280 H=720
assets=$(dirname "$0")/../../assets
cp -r "$assets" "$work/assets"
python3 - "$work/assets/Templates/UI.json" <<'PY'
import json, sys
p = sys.argv[1]; j = json.load(open(p)); j["showTestControls"] = True; json.dump(j, open(p, "w"))
PY
data=$work/data
helpers=$(cd "$(dirname "$0")" && pwd)/wait_helpers.sh
on_day() { local day=$1; shift; faketime -f "@2027-03-0$day 10:00:00" "$game" --assets-dir "$work/assets" "$@"; }
on_day 1 --headless --autoplay 5 --data-dir "$data" >"$work/day1.log" 2>&1 || { echo "day 1: the bot did not win five levels"; tail -3 "$work/day1.log"; exit 1; }
on_day 2 --headless --autoplay 4 --data-dir "$data" >"$work/day2.log" 2>&1 || { echo "day 2: the bot did not win four levels"; tail -3 "$work/day2.log"; exit 1; }

# Where the buttons are on day three: the main page, then each page opened by --page.
probe() {  # name [flags]: a copy of the data folder, 6 s, the state dumped to probe-<name>.json
  local name=$1; shift
  cp -r "$data" "$work/probe-$name"
  on_day 3 --headless --size ${W}x${H} --seconds 6 --data-dir "$work/probe-$name" --dump-state "$work/probe-$name.json" "$@" >/dev/null 2>&1
}
probe main; probe signin --page SignIn; probe settings --page Settings; probe settle --page Settle; probe present --page Present
read -r -a at <<<"$(python3 - "$work" $H <<'PY'
import json, sys
work, h = sys.argv[1], int(sys.argv[2])
def point(probe, page, name):
    d = json.load(open(f"{work}/probe-{probe}.json"))
    b = [b for b in d["buttons"] if b["page"] == page and b["name"] == name]
    if not b: sys.exit(f"no {page}/{name} in the {probe} probe")
    return f"{round(b[0]['screen'][0])} {h - round(b[0]['screen'][1])}"
print(" ".join([point("main", "MainPage", "SignInButton"), point("main", "MainPage", "SettingsButton"),
                point("main", "MainPage", "DayAddButton"), point("signin", "SignInPage", "ClickNormalBtn"),
                point("signin", "SignInPage", "CloseButton"), point("settings", "SettingsPage", "SoundButton"),
                point("settings", "SettingsPage", "MusicButton"), point("settings", "SettingsPage", "VibrationButton"),
                point("settings", "SettingsPage", "CloseButton"), point("present", "PresentPage", "NextLevelBtn"),
                point("settle", "SettlePage", "NextLevelBtn")]))
PY
)"
[ ${#at[@]} -eq 22 ] || { echo "the probes did not show every button"; exit 1; }
# The emulator's claim button: 560 x 160 canvas units, its bottom edge 260 up from the
# screen's bottom centre (its canvas scales 1080 x 1920 by the geometric mean).
claim_y=$(python3 -c "import math; print(round($H - (260 + 80) * math.sqrt($W / 1080 * $H / 1920)))")
cp "$data/StoreData.dat" "$work/store-before.json"

cat >"$work/play.sh" <<PLAY
#!/bin/bash
source "$helpers"
game_start "$data/unpark.log" faketime -f "@2027-03-03 10:00:00" "$game" --assets-dir "$work/assets" --size ${W}x${H} --seconds 600 --data-dir "$data" --dump-state "$work/state.json" >"$work/game.log" 2>&1
wait_lines 1 "OnOpenDone" "the main page after the splash"
for visit in 1 2 3; do
  click_until \$visit "Value: SignIn_user" "sign-in page \$visit open" ${at[0]} ${at[1]}
  click_until 1 "Value: sign_\$visit" "sign-in reward \$visit taken" ${at[6]} ${at[7]}  # the coins fly, the page closes
done
click_until 4 "Value: SignIn_user" "a fourth sign-in visit" ${at[0]} ${at[1]}; sleep 1; screenshot  # nothing waits
click ${at[8]} ${at[9]}                 # its close button
click_until 1 "Value: Setting_user" "the settings page open" ${at[2]} ${at[3]}
wait_after "Value: Setting_user" "OnOpenDone" "the settings page grown in"
click ${at[10]} ${at[11]}; sleep 0.3; click ${at[12]} ${at[13]}; sleep 0.3; click ${at[14]} ${at[15]}; screenshot
click ${at[16]} ${at[17]}
# The test control (its top edge, above the banner) wins the level at 90 %.
click_until 1 "OnLevelWin" "the test control's win" ${at[4]} \$((${at[5]} - 22))
wait_after "Value: Present_game" "OnOpenDone" "the present page grown in after the win"; screenshot  # the gift is offered
click_until 1 "Value: showPage_RVSettleSkinUnlock" "the gift's video started" ${at[18]} ${at[19]}
click_until 1 "OnRewardVideoWatched" "the video claimed once watched" $((W / 2)) $claim_y
click_until 1 "OnLevelStart 11" "level 11 started" ${at[20]} ${at[21]}
wait_after "OnLevelStart 11" "OnOpenDone" "level 11's main page"; screenshot  # in the new skin
game_stop
PLAY
chmod +x "$work/play.sh"
xvfb-run -a -s "-screen 0 ${W}x${H}x24" "$work/play.sh" || { echo "the windowed run failed"; tail -5 "$work/game.log"; exit 1; }
ls "$data"/screenshot-*.png >/dev/null 2>&1 || { echo "F12 saved no screenshot"; exit 1; }

# A restart: the switches are still off, and nothing is heard.
on_day 3 --headless --seconds 8 --page Settings --verbose --data-dir "$data" --dump-state "$work/restart.json" >"$work/restart.log" 2>&1 || { echo "the restart failed"; exit 1; }
"$game" --decode-save "$data/Save/SaveData.sav" >"$work/record.json" 2>/dev/null || { echo "the save does not decode"; exit 1; }
python3 - "$work" "$data" <<'PY'
import json, sys
work, data = sys.argv[1], sys.argv[2]
state, record = json.load(open(f"{work}/state.json")), json.load(open(f"{work}/record.json"))
prefs = json.load(open(f"{data}/prefs.json"))
before, after = json.load(open(f"{work}/store-before.json")), json.load(open(f"{data}/StoreData.dat"))
problems = []
taken = record.get("GETRewardTimes", record.get("getRewardTimes"))
if taken != 3: problems.append(f"{taken} sign-in rewards taken, not 3")
if record.get("loginDayNum") != 4: problems.append(f"{record.get('loginDayNum')} sign-in days, not 3 and the test control's")
# Nine levels (10 + ... + 90), the rewards of days one to three (50 + 100 + 150), level ten's 100.
if state.get("CoinsCount") != 850: problems.append(f"{state.get('CoinsCount')} coins, not 850")
if state.get("CurrentLevelId") != 10: problems.append(f"level counter {state.get('CurrentLevelId')}, not 10 (level 11)")
gift = [i for i in after["unlockedProductsIds"] if i not in before["unlockedProductsIds"]]
if len(gift) != 1: problems.append(f"the gift unlocked {gift}")
elif gift[0] not in (after["selectedCharacterSkinId"], after["selectedEnvironmentSkinId"]): problems.append(f"skin {gift[0]} is not on the board")
for key in ("IsAudioEnabled", "IsMusicEnabled", "IsVibrateEnabled"):
    stored = list(prefs.get(f"settings_{key}", {"unset": 1}).values())
    if stored != [0] and stored != [False]: problems.append(f"{key} is stored as {stored}, not off")
heard = [l for l in open(f"{work}/restart.log") if "[AudioManager]: play" in l]
if heard: problems.append(f"the restart played {len(heard)} clips: {heard[0].strip()}")
states = [t["text"] for t in json.load(open(f"{work}/restart.json")).get("texts", [])
          if t["page"] == "SettingsPage" and t["name"] == "State"]
if states != ["Off"] * 3: problems.append(f"the settings page shows {states} after the restart")
if problems:
    print("; ".join(problems)); sys.exit(1)
print(f"three rewards taken on three days, skin {gift[0]} granted and shown, switches off and silent after a restart")
PY
