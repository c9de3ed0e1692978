#include "engine/platform/window.h"

#include "engine/platform/software_raster.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/platform/sdl/sdl_keys.h"
#include "engine/platform/desktop/gl/glx_copy.h"
#include "engine/platform/gl.h"

namespace engine {

namespace {
constexpr int kResizeSwaps = 2;
struct WindowState {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool offscreen = false;
  bool sdlStarted = false;
  bool partialPresents = false;  // never swapped: see Window::KeepsBackBuffer
  bool repaint = true;
  // Presents still to be whole swaps after a resize: the driver gives the back buffer the
  // window's new size at a swap, and shows the first picture of that size at the next.
  int resizeSwaps = 0;
  std::function<void(const void*)> observer;
  std::function<void()> closeHandler;
};
WindowState& WindowData() {
  static WindowState s;
  return s;
}

// The desktop also has the development keys (the debug panel, the preview capture).
KeyCode MapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    case SDLK_p: return KeyCode::P;
    default: return sdl::MapKey(k);
  }
}

void UpdateScreenSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(WindowData().window, &w, &h);
  if (w > 0 && h > 0) {
    Screen::width = w;
    Screen::height = h;
  }
}

// Upright 9:16 at about 85 % of the display's height, inside its usable area (without
// panels and docks); the given size stays when the display tells nothing.
void FitDesktop(int& width, int& height) {
  SDL_Rect whole{}, usable{};
  if (SDL_GetDisplayBounds(0, &whole) != 0 || whole.h <= 0) return;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) usable = whole;
  int h = std::min(static_cast<int>(whole.h * 0.85f + 0.5f), usable.h);
  int w = (h * 9 + 8) / 16;
  if (w > usable.w) {
    w = usable.w;
    h = w * 16 / 9;
  }
  if (w < 16 || h < 16) return;
  width = w;
  height = h;
}

// Window coordinates (top-left origin, points) to engine screen pixels (bottom-left).
Vector2 ToScreen(int x, int y) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(WindowData().window, &ww, &wh);
  float sx = ww > 0 ? static_cast<float>(Screen::width) / static_cast<float>(ww) : 1.f;
  float sy = wh > 0 ? static_cast<float>(Screen::height) / static_cast<float>(wh) : 1.f;
  return {static_cast<float>(x) * sx, static_cast<float>(Screen::height) - static_cast<float>(y) * sy};
}
}  // namespace

bool Window::DisplayAvailable() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}

bool Window::GlDisabledByEnvironment() {
  const char* v = std::getenv("UNPARK_NO_GL");
  return v && *v && std::strcmp(v, "0") != 0;
}

bool Window::Open(const WindowOptions& o, std::string& error) {
  WindowState& s = WindowData();
  if (s.window) Close();
  if (GlDisabledByEnvironment()) {
    error = "OpenGL is unavailable (UNPARK_NO_GL is set)";
    return false;
  }
  SoftwareRaster::ChooseBeforeDriverLoads();
  if (o.offscreen) {
    // Only for this process: the offscreen driver renders through Mesa EGL with no display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  // The close button is a window event of its own (not also a quit), and SIGINT and
  // SIGTERM stay with the program, which ends its run cleanly on them.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = Str("cannot start SDL video: ", SDL_GetError());
    return false;
  }
  s.sdlStarted = true;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.offscreen) flags |= SDL_WINDOW_HIDDEN;
  else if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  int width = o.width, height = o.height;
  if (o.fitDesktop && !o.offscreen) FitDesktop(width, height);
  s.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!s.window) {
    error = Str("cannot create a window with OpenGL 3.3: ", SDL_GetError());
    Close();
    return false;
  }
  s.context = SDL_GL_CreateContext(s.window);
  if (!s.context) {
    error = Str("cannot create an OpenGL 3.3 core context: ", SDL_GetError());
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(s.window, s.context);
  if (epoxy_gl_version() < 33) {
    error = Str("OpenGL 3.3 is required, the driver gives ", epoxy_gl_version() / 10, ".", epoxy_gl_version() % 10);
    Close();
    return false;
  }
  s.offscreen = o.offscreen;
  s.repaint = true;
  // A swap that waits for the display paces the frame loop; without one the loop sleeps,
  // and showing only what changed spares copying whole frames that barely changed.
  const bool vsync = SDL_GL_SetSwapInterval(o.offscreen ? 0 : 1) == 0 && !o.offscreen;
  const char* driver = SDL_GetCurrentVideoDriver();
  s.partialPresents = !o.offscreen && !vsync && driver && std::strcmp(driver, "x11") == 0 && GlxCopy::Available();
  UpdateScreenSize();
  if (o.offscreen) {
    Screen::width = o.width;
    Screen::height = o.height;
  }
  SoftwareRaster::ReportChoice(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  Debug::Log(Str("Window: OpenGL ", reinterpret_cast<const char*>(glGetString(GL_VERSION)), " on ",
                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)), o.offscreen ? " (offscreen)" : "",
                 s.partialPresents ? " (no vsync: shows what changed)" : ""));
  return true;
}

