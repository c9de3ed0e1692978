#include "engine/platform/window.h"

#include <SDL2/SDL.h>
#include <emscripten.h>

#include <deque>
#include <emscripten/html5.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/platform/sdl/sdl_keys.h"
#include "engine/platform/gl.h"

// The browser's window: SDL2 on the page's canvas (#canvas) with a WebGL 2 context
// (OpenGL ES 3.0). The canvas fills the page and holds device pixels; one finger is the
// mouse (SDL turns touches into mouse events), and Escape or the browser's back gesture
// (the page calls unpark_back) is the back key. While a text field is edited the page's
// own text element has the focus, so that a phone opens its keyboard; the page hands what
// is typed there to the game (unpark_text, unpark_key).
namespace engine {
namespace {
struct WindowState {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool repaint = true;
  // Keys the page pressed (the back gesture, the text element's Backspace and Return), one
  // a frame: each is released the frame after its press.
  std::deque<KeyCode> pageKeys;
  KeyCode pageKeyDown = KeyCode::None;
  bool textEntry = false;  // the page's text element has the focus
  int cssWidth = 0, cssHeight = 0;
  std::function<void(const void*)> observer;
};
WindowState& WindowData() {
  static WindowState s;
  return s;
}


// The page's size in CSS pixels, and the canvas's drawing buffer in device pixels.
void FitCanvas() {
  WindowState& s = WindowData();
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size("#canvas", &cssW, &cssH);
  const double ratio = emscripten_get_device_pixel_ratio();
  const int w = static_cast<int>(cssW * ratio + 0.5), h = static_cast<int>(cssH * ratio + 0.5);
  s.cssWidth = static_cast<int>(cssW + 0.5);
  s.cssHeight = static_cast<int>(cssH + 0.5);
  if (w <= 0 || h <= 0) return;
  if (w != Screen::width || h != Screen::height) {
    emscripten_set_canvas_element_size("#canvas", w, h);
    Screen::width = w;
    Screen::height = h;
    s.repaint = true;
  }
}

// SDL gives the mouse (and the finger it turns into the mouse) in its window's units from
// the top left: the size the window was made with, stretched over the canvas's CSS box
// whatever the device pixel ratio. The engine's are device pixels from the bottom left.
Vector2 ToScreen(int x, int y) {
  const WindowState& s = WindowData();
  int w = 0, h = 0;
  if (s.window) SDL_GetWindowSize(s.window, &w, &h);
  const float sx = w > 0 ? static_cast<float>(Screen::width) / static_cast<float>(w) : 1.f;
  const float sy = h > 0 ? static_cast<float>(Screen::height) / static_cast<float>(h) : 1.f;
  return {static_cast<float>(x) * sx, static_cast<float>(Screen::height) - static_cast<float>(y) * sy};
}
}  // namespace

bool Window::DisplayAvailable() { return true; }
bool Window::GlDisabledByEnvironment() { return false; }

bool Window::Open(const WindowOptions& o, std::string& error) {
  WindowState& s = WindowData();
  if (s.window) Close();
  // Keys the page needs (reload, the address bar) stay with the browser.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = Str("cannot start SDL video: ", SDL_GetError());
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  s.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, o.width, o.height,
                              SDL_WINDOW_OPENGL);
  if (!s.window) {
    error = Str("cannot create the page's window: ", SDL_GetError());
    Close();
    return false;
  }
  s.context = SDL_GL_CreateContext(s.window);
  if (!s.context) {
    error = Str("cannot create a WebGL 2 context: ", SDL_GetError());
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(s.window, s.context);
  // SDL sized the canvas in CSS pixels; the page's style keeps it filling the screen.
  EM_ASM({
    var c = document.getElementById("canvas");
    c.style.width = "";
    c.style.height = "";
  });
  Screen::width = Screen::height = 0;
  FitCanvas();
  s.repaint = true;
  Debug::Log(Str("Window: ", reinterpret_cast<const char*>(glGetString(GL_VERSION)), " on ",
                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)), ", ", Screen::width, "x", Screen::height,
                 " device pixels"));
  return true;
}

void Window::Close() {
  WindowState& s = WindowData();
  if (s.context) SDL_GL_DeleteContext(s.context);
  if (s.window) SDL_DestroyWindow(s.window);
  if (s.window || s.context) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  s.context = nullptr;
  s.window = nullptr;
}

bool Window::IsOpen() { return WindowData().window != nullptr; }
bool Window::IsOffscreen() { return false; }
bool Window::IsVisible() { return EM_ASM_INT({ return document.hidden ? 0 : 1; }) != 0; }
void* Window::NativeWindow() { return WindowData().window; }
void* Window::NativeGlContext() { return WindowData().context; }
void Window::SetEventObserver(std::function<void(const void*)> observer) { WindowData().observer = std::move(observer); }
// A page has no close button.
void Window::SetCloseHandler(std::function<void()>) {}
void Window::SetFullScreen(bool fullScreen) { Screen::fullScreen = fullScreen; }

void Window::PumpEvents() {
  WindowState& s = WindowData();
  if (!s.window) return;
  FitCanvas();
  if (s.pageKeyDown != KeyCode::None) {
    Input::PushKey(s.pageKeyDown, false);
    s.pageKeyDown = KeyCode::None;
  } else if (!s.pageKeys.empty()) {
    s.pageKeyDown = s.pageKeys.front();
    s.pageKeys.pop_front();
    Input::PushKey(s.pageKeyDown, true);
  }
  if (const bool wanted = Input::TextEntryClaimed(); wanted != s.textEntry) {
    s.textEntry = wanted;
    EM_ASM({ if (Module.unparkKeyboard) Module.unparkKeyboard($0); }, wanted ? 1 : 0);
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (s.observer) s.observer(&e);
    switch (e.type) {
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::NotifyFocus(true);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::NotifyFocus(false);
        else s.repaint = true;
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
        if (e.key.repeat) break;
        const KeyCode k = sdl::MapKey(e.key.keysym.sym);
        if (k != KeyCode::None) Input::PushKey(k, e.type == SDL_KEYDOWN);
        break;
      }
      case SDL_TEXTINPUT: Input::PushText(e.text.text); break;
      default: break;
    }
  }
}

// The browser shows the drawing buffer when the frame callback returns.
void Window::Present(const PixelRect&) { WindowData().repaint = false; }
bool Window::KeepsBackBuffer() { return false; }
bool Window::NeedsRepaint() { return WindowData().repaint; }

}  // namespace engine

namespace {
// A page holds a handful of keys at most; a flood (a key held down) is cut off.
void PressPageKey(engine::KeyCode key) {
  auto& keys = engine::WindowData().pageKeys;
  if (keys.size() < 64) keys.push_back(key);
}
}  // namespace

// The page's back gesture (its history entry popped) is the back key.
extern "C" EMSCRIPTEN_KEEPALIVE void unpark_back() { PressPageKey(engine::KeyCode::Escape); }

// Text typed into the page's text element (UTF-8), and its editing keys: 0 Backspace,
// 1 Return, 2 Escape.
extern "C" EMSCRIPTEN_KEEPALIVE void unpark_text(const char* utf8) {
  if (utf8 && *utf8) engine::Input::PushText(utf8);
}
extern "C" EMSCRIPTEN_KEEPALIVE void unpark_key(int key) {
  static constexpr engine::KeyCode kKeys[] = {engine::KeyCode::Backspace, engine::KeyCode::Return, engine::KeyCode::Escape};
  if (key >= 0 && key < 3) PressPageKey(kKeys[key]);
}
