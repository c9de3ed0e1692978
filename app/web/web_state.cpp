// What the browser's page may ask the game: its state as JSON (what --dump-state writes
// on the desktop), for the page's tests.
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/boot/state_dump.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* unpark_state() {
  static std::string text;
  text = DumpGameState().dump();
  return text.c_str();
}
