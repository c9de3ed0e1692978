#include "engine/platform/desktop/gl/glx_copy.h"

#include <epoxy/glx.h>

namespace engine::GlxCopy {

// Call only with SDL's X11 window current: that context's library is GLX's, so the calls
// below resolve (epoxy would abort where no GLX library can be loaded).
bool Available() {
  Display* display = glXGetCurrentDisplay();
  if (!display || !glXGetCurrentContext()) return false;
  return epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer");
}

void CopyRect(int x, int y, int width, int height) {
  glXCopySubBufferMESA(glXGetCurrentDisplay(), glXGetCurrentDrawable(), x, y, width, height);
}

}  // namespace engine::GlxCopy
