#pragma once
// The engine's immediate-mode GUI pass (Dear ImGui). Once installed, every frame's Gui
// phase in which some live behaviour has an OnGUI starts an ImGui frame, runs those
// OnGUIs, and ends the frame; the result is drawn when a GL context exists. With no such
// behaviour the pass does nothing at all, and its font atlas is built only before the
// first frame that needs it. Headless runs build the frame all the same (nothing drawn),
// fed by injected mouse input, so GUI logic is testable without a window.
#include <string_view>

namespace engine {

class ImGuiPass {
 public:
  static void Install();  // idempotent
  static void Uninstall();
  static bool IsInstalled();

  // Characters GUI labels need beyond the font's common Chinese set (rarer ideographs);
  // the font atlas is rebuilt before the next GUI frame when any of them is new.
  static void AddGlyphs(std::string_view utf8);

  // Mouse state for the next frames, in ImGui's coordinates: pixels, origin top-left.
  // Once injected it replaces the window's mouse until ClearInjectedMouse.
  static void InjectMouse(float x, float y, bool down);
  static void ClearInjectedMouse();

  // Draws the last finished GUI frame into the frame target (nothing without GL).
  static void Draw();
  // Windowed runs draw right after building each frame; screenshots draw on demand.
  static inline bool drawEachFrame = false;
  // Frees the GL objects of the pass (the renderer calls this before the context goes).
  static void ReleaseGl();

  // True while the pointer is over a GUI window (the game may ignore such presses).
  static bool WantCaptureMouse();
};

}  // namespace engine
