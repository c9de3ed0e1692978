/*
 * Keeps a tree of local poses and derives world poses on demand by walking up the parents, so
 * moving a node needs no update of its descendants' stored values. World setters convert into the
 * parent's space and end in the local setters, which stamp a version and then call OnPoseChanged.
 * Changes to the tree's shape also bump the tree generation.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/tree_generation.h"

namespace engine {

namespace {
// Shared by all transforms, so a newer change carries a higher number than any earlier one,
// whichever node it hit.
unsigned long long gPoseClock = 0;
}

Transform::~Transform() = default;

void Transform::Touch() { version_ = ++gPoseClock; }

// The newest stamp on the way to the root: with 5 here and 7 on the parent the answer is 7, so a
// cached world pose can be checked without the parent marking its children.
unsigned long long Transform::poseVersion() const {
  unsigned long long v = version_;
  for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->version_);
  return v;
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  Touch();
  OnPoseChanged();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = glm::normalize(q);
  Touch();
  OnPoseChanged();
}
void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  Touch();
  OnPoseChanged();
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

Quaternion Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

// Multiplied axis by axis with rotations ignored, so under a rotated, unevenly scaled parent it
// only approximates the true world scale.
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(const Vector3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  Vector3 local = localRotation_ * (localScale_ * p) + localPosition_;
  return parent_ ? parent_->TransformPoint(local) : local;
}

// Undoes the outermost ancestor first, then position, rotation and scale, the reverse of
// TransformPoint. With position 1 and scale 2 on x, 5 becomes (5 - 1) / 2 = 2. An axis scaled to 0
// cannot be inverted and answers 0.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  Vector3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
  auto safeDiv = [](float a, float b) { return b == 0.f ? 0.f : a / b; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 m = glm::translate(Matrix4x4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                glm::scale(Matrix4x4(1.f), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * m : m;
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  Vector3 d = worldPoint - position();
  // A target at the transform's own position gives no direction, so the rotation stays as it is.
  if (glm::length(d) < 1e-6f) return;
  SetRotation(Quat::LookRotation(d, worldUp));
}

void Transform::Translate(const Vector3& delta, bool relativeToSelf) {
  SetPosition(position() + (relativeToSelf ? rotation() * delta : delta));
}

void Transform::Rotate(const Vector3& e, bool relativeToSelf) {
  Quaternion q = Quat::Euler(e);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (relativeToSelf) {
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent == this || (newParent && newParent->IsChildOf(this))) return;  // no cycles
  // The world pose is read while the old parent is still linked, since these getters walk through
  // it.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  TreeGeneration::Bump();
  if (worldPositionStays) {
    // Fields are written directly rather than through the setters, so the whole move gives one
    // version stamp and one OnPoseChanged.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * wr) : wr;
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1.f);
    // World scale 6 under a parent scale of 2 becomes local 3; under a parent scale of 0 the world
    // value is kept as the local one.
    auto safeDiv = [](float a, float b) { return b == 0.f ? a : a / b; };
    localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
  }
  Touch();
  gameObject()->Internal_ParentChanged();
  OnPoseChanged();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& c = parent_->children_;
  std::erase(c, this);
  // Clamped after removal, so the index counts positions among the other siblings: moving A to 2
  // in A, B, C inserts it at the end of B, C.
  index = std::clamp(index, 0, static_cast<int>(c.size()));
  c.insert(c.begin() + index, this);
  TreeGeneration::Bump();
  Touch();
}

// Any index past the end is clamped to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

// An empty path answers this transform. Each step takes the first child of that name and never
// backtracks: if two children are called "a", "a/b" looks for "b" only under the first.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_) {
      if (c->gameObject()->name == head) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
    // Without this stop npos + 1 would wrap to 0, remove nothing, and search for the last name
    // again below the match.
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

}  // namespace engine
