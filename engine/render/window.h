#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context (functions through libepoxy).
// Offscreen windows use SDL's offscreen video driver (Mesa EGL) and are never shown:
// screenshots render there. Events feed engine::Input, focus and quit.
#include <functional>
#include <string>

namespace engine {

struct WindowOptions {
  std::string title = "Unpark";
  int width = 1280, height = 720;
  bool offscreen = false;
  bool resizable = true;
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
  static void Present();
  // False while the window is hidden or minimised (nothing of it can be seen).
  static bool IsVisible();
  static void SetFullScreen(bool fullScreen);

  // Sees every SDL event before the window handles it (the GUI pass listens here).
  static void SetEventObserver(std::function<void(const void* sdlEvent)> observer);

  // SDL_Window* and SDL_GLContext, for backends that need them.
  static void* NativeWindow();
  static void* NativeGlContext();

  // True when UNPARK_NO_GL asks to behave as if no GL could be had.
  static bool GlDisabledByEnvironment();
};

}  // namespace engine
