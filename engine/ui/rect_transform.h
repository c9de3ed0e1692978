#pragma once
// A transform with a rectangle: anchors in the parent's rectangle, a pivot, a position
// of the pivot relative to the anchors and a size delta. UI world space is screen pixels
// (origin bottom-left, y up): a root canvas scales and places itself so that its units
// times its scale factor are pixels.
#include "engine/core/math.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"

namespace engine {

class GameObject;

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  RectTransform() { isRect_ = true; }

  const Vector2& anchorMin() const { return anchorMin_; }
  const Vector2& anchorMax() const { return anchorMax_; }
  const Vector2& pivot() const { return pivot_; }
  const Vector2& anchoredPosition() const { return anchoredPosition_; }
  const Vector2& sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(const Vector2& v);
  void SetAnchorMax(const Vector2& v);
  void SetAnchors(const Vector2& min, const Vector2& max);
  void SetPivot(const Vector2& v);
  void SetAnchoredPosition(const Vector2& v);
  void SetSizeDelta(const Vector2& v);

  // Edges relative to the anchors: lower-left and upper-right.
  Vector2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
  Vector2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vector2(1.f) - pivot_); }
  void SetOffsetMin(const Vector2& v);
  void SetOffsetMax(const Vector2& v);
  // Sets the size along one axis whatever the anchors are.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Fills the parent: anchors 0..1, no offsets.
  void Stretch();

  // The rectangle in local units, relative to the pivot.
  const Rect& rect() const;
  // World corners (bottom-left, top-left, top-right, bottom-right); world units are pixels.
  void GetWorldCorners(Vector3 out[4]) const;
  // The pixel bounds of the world corners.
  Rect ScreenRect() const;
  // Whether a screen point lies inside the (possibly rotated) rectangle.
  bool ContainsScreenPoint(const Vector2& screen) const;
  // A screen point in this rectangle's local units (relative to the pivot).
  Vector2 ScreenToLocalPoint(const Vector2& screen) const;

  // Brings the local position and rectangle up to date with the parent (normally automatic).
  void Recalculate();

 protected:
  void OnPoseChanged() override;

 private:
  Vector2 AnchorReference() const;
  void Validate() const;
  Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{0, 0}, sizeDelta_{100, 100};
  Rect rect_{-50, -50, 100, 100};
  const Transform* lastParent_ = nullptr;
  Vector3 lastLocal_{0, 0, 0};
  bool syncing_ = false;
  bool synced_ = false;
};

// The transform as a RectTransform, or nullptr when it is a plain one (or null).
inline RectTransform* AsRectTransform(Transform* t) {
  return t && t->isRectTransform() ? static_cast<RectTransform*>(t) : nullptr;
}
inline const RectTransform* AsRectTransform(const Transform* t) {
  return t && t->isRectTransform() ? static_cast<const RectTransform*>(t) : nullptr;
}

// The RectTransform of a UI object (one made by CreateUiObject or given one).
RectTransform* RectTransformOf(GameObject* go);
// Gives an object a RectTransform if it has a plain one; answers it.
RectTransform* EnsureRectTransform(GameObject* go);
// Creates a UI object (with a RectTransform) under `parent`.
GameObject* CreateUiObject(const std::string& name, Transform* parent = nullptr);

}  // namespace engine
