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

bool DrawableSize(int& width, int& height) {
  Display* display = glXGetCurrentDisplay();
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (!display || !drawable) return false;
  unsigned w = 0, h = 0;
  glXQueryDrawable(display, drawable, GLX_WIDTH, &w);
  glXQueryDrawable(display, drawable, GLX_HEIGHT, &h);
  if (w == 0 || h == 0) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace engine::GlxCopy
