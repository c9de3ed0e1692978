#!/usr/bin/env bash
# The browser build's UI font: the system font (WenQuanYi Micro Hei) cut down to printable
# ASCII, Latin-1 and every character of the game's texts: the assets' JSON files and the
# texts written in the sources (the real-name panes, the age notice, the debug panel).
# Usage: web-font-subset.sh ASSETS_DIR OUT.ttf [SOURCE_DIR...]
set -euo pipefail
assets=${1:?usage: web-font-subset.sh ASSETS_DIR OUT.ttf [SOURCE_DIR...]}
out=${2:?usage: web-font-subset.sh ASSETS_DIR OUT.ttf [SOURCE_DIR...]}
shift 2
src=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
text=$(mktemp)
trap 'rm -f "$text"' EXIT
find "$assets" -name '*.json' -print0 | xargs -0 cat > "$text"
[ $# -eq 0 ] || find "$@" \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 cat >> "$text"
pyftsubset "$src" --font-number=0 --text-file="$text" --unicodes="U+0020-007E,U+00A0-00FF,U+2010-2027,U+3000-303F,U+FF01-FF5E" \
  --layout-features='*' --output-file="$out.tmp"
mv "$out.tmp" "$out"
