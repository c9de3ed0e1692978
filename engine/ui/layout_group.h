#pragma once
// Layout groups place their active children. They lay out only while enabled: disabling
// a group freezes the children where it last put them.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public MonoBehaviour {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children now (the UI's layout pass calls it for every enabled group).
  virtual void SetLayout() = 0;
  RectTransform* rectTransform() const;

 protected:
  void Internal_SetLive(bool live) override;
  // Active children with a RectTransform, in order.
  int CollectChildren();
  // Puts a child's top-left corner at (x, down from the top) with size (w, h).
  static void Place(RectTransform* child, float x, float yDown, float w, float h);
  std::vector<RectTransform*> children_;
};

// Children in one row, each keeping its own size.
class HorizontalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.f;
  // Also size the children: width to fill the row evenly, height to the padded height.
  bool childControlWidth = false;
  bool childControlHeight = false;
  void SetLayout() override;
};

// Children in cells of one size, row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  void SetLayout() override;
};

}  // namespace engine
