#include "engine/render/imgui_pass.h"

#include <SDL2/SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/graphics.h"
#include "engine/render/window.h"

namespace engine {

namespace {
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
};
PassState& P() {
  static PassState s;
  return s;
}

void EnsureContext() {
  if (ImGui::GetCurrentContext()) return;
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // window layout is not worth a file in the working folder
  io.LogFilename = nullptr;
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
}

void AttachBackends() {
  PassState& s = P();
  if (!s.sdlBackend && Window::IsOpen() && !Window::IsOffscreen()) {
    ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(Window::NativeWindow()), Window::NativeGlContext());
    s.sdlBackend = true;
    Window::SetEventObserver([](const void* e) {
      auto* ev = static_cast<const SDL_Event*>(e);
      ImGui_ImplSDL2_ProcessEvent(ev);
      if (ev->type == SDL_MOUSEMOTION) {
        // Under Xvfb the backend's global-mouse read freezes while a button is held;
        // the last motion event is what the pointer really did.
        P().motionSeen = true;
        P().motionX = static_cast<float>(ev->motion.x);
        P().motionY = static_cast<float>(ev->motion.y);
      }
    });
  }
  if (!s.glBackend && !s.glFailed && Graphics::IsReady()) {
    if (ImGui_ImplOpenGL3_Init("#version 330 core")) {
      s.glBackend = true;
    } else {
      s.glFailed = true;
      Debug::LogError("ImGuiPass: the OpenGL backend did not start; the GUI is built but not drawn");
    }
  }
}

void RunPass() {
  PassState& s = P();
  EnsureContext();
  AttachBackends();
  ImGuiIO& io = ImGui::GetIO();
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
  if (P().hook) return;
  EnsureContext();
  P().hook = Engine::AddHook(FramePhase::Gui, [] { RunPass(); });
}

void ImGuiPass::Uninstall() {
  if (!P().hook) return;
  Engine::RemoveHook(P().hook);
  P().hook = 0;
}

bool ImGuiPass::IsInstalled() { return P().hook != 0; }

void ImGuiPass::InjectMouse(float x, float y, bool down) {
  PassState& s = P();
  s.injected = true;
  s.mouseX = x;
  s.mouseY = y;
  s.mouseDown = down;
}

void ImGuiPass::ClearInjectedMouse() {
  PassState& s = P();
  s.injected = false;
  s.mouseDown = false;
  s.mouseX = s.mouseY = -FLT_MAX;
  if (ImGui::GetCurrentContext()) {
    ImGui::GetIO().MouseDown[0] = false;
    ImGui::GetIO().MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
  }
}

void ImGuiPass::Draw() {
  PassState& s = P();
  if (!s.frameReady || !Graphics::IsReady()) return;
  AttachBackends();
  if (!s.glBackend) return;
  ImDrawData* data = ImGui::GetDrawData();
  if (!data || data->CmdListsCount == 0) return;
  Graphics::BindFrameTarget();
  ImGui_ImplOpenGL3_RenderDrawData(data);
}

void ImGuiPass::ReleaseGl() {
  PassState& s = P();
  if (s.glBackend) ImGui_ImplOpenGL3_Shutdown();
  s.glBackend = false;
  s.glFailed = false;
  if (s.sdlBackend) {
    Window::SetEventObserver(nullptr);
    ImGui_ImplSDL2_Shutdown();
  }
  s.sdlBackend = false;
}

bool ImGuiPass::WantCaptureMouse() { return ImGui::GetCurrentContext() && ImGui::GetIO().WantCaptureMouse; }

}  // namespace engine
