#!/usr/bin/env bash
# The platform's seams hold: what ties the program to one platform (the GL loader and
# window system, libcurl, ALSA, X11, sleeping and threads) appears only in
# engine/platform; GL calls only there and in the renderer (engine/render).
# Usage: check-platform-seams.sh [source dir]; prints each offending line, exits 1 if any.
set -uo pipefail
cd "${1:-$(dirname "$0")/..}" || exit 2

dirs=(engine data kit game app)
status=0
# $1: what must stay inside; $2: an extended regex; $3..: folders where it may appear.
only_in() {
  local what=$1 pattern=$2
  shift 2
  local allowed=("$@") hits
  hits=$(grep -rnE --include='*.cpp' --include='*.h' "$pattern" "${dirs[@]}" 2>/dev/null |
         grep -vE "^($(IFS='|'; echo "${allowed[*]}"))/" || true)
  if [ -n "$hits" ]; then
    echo "check-platform-seams: $what outside ${allowed[*]}:"
    echo "$hits"
    status=1
  fi
}

only_in "a GL, EGL or GLX header" '#include\s*<(epoxy|GL|GLES[0-9]*|EGL)/' engine/platform
only_in "libcurl" '#include\s*<curl/' engine/platform
only_in "ALSA" '#include\s*<alsa/' engine/platform
only_in "X11" '#include\s*<X11/' engine/platform
only_in "an Emscripten header" '#include\s*<emscripten' engine/platform app/web
only_in "a sleep or a thread" '(std::this_thread::sleep_|\busleep\s*\(|\bnanosleep\s*\(|std::(j)?thread\b)' engine/platform
only_in "a GL call" '\bgl[A-Z][A-Za-z0-9]*\s*\(' engine/platform engine/render
exit $status
