#!/usr/bin/env bash
# The browser build: OUT/index.html, unpark.js, unpark.wasm and unpark.data, a static site.
# The libraries built for WebAssembly are cached in OUT/deps (scripts/build-web-deps.sh),
# the compiled program in OUT/cmake; a second run rebuilds only what changed.
# Usage: build-web.sh OUT
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:?usage: build-web.sh OUT}")
jobs=${JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
for tool in emcmake em++ pyftsubset; do
  command -v "$tool" > /dev/null || { echo "build-web: $tool is missing (scripts/install-deps.sh --web)" >&2; exit 1; }
done
bash "$root/scripts/build-web-deps.sh" "$out/deps"
gen=()
[ -f "$out/cmake/CMakeCache.txt" ] || gen=(-G Ninja)
emcmake cmake "${gen[@]}" -S "$root" -B "$out/cmake" -DCMAKE_BUILD_TYPE=Release -DUNPARK_PLATFORM=web \
  -DUNPARK_WEB_DEPS="$out/deps" -DUNPARK_BUILD_TESTS=OFF -DUNPARK_BUILD_BENCH=OFF -DUNPARK_PCH=OFF \
  -DUNPARK_WERROR=ON > "$out/configure.log" || { cat "$out/configure.log" >&2; exit 1; }
cmake --build "$out/cmake" -j "$jobs" --target unpark
cp "$out/cmake/app/unpark.js" "$out/cmake/app/unpark.wasm" "$out/cmake/app/unpark.data" "$root/web/index.html" "$out/"
wasm=$(stat -c %s "$out/unpark.wasm")
total=$(cat "$out"/index.html "$out"/unpark.{js,wasm,data} | gzip -9 | wc -c)
echo "build-web: $out (wasm $((wasm / 1024)) KB; download $((total / 1024)) KB gzip-compressed)"
