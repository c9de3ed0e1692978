#include "engine/render/imgui_pass.h"

#include <SDL2/SDL.h>
#include <imgui.h>
#include <imgui_internal.h>  // ImTextCharFromUtf8
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/gl.h"
#include "engine/platform/system_font.h"
#include "engine/platform/window.h"
#include "engine/render/graphics.h"

namespace engine {

namespace {
constexpr float kGuiFontSize = 16.f;

struct PassState {
  int hook = 0;
  bool sdlBackend = false;
  bool glBackend = false;
  bool glFailed = false;
  bool injected = false;
  float mouseX = -FLT_MAX, mouseY = -FLT_MAX;
  bool mouseDown = false;
  bool motionSeen = false;
  float motionX = 0, motionY = 0;
  bool frameReady = false;
  ImFontGlyphRangesBuilder glyphs;
  ImVector<ImWchar> ranges;
  bool fontDirty = true;  // the atlas is built before the first GUI frame, not before
};
PassState& Pass() {
  static PassState s;
  return s;
}

// Builds the font atlas from the glyphs asked for so far. Without the font file ImGui's
// own font stays, Chinese showing as '?'.
void BuildFont() {
  PassState& s = Pass();
  ImGuiIO& io = ImGui::GetIO();
  const bool hadTexture = io.Fonts->TexID != ImTextureID{};
  io.Fonts->Clear();
  bool loaded = false;
  if (std::FILE* f = std::fopen(SystemFontPath(), "rb")) {
    std::fclose(f);
    s.ranges.clear();
    s.glyphs.BuildRanges(&s.ranges);  // the atlas reads the ranges until it is built
    ImFontConfig cfg;
    cfg.OversampleH = 1;  // CJK glyphs are dense; oversampling would only grow the atlas
    cfg.PixelSnapH = true;
    loaded = io.Fonts->AddFontFromFileTTF(SystemFontPath(), kGuiFontSize, &cfg, s.ranges.Data) != nullptr;
    if (!loaded) Debug::LogError(Str("ImGuiPass: cannot load the font \"", SystemFontPath(), "\"; Chinese shows as '?'"));
  } else {
    Debug::LogWarning(Str("ImGuiPass: no font file \"", SystemFontPath(), "\"; Chinese shows as '?'"));
  }
  if (!loaded) io.Fonts->AddFontDefault();
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  // A font texture already uploaded is replaced; otherwise the backend's first frame makes it.
  if (s.glBackend && hadTexture) {
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  }
  s.fontDirty = false;
}

void EnsureContext() {
  if (ImGui::GetCurrentContext()) return;
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // window layout is not worth a file in the working folder
  io.LogFilename = nullptr;
  // The debug panel's labels are Chinese and ImGui's own font is Latin only: the UI's
  // WenQuanYi Micro Hei with the common Simplified Chinese set (the full set would need a
  // texture of tens of megabytes), plus whatever AddGlyphs asked for.
  // The atlas itself (tens of milliseconds) waits for the first frame that shows a GUI.
  Pass().glyphs.AddRanges(io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
}

void AttachBackends() {
  PassState& s = Pass();
  if (!s.sdlBackend && Window::IsOpen() && !Window::IsOffscreen()) {
    ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(Window::NativeWindow()), Window::NativeGlContext());
    s.sdlBackend = true;
    Window::SetEventObserver([](const void* e) {
      auto* ev = static_cast<const SDL_Event*>(e);
      ImGui_ImplSDL2_ProcessEvent(ev);
      if (ev->type == SDL_MOUSEMOTION) {
        // Under Xvfb the backend's global-mouse read freezes while a button is held;
        // the last motion event is what the pointer really did.
        Pass().motionSeen = true;
        Pass().motionX = static_cast<float>(ev->motion.x);
        Pass().motionY = static_cast<float>(ev->motion.y);
      }
    });
  }
  if (!s.glBackend && !s.glFailed && Graphics::IsReady()) {
    if (ImGui_ImplOpenGL3_Init(GlslVersionLine(PlatformGlslDialect()))) {
      s.glBackend = true;
    } else {
      s.glFailed = true;
      Debug::LogError("ImGuiPass: the OpenGL backend did not start; the GUI is built but not drawn");
    }
  }
}

// No behaviour draws a GUI: no ImGui frame, nothing left to draw, no mouse captured.
void Idle() {
  PassState& s = Pass();
  s.frameReady = false;
  if (ImGui::GetCurrentContext()) ImGui::GetIO().WantCaptureMouse = false;
}

void RunPass() {
  PassState& s = Pass();
  if (!World::Get().HasGui()) {
    Idle();
    return;
  }
  EnsureContext();
  AttachBackends();
  ImGuiIO& io = ImGui::GetIO();
  if (s.fontDirty) BuildFont();  // never between NewFrame and Render: the atlas is in use
  if (s.glBackend) ImGui_ImplOpenGL3_NewFrame();
  if (s.sdlBackend) {
    ImGui_ImplSDL2_NewFrame();
    if (s.motionSeen && !s.injected) io.MousePos = ImVec2(s.motionX, s.motionY);
  } else {
    io.DisplaySize = ImVec2(static_cast<float>(std::max(Screen::width, 1)), static_cast<float>(std::max(Screen::height, 1)));
    io.DisplayFramebufferScale = ImVec2(1, 1);
  }
  // The engine's clock, so fixed-clock runs are deterministic.
  io.DeltaTime = std::max(Time::unscaledDeltaTime, 1e-4f);
  if (s.injected) {
    io.MousePos = ImVec2(s.mouseX, s.mouseY);
    io.MouseDown[0] = s.mouseDown;
  }
  ImGui::NewFrame();
  World::Get().RunGui();
  ImGui::Render();
  s.frameReady = true;
  if (ImGuiPass::drawEachFrame) ImGuiPass::Draw();
}
}  // namespace

void ImGuiPass::Install() {
  if (Pass().hook) return;
  EnsureContext();
  Pass().hook = Engine::AddHook(FramePhase::Gui, [] { RunPass(); });
}

void ImGuiPass::AddGlyphs(std::string_view utf8) {
  EnsureContext();
  PassState& s = Pass();
  const char* p = utf8.data();
  const char* end = p + utf8.size();
  while (p < end) {
    unsigned int c = 0;
    const int n = ImTextCharFromUtf8(&c, p, end);
    if (n <= 0) break;
    p += n;
    if (c == 0 || c > IM_UNICODE_CODEPOINT_MAX || s.glyphs.GetBit(c)) continue;
    s.glyphs.AddChar(static_cast<ImWchar>(c));
    s.fontDirty = true;
  }
}

void ImGuiPass::Uninstall() {
  if (!Pass().hook) return;
  Engine::RemoveHook(Pass().hook);
  Pass().hook = 0;
  // The last frame's draw lists point at what its behaviours drew with, which may go with
  // them: nothing is left to draw, and the pointer belongs to the game again.
  Idle();
}

bool ImGuiPass::IsInstalled() { return Pass().hook != 0; }

void ImGuiPass::InjectMouse(float x, float y, bool down) {
  PassState& s = Pass();
  s.injected = true;
  s.mouseX = x;
  s.mouseY = y;
  s.mouseDown = down;
}

void ImGuiPass::ClearInjectedMouse() {
  PassState& s = Pass();
  s.injected = false;
  s.mouseDown = false;
  s.mouseX = s.mouseY = -FLT_MAX;
  if (ImGui::GetCurrentContext()) {
    ImGui::GetIO().MouseDown[0] = false;
    ImGui::GetIO().MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
  }
}

void ImGuiPass::Draw() {
  PassState& s = Pass();
  if (!s.frameReady || !Graphics::IsReady()) return;
  AttachBackends();
  if (!s.glBackend) return;
  ImDrawData* data = ImGui::GetDrawData();
  if (!data || data->CmdListsCount == 0) return;
  Graphics::BindFrameTarget();
  ImGui_ImplOpenGL3_RenderDrawData(data);
}

void ImGuiPass::ReleaseGl() {
  PassState& s = Pass();
  if (s.glBackend) ImGui_ImplOpenGL3_Shutdown();
  s.glBackend = false;
  s.glFailed = false;
  if (s.sdlBackend) {
    Window::SetEventObserver(nullptr);
    ImGui_ImplSDL2_Shutdown();
  }
  s.sdlBackend = false;
  s.frameReady = false;
}

bool ImGuiPass::WantCaptureMouse() { return ImGui::GetCurrentContext() && ImGui::GetIO().WantCaptureMouse; }

}  // namespace engine
