#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the tools need.
# Idempotent: does nothing when all packages are present.
set -euo pipefail

PACKAGES=(
  build-essential dpkg-dev cmake ninja-build lld pkg-config git
  libsdl2-dev libgl-dev libegl-dev libgl1-mesa-dri libglx-mesa0 libegl-mesa0
  libepoxy-dev libglm-dev libstb-dev libimgui-dev fonts-wqy-microhei
  libopenal-dev libasound2-dev libbullet-dev nlohmann-json3-dev libssl-dev
  libcurl4-openssl-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev libexpat1-dev
  libnotify-dev
  xvfb xauth xdotool faketime imagemagick sox python3 python3-numpy glslang-tools
  lintian appstream
)
# `make fuzz` alone needs clang and its libFuzzer runtime.
if [ "${1:-}" = "--fuzz" ]; then
  PACKAGES=(clang libclang-rt-14-dev "${PACKAGES[@]}")
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
