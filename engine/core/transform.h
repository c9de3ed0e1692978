#pragma once
// Position, rotation and scale of an object, and its place in the hierarchy.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  // Local pose, relative to the parent.
  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  Vector3 localEulerAngles() const { return Quat::ToEuler(localRotation_); }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quat::Euler(e)); }

  // World pose.
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const { return Quat::ToEuler(rotation()); }
  Vector3 lossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetEulerAngles(const Vector3& e) { SetRotation(Quat::Euler(e)); }

  Vector3 forward() const { return rotation() * Vec3::forward; }
  Vector3 right() const { return rotation() * Vec3::right; }
  Vector3 up() const { return rotation() * Vec3::up; }
  void SetForward(const Vector3& f) { SetRotation(Quat::LookRotation(f)); }

  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
  Matrix4x4 localToWorldMatrix() const;

  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vec3::up);
  void Translate(const Vector3& delta, bool relativeToSelf = true);
  void Rotate(const Vector3& eulerDegrees, bool relativeToSelf = true);

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // With worldPositionStays the world pose is kept; otherwise the local pose is.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // Room for `count` children, so parenting that many later allocates nothing (an object
  // that takes a pooled effect during play).
  void ReserveChildren(int count) { children_.reserve(static_cast<std::size_t>(count > 0 ? count : 0)); }
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  Transform* root() const;
  bool IsChildOf(const Transform* other) const;
  // A direct child's name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  const std::vector<Transform*>& children() const { return children_; }

  // Bumped on every change of this or any ancestor's pose: cheap "has it moved" checks.
  unsigned long long poseVersion() const;

  // Whether this is the UI's rect transform (set by that class), answered without a cast.
  bool isRectTransform() const { return isRect_; }

 protected:
  virtual void OnPoseChanged() {}
  bool isRect_ = false;

 private:
  friend class GameObject;
  void Touch();
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  unsigned long long version_ = 0;
};

}  // namespace engine
