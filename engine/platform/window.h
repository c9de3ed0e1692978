#pragma once
// The window and its GL context. On the desktop: SDL2 with an OpenGL 3.3 core context
// (functions through libepoxy, see gl.h); offscreen windows use SDL's offscreen video
// driver (Mesa EGL) and are never shown: screenshots render there. Events feed engine::Input, focus and quit. Without vsync the
// frame loop paces itself (a software rasteriser under Xvfb has none), and where GLX can
// copy part of the back buffer a frame shows only what changed.
#include <functional>
#include <string>

#include "engine/platform/pixel_rect.h"

namespace engine {

struct WindowOptions {
  std::string title = "Unpark";
  int width = 1280, height = 720;
  bool offscreen = false;
  bool resizable = true;
  // Sized from the desktop instead of width x height: upright 9:16 (the game is made for a
  // phone held upright), about 85 % of the display's height, inside its usable area.
  bool fitDesktop = false;
};

class Window {
 public:
  // Opens the window and makes its GL context current. On failure answers false with a
  // one-line reason in `error` (also when UNPARK_NO_GL is set: a machine without GL).
  static bool Open(const WindowOptions& options, std::string& error);
  static void Close();
  static bool IsOpen();
  static bool IsOffscreen();

  // Drains SDL's queue: pointer (y flipped to bottom-left origin, drawable pixels), keys
  // (Escape is the back key), typed text, focus, resize and close. F11 toggles full screen.
  static void PumpEvents();
  // Shows the back buffer: by a swap, all of it; where the window keeps its back buffer
  // (see KeepsBackBuffer), only `part` of it, copied to the window without a swap.
  static void Present(const PixelRect& part);
  // True when the back buffer keeps what was drawn into it from frame to frame: without
  // vsync, where the driver can show part of it, it is never swapped, only copied from.
  static bool KeepsBackBuffer();
  // True when the window lost its picture (never shown, uncovered, resized, restored): the
  // next Present must show a whole frame, changed or not.
  static bool NeedsRepaint();
  // False while the window is hidden or minimised (nothing of it can be seen).
  static bool IsVisible();
  static void SetFullScreen(bool fullScreen);

  // Sees every SDL event before the window handles it (the GUI pass listens here).
  static void SetEventObserver(std::function<void(const void* sdlEvent)> observer);
  // What the window's close button does; without a handler it quits the application. A
  // phone has no close button, so the game treats it as the back key.
  static void SetCloseHandler(std::function<void()> handler);

  // SDL_Window* and SDL_GLContext, for backends that need them.
  static void* NativeWindow();
  static void* NativeGlContext();

  // True when there is a display a window could open on (on the desktop: DISPLAY or
  // WAYLAND_DISPLAY is set; without one SDL would fall back to an invisible window).
  static bool DisplayAvailable();
  // True when UNPARK_NO_GL asks to behave as if no GL could be had.
  static bool GlDisabledByEnvironment();
};

}  // namespace engine
