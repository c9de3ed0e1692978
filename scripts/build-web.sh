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

# The site's licence notices (licenses/, linked from the page): what it bundles or compiles
# in, from the very source trees the libraries were built from, else Debian's copyright.
notices="$out/licenses"
rm -rf "$notices" && mkdir -p "$notices"
source_tree() { echo "$out/deps/src/$1/$(cat "$out/deps/src/$1/.version")"; }
notice() {  # notice FILE.txt "what it is" SOURCE
  [ -f "$3" ] || { echo "build-web: no licence text for $2 at $3" >&2; exit 1; }
  cp "$3" "$notices/$1"
  printf '<li><a href="%s">%s</a></li>\n' "$1" "$2" >> "$notices/list.html"
}
notice SDL2.txt "SDL2 $(basename "$(source_tree libsdl2)") (zlib licence)" "$(source_tree libsdl2)/LICENSE.txt"
notice Bullet.txt "Bullet $(basename "$(source_tree bullet)") (zlib licence)" "$(source_tree bullet)/LICENSE.txt"
notice OpenSSL.txt "OpenSSL's libcrypto $(basename "$(source_tree openssl)") (Apache License 2.0)" "$(source_tree openssl)/LICENSE.txt"
notice DearImGui.txt "Dear ImGui $(basename "$(source_tree imgui)") (MIT licence)" "$(source_tree imgui)/LICENSE.txt"
notice stb.txt "stb: stb_truetype, stb_image, stb_image_write (MIT licence or public domain)" /usr/share/doc/libstb-dev/copyright
notice nlohmann-json.txt "nlohmann-json (MIT licence)" /usr/share/doc/nlohmann-json3-dev/copyright
notice GLM.txt "GLM (MIT licence)" /usr/share/doc/libglm-dev/copyright
notice WenQuanYi-Micro-Hei.txt "WenQuanYi Micro Hei, the font, a subset of it (Apache License 2.0 or GPL 3 with font exception)" \
  /usr/share/doc/fonts-wqy-microhei/copyright
notice musl.txt "musl, the C library inside Emscripten's runtime (MIT licence)" /usr/share/emscripten/system/lib/libc/musl/COPYRIGHT
notice Emscripten.txt "Emscripten's runtime: its libc, libc++ and JavaScript support (MIT and UIUC licences)" \
  /usr/share/doc/emscripten/copyright
{
  printf '<!doctype html>\n<html lang="en"><head><meta charset="utf-8">'
  printf '<meta name="viewport" content="width=device-width, initial-scale=1"><title>Unpark: licences</title></head>\n'
  printf '<body style="font: 16px sans-serif; margin: 1em; line-height: 1.5">\n<h1>Licences</h1>\n'
  printf '<p>The game is all rights reserved by its developers. It is built with these, under their own licences:</p>\n<ul>\n'
  cat "$notices/list.html"
  printf '</ul>\n<p><a href="../">Back to the game</a></p>\n</body></html>\n'
} > "$notices/index.html"
rm "$notices/list.html"
wasm=$(stat -c %s "$out/unpark.wasm")
total=$(cat "$out"/index.html "$out"/unpark.{js,wasm,data} | gzip -9 | wc -c)
echo "build-web: $out (wasm $((wasm / 1024)) KB; download $((total / 1024)) KB gzip-compressed)"
