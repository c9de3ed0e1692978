#!/usr/bin/env bash
# The real program, as a player starts it: no display, a quiet console, a wrong assets
# folder, a JPEG screenshot. Usage: binary_checks.sh path/to/unpark
set -u
unpark=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
check() {  # name, want, got
  if [ "$2" != "$3" ]; then echo "FAIL $1: wanted [$2], got [$3]"; fail=1; else echo "ok   $1"; fi
}

env -u DISPLAY -u WAYLAND_DISPLAY "$unpark" --data-dir "$tmp/d1" 2> "$tmp/err"
check "no display exits 3" 3 $?
check "no display says so" "unpark: no display found; set DISPLAY or use --headless" "$(cat "$tmp/err")"

"$unpark" --headless --frames 60 --data-dir "$tmp/d2" 2> "$tmp/err"
check "headless run exits 0" 0 $?
check "headless run prints nothing on stderr" "" "$(cat "$tmp/err")"
[ -s "$tmp/d2/unpark.log" ]
check "the log file keeps the lines" 0 $?

"$unpark" --headless --frames 5 --data-dir "$tmp/d3" --assets-dir "$tmp/none" 2> "$tmp/err"
check "a missing assets folder exits 2" 2 $?
check "a missing assets folder is named" "unpark: no complete assets folder: --assets-dir $tmp/none (no such folder)" "$(cat "$tmp/err")"

"$unpark" --headless --frames 5 --data-dir "$tmp/d4" --screenshot "$tmp/shot.jpg" 2> "$tmp/err"
rc=$?
if [ $rc -eq 3 ]; then
  echo "skip JPEG screenshot: no OpenGL here"
else
  check "a JPEG screenshot run exits 0" 0 $rc
  check "a .jpg screenshot is JPEG data" "ffd8ff" "$(head -c 3 "$tmp/shot.jpg" | od -An -tx1 | tr -d ' \n')"
fi
exit $fail
