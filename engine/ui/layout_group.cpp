/*
 * Turns the active children of a UI object into a row or a grid by writing their anchors, sizes
 * and positions. A group joins the UI system's list when it goes live and leaves it when it stops.
 * Both SetLayout versions refill children_ first, so the list is scratch for one pass, then
 * measure the padded inner area and hand each child to Place.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

RectTransform* LayoutGroup::rectTransform() const { return EnsureRectTransform(gameObject()); }

void LayoutGroup::Internal_SetLive(bool live) {
  MonoBehaviour::Internal_SetLive(live);
  if (live) {
    UiSystem::Install();
    UiSystem::Internal_AddLayoutGroup(this);
  } else {
    UiSystem::Internal_RemoveLayoutGroup(this);
  }
}

int LayoutGroup::CollectChildren() {
  children_.clear();
  for (Transform* c : transform()->children())
    if (c->gameObject()->activeSelf())
      if (auto* rt = AsRectTransform(c)) children_.push_back(rt);
  return static_cast<int>(children_.size());
}

void LayoutGroup::Place(RectTransform* child, float x, float yDown, float w, float h) {
  // Both anchors sit on the parent's upper-left corner, so the size delta is the size itself. The
  // position is that of the pivot: a 100 by 40 child with a centred pivot, placed at x 10 and 20
  // down, gets (60, -40).
  child->SetAnchors({0, 1}, {0, 1});
  child->SetSizeDelta({w, h});
  const Vector2& p = child->pivot();
  child->SetAnchoredPosition({x + p.x * w, -yDown - (1.f - p.y) * h});
}

void HorizontalLayoutGroup::SetLayout() {
  int n = CollectChildren();
  if (n == 0) return;
  const Rect& r = rectTransform()->rect();
  float innerW = r.width - padding.left - padding.right;
  float innerH = r.height - padding.top - padding.bottom;
  // The gaps come off before the division: 320 inner width, spacing 10 and 3 children give 100
  // each.
  float evenW = (innerW - spacing * (n - 1)) / n;
  float total = 0.f;
  for (RectTransform* c : children_) total += childControlWidth ? evenW : c->rect().width;
  total += spacing * (n - 1);
  float x = padding.left + (innerW - total) * AnchorX(childAlignment);
  for (RectTransform* c : children_) {
    float w = childControlWidth ? evenW : c->rect().width;
    float h = childControlHeight ? innerH : c->rect().height;
    // AnchorY is 1 at the top while y counts downwards here, hence the flip.
    float y = padding.top + (innerH - h) * (1.f - AnchorY(childAlignment));
    Place(c, x, y, w, h);
    x += w + spacing;
  }
}

void GridLayoutGroup::SetLayout() {
  int n = CollectChildren();
  if (n == 0) return;
  const Rect& r = rectTransform()->rect();
  float innerW = r.width - padding.left - padding.right;
  float innerH = r.height - padding.top - padding.bottom;
  int cols;
  if (constraint == Constraint::FixedColumnCount) {
    cols = std::max(1, constraintCount);
  } else if (constraint == Constraint::FixedRowCount) {
    int rows = std::max(1, constraintCount);
    // Rounds up, so 7 children in 3 rows need 3 columns.
    cols = (n + rows - 1) / rows;
  } else {
    // A row has one gap fewer than cells, so one spacing is added before dividing: (320 + 10) /
    // 110 gives 3 columns. The small term keeps float rounding from losing a column that fits
    // exactly.
    cols = std::max(1, static_cast<int>(std::floor((innerW + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
  }
  // Columns without a child must not count in usedW, or alignment would be off.
  cols = std::min(cols, n);
  int rows = (n + cols - 1) / cols;
  float usedW = cols * cellSize.x + (cols - 1) * spacing.x;
  float usedH = rows * cellSize.y + (rows - 1) * spacing.y;
  float x0 = padding.left + (innerW - usedW) * AnchorX(childAlignment);
  float y0 = padding.top + (innerH - usedH) * (1.f - AnchorY(childAlignment));
  for (int i = 0; i < n; ++i) {
    int col = i % cols, row = i / cols;
    Place(children_[static_cast<size_t>(i)], x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y),
          cellSize.x, cellSize.y);
  }
}

}  // namespace engine
