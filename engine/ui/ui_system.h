#pragma once
// The canvas machinery behind the components: the live canvases and layout groups, the
// per-frame layout pass, the ordered list of drawable elements (which is also the order
// pointer rays are tested in, topmost last) and the UI draw list.
#include <vector>

#include "engine/render/ui_draw_list.h"
#include "engine/ui/canvas_group.h"

namespace engine {

class Canvas;
class Graphic;
class LayoutGroup;
class SafeArea;

struct UiElement {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;  // the canvas that sorts it
  float alpha = 1.f;
  bool blocksRaycasts = true;
};

class UiSystem {
 public:
  // Registers the frame hooks, the draw source and the UI's animation bindings once;
  // canvases, layout groups and safe areas call it when created.
  static void Install();

  // Scalers, root canvas rectangles (screen size changes), safe-area panels and enabled
  // layout groups.
  static void UpdateLayout();
  // Every drawn element in drawing order (layout first).
  static const std::vector<UiElement>& Gather();
  static const std::vector<UiElement>& Elements();
  // Fills the list from every enabled canvas, in drawing order.
  static void BuildDrawList(UiDrawList& list);
  // The topmost graphic under a screen point that takes rays, or nullptr.
  static Graphic* Raycast(const Vector2& screen);

  static void Internal_AddCanvas(Canvas* c);
  static void Internal_RemoveCanvas(Canvas* c);
  static void Internal_AddLayoutGroup(LayoutGroup* g);
  static void Internal_RemoveLayoutGroup(LayoutGroup* g);
  static void Internal_AddSafeArea(SafeArea* a);
  static void Internal_RemoveSafeArea(SafeArea* a);
};

}  // namespace engine
