#include "engine/platform/open_url.h"

#include <emscripten.h>

namespace engine {

// A new tab that cannot reach back into the game's page. With "noopener" the browser
// answers nothing whether or not the tab opened, so a started request counts as opened.
bool OpenUrlExternally(const std::string& url) {
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
  return true;
}

}  // namespace engine
