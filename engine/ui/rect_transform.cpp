/*
 * Keeps a local position and a pivot-relative rectangle in step with anchors, pivot, anchored
 * position and size delta. Setters change those inputs and call Recalculate, which writes the
 * local position and passes a changed rectangle on to the children. In the other direction,
 * OnPoseChanged turns a direct move of the transform back into an anchored position. Readers go
 * through rect(), which recalculates first if this was never done or the parent has changed.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

void RectTransform::SetAnchorMin(const Vector2& v) {
  if (v == anchorMin_) return;
  anchorMin_ = v;
  Recalculate();
}
void RectTransform::SetAnchorMax(const Vector2& v) {
  if (v == anchorMax_) return;
  anchorMax_ = v;
  Recalculate();
}
void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  Recalculate();
}
void RectTransform::SetPivot(const Vector2& v) {
  if (v == pivot_) return;
  pivot_ = v;
  Recalculate();
}
void RectTransform::SetAnchoredPosition(const Vector2& v) {
  // An equal value may be skipped only once synced_ is set; before that the local position has not
  // been derived from the defaults yet.
  if (v == anchoredPosition_ && synced_) return;
  anchoredPosition_ = v;
  Recalculate();
}
void RectTransform::SetSizeDelta(const Vector2& v) {
  if (v == sizeDelta_ && synced_) return;
  sizeDelta_ = v;
  Recalculate();
}

void RectTransform::SetOffsetMin(const Vector2& v) {
  // Moves the lower-left edges and keeps the upper-right ones. With size 100, pivot 0.5 and
  // position 0, going from -50 to -30 makes d 20, size 80 and position 10, so offsetMax stays 50.
  Vector2 d = v - offsetMin();
  sizeDelta_ -= d;
  anchoredPosition_ += d * (Vector2(1.f) - pivot_);
  Recalculate();
}
void RectTransform::SetOffsetMax(const Vector2& v) {
  Vector2 d = v - offsetMax();
  sizeDelta_ += d;
  anchoredPosition_ += d * pivot_;
  Recalculate();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = static_cast<int>(axis);
  const RectTransform* p = AsRectTransform(parent());
  float parentSize = 0.f;
  if (p) parentSize = i == 0 ? p->rect().width : p->rect().height;
  Vector2 sd = sizeDelta_;
  // Solves size = parent size * anchor span + size delta. For size 150 in a 400 wide parent with
  // anchors 0.25 to 0.75 the delta is -50.
  sd[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(sd);
}

void RectTransform::Stretch() {
  // The fields are written directly so that the children see one recalculation, not one for each
  // setter.
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  anchoredPosition_ = {0, 0};
  sizeDelta_ = {0, 0};
  Recalculate();
}

Vector2 RectTransform::AnchorReference() const {
  const RectTransform* p = AsRectTransform(parent());
  if (!p) return {0, 0};
  const Rect& pr = p->rect();
  Vector2 size{pr.width, pr.height};
  // The point between the anchors picked by the pivot, in the parent's own pivot-relative units.
  // In a 200 wide parent with a centred pivot, pr.x is -100, so anchors 0 to 1 and pivot 0.5 give
  // 0.
  return Vector2(pr.x, pr.y) + size * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::Recalculate() {
  const RectTransform* p = AsRectTransform(parent());
  Vector2 parentSize{0, 0};
  if (p) parentSize = {p->rect().width, p->rect().height};
  Vector2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
  Rect r{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  Vector2 local = AnchorReference() + anchoredPosition_;
  // Both marks must be set before the children run: they ask for this rect(), and Validate would
  // start another recalculation.
  lastParent_ = parent();
  synced_ = true;
  const Vector3& lp = localPosition();
  if (lp.x != local.x || lp.y != local.y) {
    // OnPoseChanged ignores changes while this is set, so this write is not mistaken for an
    // outside move.
    syncing_ = true;
    SetLocalPosition({local.x, local.y, lp.z});
    syncing_ = false;
  }
  lastLocal_ = localPosition();
  // A move alone ends here, because the children's local positions depend on this rectangle and
  // not on where it sits.
  if (r != rect_) {
    rect_ = r;
    // Children's positions and stretched sizes hang on this rectangle.
    for (Transform* c : children())
      if (auto* rc = AsRectTransform(c)) rc->Recalculate();
  }
}

// Checks only for a first use or another parent. A parent's new size is not noticed here; it
// arrives through the parent's Recalculate.
void RectTransform::Validate() const {
  // A replaced transform, or a parent swapped under us, is picked up on first use.
  if (!synced_ || lastParent_ != parent()) const_cast<RectTransform*>(this)->Recalculate();
}

void RectTransform::OnPoseChanged() {
  if (syncing_) return;
  bool parentChanged = lastParent_ != parent();
  bool localChanged = localPosition() != lastLocal_;
  if (parentChanged && !localChanged) {
    // Re-parented keeping the local pose: keep the anchored position too.
    Recalculate();
    return;
  }
  if (localChanged) {
    // Someone moved the transform directly (a tween, SetPosition): follow it.
    lastParent_ = parent();
    Vector2 local{localPosition().x, localPosition().y};
    // Recalculate's sum solved for the anchored position, so the next recalculation gives the same
    // local position.
    anchoredPosition_ = local - AnchorReference();
    lastLocal_ = localPosition();
    if (parentChanged) Recalculate();
  }
}

const Rect& RectTransform::rect() const {
  Validate();
  return rect_;
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  const Rect& r = rect();
  Matrix4x4 m = localToWorldMatrix();
  const Vector2 local[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
  for (int i = 0; i < 4; ++i) out[i] = Vector3(m * Vector4(local[i].x, local[i].y, 0.f, 1.f));
}

Rect RectTransform::ScreenRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  // Takes extremes over the four corners because rotation can put any of them outermost: a 100 by
  // 100 square turned 45 degrees has bounds about 141 wide.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(const Vector2& p) const {
  if (rect().width <= 0.f || rect().height <= 0.f) return false;
  Vector3 c[4];
  GetWorldCorners(c);
  // Inside a convex quad: the same side of every edge (either winding, for mirrored scales).
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    Vector2 a{c[i].x, c[i].y}, b{c[(i + 1) % 4].x, c[(i + 1) % 4].y};
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
    // The point is on this edge's line, which decides nothing. Border points therefore count as
    // inside, while points further along the line fail at another edge.
    if (s == 0) continue;
    if (sign == 0) sign = s;
    else if (s != sign) return false;
  }
  // On no side of any edge: the rectangle is scaled down to a point and holds nothing.
  return sign != 0;
}

Vector2 RectTransform::ScreenToLocalPoint(const Vector2& screen) const {
  Vector3 local = InverseTransformPoint({screen.x, screen.y, position().z});
  return {local.x, local.y};
}

// The cast is unchecked: the object must exist and already have a RectTransform. Use
// AsRectTransform or EnsureRectTransform otherwise.
RectTransform* RectTransformOf(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

RectTransform* EnsureRectTransform(GameObject* go) {
  if (!go) return nullptr;
  if (auto* rt = AsRectTransform(go->transform())) return rt;
  auto* rt = go->AddComponent<RectTransform>();
  // Places the new transform at once instead of waiting for the first rect() call.
  rt->Recalculate();
  return rt;
}

GameObject* CreateUiObject(const std::string& name, Transform* parent) {
  GameObject* go = GameObject::Create(name, parent);
  EnsureRectTransform(go);
  return go;
}

}  // namespace engine
