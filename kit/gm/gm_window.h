#pragma once
// Draws the debug panel's windows with Dear ImGui: the "DEBUGGER" window (shrunk to its
// FPS button, or expanded with its tabs) and the frame-statistics monitor. Enabled by
// GMManager only while one of them shows, so the GUI pass is idle otherwise.
#include "engine/core/component.h"
#include "engine/platform/system_info.h"

class GMManager;

class GMWindow : public engine::MonoBehaviour {
 public:
  void OnGUI() override;
  // Drawing units to pixels: the panel is laid out for a 720-pixel-high screen at 0.7 and
  // grows with the screen, never below 1 (smaller text would not read).
  static float Scale();

 private:
  void DrawShrunk(GMManager& gm, float scale);
  void DrawExpanded(GMManager& gm, float scale);
  void DrawInstruct(GMManager& gm, float scale);
  void DrawConsole(GMManager& gm, float scale);
  void DrawSystem();
  void DrawScreen(float scale);
  void DrawQuality(float scale);
  void DrawEnvironment(float scale);
  static void DrawMonitor(float scale);

  bool placed_ = false;
  bool styled_ = false;
  bool systemRead_ = false;
  engine::SystemInfo system_;
};
