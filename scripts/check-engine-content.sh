#!/usr/bin/env bash
# engine/ names no game content: neither the shader kinds and property names the game
# registers (the quoted names in game/render) nor the game's world (cars, parking lots,
# pedestrians, coins) appear in engine/ sources, comments included. A game brings these in
# through the engine's registries (shader_kinds.h, the UI sprite drawings, templates).
# Usage: check-engine-content.sh [source dir]; prints each offending line, exits 1 if any.
set -uo pipefail
cd "${1:-$(dirname "$0")/..}" || exit 2

status=0
report() {
  if [ -n "$2" ]; then
    echo "check-engine-content: $1 in engine/:"
    echo "$2"
    status=1
  fi
}

# The identifiers the game registers: "CarBody", "_Albedo", ... as quoted in game/render.
# Comment lines are skipped: they may cite what the engine already has ("_Color").
names=$(grep -rhvE --include='*.cpp' --include='*.h' '^\s*//' game/render 2>/dev/null |
        grep -oE '"_?[A-Z][A-Za-z0-9]+"' | tr -d '"' | sort -u | paste -sd '|')
if [ -n "$names" ]; then
  report "a game shader kind or property" \
    "$(grep -rnwE --include='*.cpp' --include='*.h' --include='*.txt' "$names" engine 2>/dev/null)"
fi
report "the game's world" \
  "$(grep -rniwE --include='*.cpp' --include='*.h' --include='*.txt' 'cars?|parking|pedestrians?|coins?' engine 2>/dev/null)"
[ $status -eq 0 ] && echo "check-engine-content: engine/ names no game content"
exit $status
