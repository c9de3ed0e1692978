#!/usr/bin/env bash
# Builds the libraries the browser build links, for WebAssembly, from Debian's own source
# packages (offline apart from Debian's archive): SDL2, Bullet's collision classes,
# OpenSSL's libcrypto and Dear ImGui with its SDL and OpenGL 3 back ends.
# Each is pinned to a source version and cached in OUT: a second run rebuilds nothing.
# Usage: build-web-deps.sh OUT
set -euo pipefail
out=$(realpath -m "${1:?usage: build-web-deps.sh OUT}")
mkdir -p "$out/src" "$out/lib" "$out/include"
jobs=${JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# name=version of each source package; bump a version here to rebuild that library.
declare -A PINNED=([libsdl2]=2.26.5+dfsg-1 [bullet]=3.24+dfsg-2 [openssl]=3.0.17-1~deb12u2 [imgui]=1.86+ds-1)

# Whether the archive (apt's source lists, no download) has NAME's source at VERSION.
in_archive() { apt-cache showsrc --only-source "$1" 2>/dev/null | grep -qx "Version: $2"; }

# Unpacks the pinned source (or, where the archive does not have it, the version it has,
# saying so) into $out/src/NAME and prints the folder. The unpacked source's own version
# (from its .dsc) is kept in $out/src/NAME/.source: a source other than the pinned one is
# fetched again, the pinned one first.
source_of() {
  local name=$1 want=${PINNED[$1]} dir="$out/src/$1"
  if [ ! -f "$dir/.version" ] || [ "$(cat "$dir/.source" 2>/dev/null)" != "$want" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    ( cd "$dir" && { apt-get source -q --only-source "$name=$want" >/dev/null 2>&1 ||
        { echo "build-web-deps: $name $want is not in the archive; using its current version" >&2;
          apt-get source -q --only-source "$name" >/dev/null; }; } )
    local tree; tree=$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1)
    sed -n 's/^Version: //p' "$dir"/*.dsc | head -1 > "$dir/.source"
    basename "$tree" > "$dir/.version"
  fi
  echo "$dir/$(cat "$dir/.version")"
}

# Runs STEP once per source version: the stamp names the version really built. A library
# built from another version than the pinned one (the pinned one was not in the archive)
# is kept while the archive still lacks the pinned one, and rebuilt once it has it.
built() {
  local name=$1 want=${PINNED[$1]} have
  have=$(cat "$out/lib/.$name" 2>/dev/null) || return 1
  [ "$have" = "$want" ] && return 0
  if [ -n "$have" ] && ! in_archive "$name" "$want"; then
    echo "build-web-deps: $name $want is still not in the archive; keeping the $name $have built before" >&2
    return 0
  fi
  return 1
}
stamp() {
  local have; have=$(cat "$out/src/$1/.source")
  [ "$have" = "${PINNED[$1]}" ] ||
    echo "build-web-deps: $1 built from $have, not the pinned ${PINNED[$1]}; stamped $have, so a run that finds the pinned one rebuilds" >&2
  echo "$have" > "$out/lib/.$1"
}

if ! built libsdl2; then
  src=$(source_of libsdl2)
  echo "build-web-deps: SDL2 from $src"
  emcmake cmake -S "$src" -B "$out/src/sdl2-build" -DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$out" > "$out/src/sdl2-configure.log" 2>&1
  cmake --build "$out/src/sdl2-build" -j "$jobs" > "$out/src/sdl2-build.log" 2>&1
  cmake --install "$out/src/sdl2-build" > /dev/null
  stamp libsdl2
fi

if ! built bullet; then
  src=$(source_of bullet)
  echo "build-web-deps: Bullet from $src"
  b="$out/src/bullet-build" && mkdir -p "$b"
  # Only the collision world is used; any definition of BT_USE_DOUBLE_PRECISION switches
  # to doubles, so none is given.
  pids=()
  for unit in btBulletCollisionAll btLinearMathAll; do
    em++ -O2 -I"$src/src" -c "$src/src/$unit.cpp" -o "$b/$unit.o" & pids+=($!)
  done
  for p in "${pids[@]}"; do wait "$p"; done
  emar rcs "$out/lib/libbullet.a" "$b"/*.o
  rm -rf "$out/include/bullet" && mkdir -p "$out/include/bullet"
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$out/include/bullet/" \;)
  stamp bullet
fi

if ! built openssl; then
  src=$(source_of openssl)
  echo "build-web-deps: libcrypto from $src"
  b="$out/src/openssl-build" && rm -rf "$b" && cp -a "$src" "$b"
  # The game uses AES (ECB for the save, GCM for personal data), Base64 and the random
  # source: the other algorithms and the protocols are left out, a third less to compile.
  unused=(no-aria no-bf no-blake2 no-camellia no-cast no-chacha no-cmac no-cms no-comp no-ct no-des no-dh no-dsa
          no-ec no-ec2m no-idea no-md4 no-mdc2 no-ocb no-poly1305 no-rc2 no-rc4 no-rmd160 no-scrypt no-seed
          no-siphash no-sm2 no-sm3 no-sm4 no-srp no-srtp no-ts no-whirlpool no-ocsp no-psk no-ssl no-ssl3 no-tls
          no-dtls no-cmp no-rfc3779 no-legacy no-deprecated no-siv no-gost)
  ( cd "$b" && emconfigure ./Configure linux-generic32 no-asm no-threads no-shared no-sock no-dso no-engine \
      no-tests no-ui-console no-afalgeng no-async "${unused[@]}" > ../openssl-configure.log 2>&1 &&
    emmake make -j "$jobs" CROSS_COMPILE= build_generated libcrypto.a > ../openssl-build.log 2>&1 )
  cp "$b/libcrypto.a" "$out/lib/"
  rm -rf "$out/include/openssl" && cp -a "$b/include/openssl" "$out/include/"
  stamp openssl
fi

if ! built imgui; then
  src=$(source_of imgui)
  echo "build-web-deps: Dear ImGui from $src"
  b="$out/src/imgui-build" && mkdir -p "$b"
  pids=()
  # Not the demo window (imgui_demo.cpp): nothing shows it.
  for f in imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp \
           backends/imgui_impl_sdl.cpp backends/imgui_impl_opengl3.cpp; do
    em++ -O2 -I"$src" -I"$out/include/SDL2" -c "$src/$f" -o "$b/$(basename "$f" .cpp).o" & pids+=($!)
  done
  for p in "${pids[@]}"; do wait "$p"; done
  emar rcs "$out/lib/libimgui.a" "$b"/*.o
  rm -rf "$out/include/imgui" && mkdir -p "$out/include/imgui/backends"
  cp "$src"/*.h "$out/include/imgui/" && cp "$src"/backends/imgui_impl_sdl.h "$src"/backends/imgui_impl_opengl3*.h \
    "$out/include/imgui/backends/"
  stamp imgui
fi
echo "build-web-deps: SDL2, Bullet, libcrypto and Dear ImGui for WebAssembly are in $out"
