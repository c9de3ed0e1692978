#!/usr/bin/env bash
# engine/ builds on its own: the top-level build files, cmake/ and engine/ are copied to a
# tree of their own (no data/, kit/, game/, app/ beside them) and configured and built
# there, header checks included. The tree is kept, so a later run rebuilds only what changed.
# Usage: check-engine-alone.sh <source dir> <work dir> [jobs]
set -euo pipefail
src=$(cd "$1" && pwd)
work=$2
jobs=${3:-4}
mkdir -p "$work"
rm -rf "$work/src"
mkdir -p "$work/src"
# Times kept, so the kept build tree sees only real changes.
cp -a "$src/CMakeLists.txt" "$src/cmake" "$src/engine" "$work/src/"
generator=()
if [ ! -f "$work/build/CMakeCache.txt" ] && command -v ninja > /dev/null; then generator=(-G Ninja); fi
cmake "${generator[@]}" -S "$work/src" -B "$work/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DUNPARK_WERROR=ON \
  -DUNPARK_BUILD_TESTS=OFF -DUNPARK_BUILD_BENCH=OFF > "$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; echo "check-engine-alone: engine/ alone does not configure"; exit 1; }
cmake --build "$work/build" -j "$jobs" > "$work/build.log" 2>&1 ||
  { grep -E "error|Error" "$work/build.log" | head -40; echo "check-engine-alone: engine/ alone does not build (see $work/build.log)"; exit 1; }
echo "check-engine-alone: engine/ builds alone ($(ls "$work/build/engine" "$work/build/engine"/* 2>/dev/null | grep -c '\.a$') libraries)"
