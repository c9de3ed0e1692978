# Waiting on the game rather than on the clock, for the scripts that drive the real window
# with xdotool (sourced by their play scripts). A loaded machine slows the game, Xvfb and
# xdotool alike, so each step waits until the game shows it took the previous one (a log
# line, an analytics event, a file), with a generous limit, and a failure names what was
# waited for. The game is started without a short time limit and ended with SIGTERM, which
# ends its run the normal way (its state is dumped), once every step is done.
#
#   source wait_helpers.sh
#   game_start LOG cmd args...   the game in the background ($pid), LOG its log (its lines
#                                from now on are the ones counted), its window in $win
#   wait_for LIMIT WHAT cmd...   until cmd succeeds, or fail naming WHAT
#   wait_lines N PATTERN WHAT    until the game's log has N lines matching PATTERN
#   wait_after FIRST THEN WHAT   until a line matching THEN follows one matching FIRST
#   click_until N PATTERN WHAT X Y   click at X Y until the log has N such lines
#   drag X Y DX DY / drag_until N PATTERN WHAT X Y DX DY   a swipe, or swipes until logged
#   win_size W H                 the window resized, retried like win_do
#   win_do cmd args...           xdotool cmd --window $win args, retried while the window
#                                is not there (BadWindow): it is searched again
#   game_stop                    SIGTERM, then the game's exit code
E2E_LIMIT=${UNPARK_E2E_LIMIT:-60}  # seconds any one step may take

# SIGTERM to the game, and to what it runs under: a wrapper such as faketime passes no
# signal on to its child.
end_game() {
  local child
  child=$(pgrep -P "$pid")
  kill -TERM ${child:-$pid} 2>/dev/null
}

e2e_fail() {
  echo "e2e: $*" >&2
  [ -n "${pid:-}" ] && end_game
  exit 1
}

wait_for() {  # limit what cmd...
  local limit=$1 what=$2
  shift 2
  local end=$((SECONDS + limit))
  until "$@"; do
    [ -n "${pid:-}" ] && ! kill -0 "$pid" 2>/dev/null && e2e_fail "the game ended while waiting for $what"
    [ $SECONDS -ge $end ] && e2e_fail "waited ${limit} s for $what"
    sleep 0.2
  done
}

# The game's log lines since game_start matching a pattern (fixed text).
lines_since_start() { tail -n "+$((e2e_logBase + 1))" "$e2e_log" 2>/dev/null | grep -cF -- "$1"; }
has_lines() { [ "$(lines_since_start "$2")" -ge "$1" ]; }
wait_lines() { wait_for "$E2E_LIMIT" "$3 (log line \"$2\" #$1)" has_lines "$1" "$2"; }
# A line matching the second pattern after the first line matching the first.
follows() {
  tail -n "+$((e2e_logBase + 1))" "$e2e_log" 2>/dev/null |
    awk -v a="$1" -v b="$2" 'seen && index($0, b) { found = 1; exit } index($0, a) { seen = 1 } END { exit !found }'
}
wait_after() { wait_for "$E2E_LIMIT" "$3 (log line \"$2\" after \"$1\")" follows "$1" "$2"; }

find_window() {
  win=$(xdotool search --onlyvisible --name Unpark 2>/dev/null | head -1)
  [ -n "$win" ]
}

game_start() {  # log cmd args...
  e2e_log=$1
  shift
  e2e_logBase=$(cat "$e2e_log" 2>/dev/null | wc -l)
  "$@" &
  pid=$!
  wait_for "$E2E_LIMIT" "the game's window to show" find_window
}

win_do() {  # xdotool command --window $win args...
  local cmd=$1 try
  shift
  for try in $(seq 1 20); do
    xdotool "$cmd" --window "$win" "$@" 2>/dev/null && return 0
    kill -0 "$pid" 2>/dev/null || e2e_fail "the game ended before xdotool $cmd $*"
    sleep 0.5
    find_window
  done
  e2e_fail "xdotool $cmd $* kept failing on window $win"
}

click() { win_do mousemove "$1" "$2" click 1; }

# Clicks until the game logs what the click does: a click that lands while a page still
# grows in or closes is lost, and one more is harmless once the effect shows.
click_until() { repeat_until "$1" "$2" "$3" "clicked at $4,$5" click "$4" "$5"; }

repeat_until() {  # n pattern what done-what cmd...: cmd every 2 s until the log has it
  local n=$1 pattern=$2 what=$3 done=$4 end=$((SECONDS + E2E_LIMIT)) next
  shift 4
  while ! has_lines "$n" "$pattern"; do
    [ $SECONDS -ge $end ] && e2e_fail "$done for ${E2E_LIMIT} s and saw no $what (log line \"$pattern\" #$n)"
    "$@"
    next=$((SECONDS + 2))
    while [ $SECONDS -lt $next ] && ! has_lines "$n" "$pattern"; do
      kill -0 "$pid" 2>/dev/null || e2e_fail "the game ended while waiting for $what"
      sleep 0.2
    done
  done
}

# F12, and the game's word that the screenshot is written.
screenshot() {
  local n=$(($(lines_since_start "unpark: screenshot saved") + 1))
  win_do key F12
  wait_lines "$n" "unpark: screenshot saved" "screenshot $n"
}

game_stop() {
  end_game
  local code=0
  wait "$pid" || code=$?
  pid=
  return $code
}

drag() {  # x y dx dy: press, move past the swipe threshold in steps, release
  win_do mousemove "$1" "$2" mousedown 1
  local i
  for i in 1 2 3 4; do sleep 0.05; win_do mousemove $(($1 + $3 * i / 4)) $(($2 + $4 * i / 4)); done
  sleep 0.05
  xdotool mouseup 1
}

# Swipes until the game logs the swipe's effect (a swipe before touch comes on is lost).
drag_until() { repeat_until "$1" "$2" "$3" "swiped from $4,$5" drag "$4" "$5" "$6" "$7"; }

win_size() {  # w h, retried like win_do
  local try
  for try in $(seq 1 20); do
    xdotool windowsize --sync "$win" "$1" "$2" 2>/dev/null && return 0
    sleep 0.5
    find_window
  done
  e2e_fail "xdotool windowsize $1 $2 kept failing on window $win"
}
