#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the tools need.
# Idempotent: does nothing when all packages are present.
# Usage: install-deps.sh [--fuzz | --web]
#   --fuzz  also clang and its libFuzzer runtime (make fuzz)
#   --web   only what the browser build needs (make web), not the desktop build's nor the tests'
set -euo pipefail

PACKAGES=(
  build-essential dpkg-dev cmake ninja-build lld pkg-config git
  libsdl2-dev libgl-dev libegl-dev libgl1-mesa-dri libglx-mesa0 libegl-mesa0
  libepoxy-dev libglm-dev libstb-dev libimgui-dev fonts-wqy-microhei
  libopenal-dev libasound2-dev libbullet-dev nlohmann-json3-dev libssl-dev
  libcurl4-openssl-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev libexpat1-dev
  libnotify-dev
  xvfb xauth xdotool faketime imagemagick optipng sox python3 python3-numpy glslang-tools
  lintian appstream
  # The browser build (make web) and its test in headless Chromium.
  emscripten fonts-wqy-microhei fonttools chromium
)
# Node and npm from Debian, unless the machine has its own (a newer nodejs bundles npm
# and conflicts with Debian's).
command -v npm > /dev/null || PACKAGES+=(nodejs npm)
# The browser build alone: the compiler, the build tools, `apt-get source`'s unpacker, the
# header-only libraries, the font and its subsetter (the libraries it compiles come from
# Debian's source packages, scripts/build-web-deps.sh).
WEB_PACKAGES=(emscripten cmake ninja-build dpkg-dev libglm-dev libstb-dev nlohmann-json3-dev
              fonts-wqy-microhei fonttools python3)
mode=${1:-}
case "$mode" in
  "") ;;
  --fuzz) PACKAGES=(clang libclang-rt-14-dev "${PACKAGES[@]}") ;;  # `make fuzz` alone needs them
  --web) PACKAGES=("${WEB_PACKAGES[@]}") ;;
  *) echo "install-deps: unknown option $mode (usage: install-deps.sh [--fuzz | --web])" >&2; exit 2 ;;
esac

root=$(cd "$(dirname "$0")/.." && pwd)
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# The browser build compiles SDL2, Bullet, OpenSSL and Dear ImGui from Debian's source
# packages (scripts/build-web-deps.sh): apt-get source needs a deb-src entry.
src_list=/etc/apt/sources.list.d/unpark-src.sources
added_src=0
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  echo "install-deps: adding Debian's source packages ($src_list)"
  printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: bookworm bookworm-updates" \
    "Components: main" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" | $SUDO tee "$src_list" > /dev/null
  added_src=1
fi

# The browser test's own packages (puppeteer-core), pinned by tests/web/package-lock.json.
npm_packages() {
  if [ "$mode" != --web ] && command -v npm > /dev/null && [ ! -d "$root/tests/web/node_modules/puppeteer-core" ]; then
    (cd "$root/tests/web" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error) ||
      echo "install-deps: npm ci in tests/web failed; the browser test will be skipped" >&2
  fi
}

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  [ "$added_src" = 1 ] && $SUDO apt-get update -q
  npm_packages
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
npm_packages
