#include "engine/platform/gl_driver_preload.h"

#include <epoxy/egl.h>

#include <thread>

#include "engine/platform/software_raster.h"
#include "engine/platform/window.h"

namespace engine {

namespace {
struct PreloadState {
  std::thread helper;
  EGLDisplay display = EGL_NO_DISPLAY;  // written by the helper, read after the join
};
PreloadState& Preload() {
  static PreloadState s;
  return s;
}

// A display of no window system makes the EGL loader open the same driver that GLX or
// the offscreen EGL path opens next; it stays initialised until Finish, so the driver
// library stays loaded until the window holds it too.
void LoadDriver(EGLDisplay* out) {
  // Without these client extensions the call below does not exist (epoxy would abort).
  if (!epoxy_has_egl() || !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_base") ||
      !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
    return;
  EGLDisplay d = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (d == EGL_NO_DISPLAY) return;
  EGLint major = 0, minor = 0;
  if (eglInitialize(d, &major, &minor)) *out = d;
}
}  // namespace

void GlDriverPreload::Start() {
  PreloadState& s = Preload();
  if (s.helper.joinable() || Window::GlDisabledByEnvironment()) return;
  SoftwareRaster::ChooseBeforeDriverLoads();  // before the helper reads the environment
  s.helper = std::thread(LoadDriver, &s.display);
}

void GlDriverPreload::Finish() {
  PreloadState& s = Preload();
  if (!s.helper.joinable()) return;
  s.helper.join();
  if (s.display != EGL_NO_DISPLAY) eglTerminate(s.display);
  s.display = EGL_NO_DISPLAY;
}

}  // namespace engine