void Window::Close() {
  WindowState& s = WindowData();
  if (s.context) SDL_GL_DeleteContext(s.context);
  if (s.window) SDL_DestroyWindow(s.window);
  s.context = nullptr;
  s.window = nullptr;
  s.partialPresents = false;
  if (s.sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  s.sdlStarted = false;
}

bool Window::IsOpen() { return WindowData().window != nullptr; }
bool Window::IsOffscreen() { return WindowData().offscreen; }

bool Window::IsVisible() {
  SDL_Window* w = WindowData().window;
  return w && (SDL_GetWindowFlags(w) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}
void* Window::NativeWindow() { return WindowData().window; }
void* Window::NativeGlContext() { return WindowData().context; }
void Window::SetEventObserver(std::function<void(const void*)> observer) { WindowData().observer = std::move(observer); }
void Window::SetCloseHandler(std::function<void()> handler) { WindowData().closeHandler = std::move(handler); }

void Window::SetFullScreen(bool fullScreen) {
  if (!WindowData().window) return;
  SDL_SetWindowFullscreen(WindowData().window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  Screen::fullScreen = fullScreen;
  UpdateScreenSize();
  WindowData().repaint = true;
  WindowData().resizeSwaps = kResizeSwaps;
}

void Window::PumpEvents() {
  WindowState& s = WindowData();
  if (!s.window) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (s.observer) s.observer(&e);
    switch (e.type) {
      case SDL_QUIT: Application::Quit(); break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED: Application::NotifyFocus(true); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: Application::NotifyFocus(false); break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateScreenSize();
            s.repaint = true;
            s.resizeSwaps = kResizeSwaps;
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED: s.repaint = true; break;
          case SDL_WINDOWEVENT_CLOSE:
            if (s.closeHandler) s.closeHandler();
            else Application::Quit();
            break;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) Input::PushPointer(PointerEvent::Type::Down, ToScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) Input::PushPointer(PointerEvent::Type::Up, ToScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION: Input::PushPointer(PointerEvent::Type::Move, ToScreen(e.motion.x, e.motion.y)); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Paste (Ctrl+V, Shift+Insert) arrives as typed text, so an input field takes it.
        const SDL_Keymod mod = static_cast<SDL_Keymod>(e.key.keysym.mod);
        if (e.type == SDL_KEYDOWN && ((e.key.keysym.sym == SDLK_v && (mod & KMOD_CTRL)) ||
                                      (e.key.keysym.sym == SDLK_INSERT && (mod & KMOD_SHIFT)))) {
          if (char* clip = SDL_GetClipboardText()) {
            Input::PushText(clip);
            SDL_free(clip);
          }
          break;
        }
        if (e.key.repeat) break;
        KeyCode k = MapKey(e.key.keysym.sym);
        if (k == KeyCode::None) break;
        bool down = e.type == SDL_KEYDOWN;
        if (k == KeyCode::F11 && down) SetFullScreen(!Screen::fullScreen);
        Input::PushKey(k, down);
        break;
      }
      case SDL_TEXTINPUT: Input::PushText(e.text.text); break;
      default: break;
    }
  }
  // The window system may resize the window without telling (full screen on a desktop
  // without a window manager): the frame follows the drawable's own size.
  int w = 0, h = 0;
  if (s.partialPresents && GlxCopy::DrawableSize(w, h) && (w != Screen::width || h != Screen::height)) {
    Screen::width = w;
    Screen::height = h;
    s.repaint = true;
    s.resizeSwaps = kResizeSwaps;
  }
}

void Window::Present(const PixelRect& part) {
  WindowState& s = WindowData();
  if (!s.window || s.offscreen) return;
  // A copy shows the back buffer as the driver sized it: only a swap makes it take the
  // window's new size, so the pictures after a resize are swapped in whole. The window
  // system may have resized the window before its event arrived (full screen does): a copy
  // is made only while the window still has the size the frame was drawn at.
  bool copy = s.partialPresents && s.resizeSwaps == 0;
  if (copy) {
    int w = 0, h = 0;
    if (!GlxCopy::DrawableSize(w, h) || w != Screen::width || h != Screen::height) {
      copy = false;
      s.resizeSwaps = kResizeSwaps;
    }
  }
  if (copy) GlxCopy::CopyRect(part.x0, part.y0, part.Width(), part.Height());
  else SDL_GL_SwapWindow(s.window);
  s.repaint = false;
  if (s.resizeSwaps > 0) --s.resizeSwaps;
}

bool Window::KeepsBackBuffer() { return WindowData().partialPresents; }
bool Window::NeedsRepaint() { return WindowData().repaint || WindowData().resizeSwaps > 0; }

}  // namespace engine
