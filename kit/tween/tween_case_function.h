#pragma once
// Tweening one property of one target to a value. The start value is read from the target
// when the case is made; the case checks each tick that its target still exists.
// An accessor names the property: `Value Get(const Target&)` and `Set(Target&, Value)`.
#include <cmath>
#include <type_traits>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "kit/tween/tween_case.h"

namespace tween_detail {

// start + (end - start) * k, not clamped, so overshooting easings overshoot.
inline float LerpUnclamped(float a, float b, float k) { return a + (b - a) * k; }
inline engine::Vector2 LerpUnclamped(const engine::Vector2& a, const engine::Vector2& b, float k) { return a + (b - a) * k; }
inline engine::Vector3 LerpUnclamped(const engine::Vector3& a, const engine::Vector3& b, float k) { return a + (b - a) * k; }
inline engine::Vector4 LerpUnclamped(const engine::Vector4& a, const engine::Vector4& b, float k) { return a + (b - a) * k; }
inline engine::Quaternion LerpUnclamped(const engine::Quaternion& a, const engine::Quaternion& b, float k) {
  return glm::slerp(a, b, k);
}
inline engine::Color LerpUnclamped(const engine::Color& a, const engine::Color& b, float k) {
  return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}
inline int LerpUnclamped(int a, int b, float k) {
  return static_cast<int>(std::lround(static_cast<float>(a) + static_cast<float>(b - a) * k));
}

// A checked reference for engine objects; other targets (plain assets) are held as they are.
template <class T, class = void>
struct TargetHandle {
  T* target = nullptr;
  TargetHandle(T* t) : target(t) {}
  T* Get() const { return target; }
};
template <class T>
struct TargetHandle<T, std::enable_if_t<std::is_base_of_v<engine::Object, T>>> {
  engine::Ref<T> target;
  TargetHandle(T* t) : target(t) {}
  T* Get() const { return target.Get(); }
};

// A property reached through a getter and a setter member function.
template <class T, class V, auto Getter, auto Setter>
struct MemberAccess {
  using Target = T;
  using Value = V;
  V Get(const T& t) const { return (t.*Getter)(); }
  void Set(T& t, const V& v) const { (t.*Setter)(v); }
};

// One component of a vector property.
template <class Base, int Axis>
struct AxisAccess {
  using Target = typename Base::Target;
  using Value = float;
  Base base;
  float Get(const Target& t) const { return base.Get(t)[Axis]; }
  void Set(Target& t, float v) const {
    auto full = base.Get(t);
    full[Axis] = v;
    base.Set(t, full);
  }
};

}  // namespace tween_detail

template <class Target, class Value>
class TweenCaseFunction : public TweenCase {
 public:
  tween_detail::TargetHandle<Target> tweenObject;
  Value startValue{};
  Value resultValue{};

  TweenCaseFunction(Target* target, Value start, Value result)
      : tweenObject(target), startValue(std::move(start)), resultValue(std::move(result)) {
    if constexpr (requires { target->gameObject(); }) {
      if (target) parentObject = target->gameObject();
    }
  }
  bool Validate() override { return tweenObject.Get() != nullptr; }
};

template <class Access>
class TweenCaseProperty : public TweenCaseFunction<typename Access::Target, typename Access::Value> {
  using Base = TweenCaseFunction<typename Access::Target, typename Access::Value>;

 public:
  using Target = typename Access::Target;
  using Value = typename Access::Value;

  TweenCaseProperty(Target* target, Value result, Access access = {})
      : Base(target, target ? access.Get(*target) : Value{}, std::move(result)), access_(std::move(access)) {}

  void Invoke() override { Apply(this->Interpolate(this->state)); }
  // Sets the property to its value at eased progress k.
  void Apply(float k) {
    if (Target* t = this->tweenObject.Get()) access_.Set(*t, tween_detail::LerpUnclamped(this->startValue, this->resultValue, k));
  }
  void DefaultComplete() override {
    if (Target* t = this->tweenObject.Get()) access_.Set(*t, this->resultValue);
  }

 private:
  Access access_;
};

// Makes a case for the lists, then sets its length, time mode and list and starts it.
template <class Case, class... Args>
Case* StartTweenCase(TweenLists& lists, float time, bool unscaledTime, TweenType type, Args&&... args) {
  Case* c = TweenCase::Make<Case>(lists, std::forward<Args>(args)...);
  c->SetTime(time);
  c->SetUnscaledMode(unscaledTime);
  c->SetType(type);
  c->StartTween();
  return c;
}
