#!/bin/bash
# Real-name verification in the real window against the local verification service over
# TLS: a name and an adult's number typed into the register pane are verified and let the
# player in; a minor's number outside 20:00-20:59 of a day off meets the time-limit pane
# (skipped on such an hour); with the service stopped the request ends in the failure
# pane. Afterwards neither a typed name nor a number is found in any file of the data
# folders or the logs.
#
#   realname_window_e2e.sh path/to/unpark path/to/unpark-verify-server path/to/make-verify-certs.sh
set -u
game=$1 server=$2 certs=$3
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || { echo "xvfb-run or xdotool missing: skipped"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/unpark-realname-e2e.XXXXXX")
[ -n "${UNPARK_E2E_KEEP:-}" ] && echo "kept: $work" || trap 'kill $spid 2>/dev/null; rm -rf "$work"' EXIT
spid=
export E2E_HELPERS=$(cd "$(dirname "$0")" && pwd)/wait_helpers.sh
bash "$certs" "$work/certs" >/dev/null || { echo "could not make certificates"; exit 1; }
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$server" --cert "$work/certs/server.pem" --key "$work/certs/server.key" --port "$port" >"$work/server.log" 2>&1 &
spid=$!
for i in $(seq 1 300); do grep -q https "$work/server.log" && break; sleep 0.1; done
grep -q https "$work/server.log" || { echo "waited 30 s for the verification service to say it listens"; exit 1; }

# At 720x1280 the register pane's name field, number field and register button, and the
# button of the answer's pane (continue on success, try again on failure).
cat >"$work/pass.sh" <<'PASS'
#!/bin/bash
game=$1 data=$2 name=$3 id=$4
source "$E2E_HELPERS"
game_start "$data/unpark.log" "$game" --size 720x1280 --seconds 600 --data-dir "$data" --dump-state "$data.state.json" >"$data.out" 2>&1
wait_lines 1 "OnOpenDone" "the main page after the splash"
wait_lines 2 "real_name_certification_switch True" "the check that opens the register pane"
sleep 1  # the pane grows in
click 360 540; sleep 0.3
win_do type --delay 60 "$name"; sleep 0.3
click 360 667; sleep 0.3
win_do type --delay 40 "$id"; sleep 0.3
click 360 797
wait_lines 1 "RealNameAuthManager RealNameCertify" "the verification service's answer"
sleep 0.5  # the answer's pane shows
screenshot
[ "${CONTINUE:-1}" = 1 ] && click_until 1 "RealNameAuthManager CheckTimeLimit" "the answer pane's continue" 360 840
game_stop
PASS
chmod +x "$work/pass.sh"
pass() {  # folder name number [CONTINUE=0]
  mkdir -p "$work/$1"
  printf '{"remote": {"real_name_certification_switch": true}, "realName": {"endpoint": "https://127.0.0.1:%s", "caBundle": "%s"}}' \
    "$port" "$work/certs/ca.pem" >"$work/$1/sdk.json"
  xvfb-run -a -s "-screen 0 720x1280x24" "$work/pass.sh" "$game" "$work/$1" "$2" "$3" || { echo "the windowed run $1 failed"; exit 1; }
}
realname() {  # folder field
  python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get("realName", {}).get(sys.argv[2]))' "$work/$1.state.json" "$2"
}
problems=()
pass adult 张小明 11010519491231002X
[ "$(realname adult verified)" = True ] && [ "$(realname adult shown)" = False ] || problems+=("the adult was not verified and let in")
hour=$(date +%H) dow=$(date +%u)
if ! { [ "$hour" = 20 ] && [ "$dow" -ge 5 ]; }; then
  pass minor 李小红 110105201505051238
  [ "$(realname minor pane)" = 4 ] && [ "$(realname minor shown)" = True ] || problems+=("the minor did not meet the time-limit pane")
fi
kill $spid; wait $spid 2>/dev/null; spid=
CONTINUE=0 pass stopped 王小五 11010519491231002X
[ "$(realname stopped pane)" = 2 ] && [ "$(realname stopped verified)" = False ] || problems+=("with the service stopped the request did not end in the failure pane")
ls "$work"/adult/screenshot-*.png >/dev/null 2>&1 || problems+=("F12 saved no screenshot")
for secret in 张小明 李小红 王小五 11010519491231002X 110105201505051238; do
  found=$(grep -rl --binary-files=text "$secret" "$work"/adult "$work"/minor "$work"/stopped "$work"/*.out 2>/dev/null)
  [ -z "$found" ] || problems+=("\"$secret\" found in $found")
done
if [ ${#problems[@]} -gt 0 ]; then printf '%s\n' "${problems[@]}"; exit 1; fi
echo "verified, time-limited and failed as expected; nothing typed was stored or logged"
