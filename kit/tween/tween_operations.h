/*
 * Turns one creation call into a tween case started on a manager's lists. The functions generated
 * by the macros supply the default time mode and list and forward to TweenOperations, where the
 * routes meet in Start. Transform operations name a ready case, while UI and audio ones combine
 * TweenCaseProperty with an accessor. With TweenManager, asking for Lists() also brings the
 * manager up, so no setup call has to come first. A facility must expand its transform operations
 * before the common ones: the uniform P##Scale overload calls the Vector3 overload, which has to
 * be declared by then.
 */
#pragma once
// The creation operations shared by the game's tween facility and the kit's manager:
// each makes the case for its target, sets its length, time mode and list, and starts it
// on `Manager::Lists()`. The facilities expose them under their own names through the
// macros below.
#include <utility>
#include <vector>

#include "engine/core/transform.h"
#include "kit/tween/tween_cases_basic.h"
#include "kit/tween/tween_cases_transform.h"
#include "kit/tween/tween_cases_ui.h"

// Holds no state and asks Manager only for its static Lists(). Each facility therefore gets its
// own instantiation, and its tweens land in its own lists.
template <class Manager>
struct TweenOperations {
  // Case has to be spelled out by the caller, while Args are deduced. The pointer that comes back
  // is a plain one and does not count as a reference: code that keeps it for later needs a
  // TweenRef or TweenWeakRef, because the last counted release deletes the case.
  template <class Case, class... Args>
  static Case* Start(float time, bool unscaled, TweenType type, Args&&... args) {
    // Forwarding keeps rvalues as rvalues: the point vector of a path, moved in by the generated
    // function, reaches StartTweenCase without being copied on the way.
    return StartTweenCase<Case>(Manager::Lists(), time, unscaled, type, std::forward<Args>(args)...);
  }

  // Both step times are handed to the case besides their sum, since the sum alone would not tell
  // where the first step ends. Steps of 0.1 s and 0.3 s make a case of 0.4 s whose first quarter
  // belongs to `first`.
  static TweenCaseTransfomPushScale* PushScale(engine::Transform* t, engine::Vector3 first, engine::Vector3 second,
                                               float firstTime, float secondTime, Ease::Type firstEase,
                                               Ease::Type secondEase, bool unscaled, TweenType type) {
    // The case's length is both steps together.
    return Start<TweenCaseTransfomPushScale>(firstTime + secondTime, unscaled, type, t, first, second, firstTime,
                                             secondTime, firstEase, secondEase);
  }
  // Written out by hand because the case needs two values after its target, the point and the
  // mode, while UNPARK_TWEEN_CASE_OP passes exactly one.
  static TweenCaseTransfomLookAt2D* LookAt2D(engine::Transform* t, engine::Vector3 point, LookAtType lookAt,
                                             float time, bool unscaled, TweenType type) {
    // The order changes here: length, time mode and list go first for Start, and what follows is
    // passed to the case in this order.
    return Start<TweenCaseTransfomLookAt2D>(time, unscaled, type, t, point, lookAt);
  }
  // Only Access has to be named; T and V are deduced. The accessor tells the case which property
  // of the target to drive, so one case template serves sizes, colours, fades and volumes alike. V
  // follows the argument exactly, so the generated functions fix the value type first: a fade to a
  // literal 1 has become a float before it gets here, whereas a direct call with 1 would deduce
  // int.
  template <class Access, class T, class V>
  static TweenCaseProperty<Access>* Property(T* target, V value, float time, bool unscaled, TweenType type,
                                             Access access = {}) {
    // The accessor parameter is this function's own object and is not used again, so it is moved
    // on; one that carries state is not copied a second time.
    return Start<TweenCaseProperty<Access>>(time, unscaled, type, target, value, std::move(access));
  }
  // The factor applies to the size at the moment of the call, not to some original size. A rect of
  // 100 by 40 with factor 1.5 heads for 150 by 60. A second call made when it has reached 125 by
  // 50 would aim at 187.5 by 75, so repeated calls compound.
  template <class T>
  static auto* SizeScale(T* rect, float factor, float time, bool unscaled, TweenType type) {
    // The check covers only the read of the size. A null rect still goes on to Property, with a
    // zero size, and meets the same handling as a null target of the other property operations.
    const engine::Vector2 size = rect ? engine::Vector2(rect->sizeDelta()) * factor : engine::Vector2(0.f);
    // SizeAccess is the accessor of the plain size operation too, so from here on this is an
    // ordinary tween to an absolute size.
    return Property<tween_detail::SizeAccess<T>>(rect, size, time, unscaled, type);
  }
  // There is no target object: the caller supplies both ends and the action. What the action
  // captures by reference or pointer must therefore stay valid for as long as the tween can run.
  // Value is deduced from start and end only, because the action's type depends on it, so a lambda
  // can be converted to that type. Both ends must have the same type: 0.f with 1.f gives float,
  // but 0 with 1.f does not compile.
  template <class Value>
  static TweenCaseAction<Value>* Action(Value start, Value end, typename TweenCaseAction<Value>::Action action,
                                        float time, bool unscaled, TweenType type) {
    // All three are local copies by now, and moving them avoids copying a heavy Value or the
    // action's captures again.
    return Start<TweenCaseAction<Value>>(time, unscaled, type, std::move(start), std::move(end), std::move(action));
  }
};

// The operations both facilities offer, by the stem their names share:
// X(stem, case, value type) on a transform target.
#define UNPARK_TWEEN_TRANSFORM_OPS(X)                               \
  X(DORotate, TweenCaseTransfomRotateQuaternion, engine::Quaternion) \
  X(DOLocalRotate, TweenCaseTransfomLocalRotate, engine::Quaternion) \
  X(DOMove, TweenCaseTransfomPosition, engine::Vector3)             \
  X(DOMoveX, TweenCaseTransfomPositionX, float)                     \
  X(DOMoveY, TweenCaseTransfomPositionY, float)                     \
  X(DOMoveZ, TweenCaseTransfomPositionZ, float)                     \
  X(DOScale, TweenCaseTransfomScale, engine::Vector3)               \
  X(DOScaleX, TweenCaseTransfomScaleX, float)                       \
  X(DOScaleY, TweenCaseTransfomScaleY, float)                       \
  X(DOScaleZ, TweenCaseTransfomScaleZ, float)                       \
  X(DOLocalMove, TweenCaseTransfomLocalMove, engine::Vector3)       \
  X(DOLocalMoveX, TweenCaseTransfomLocalPositionX, float)           \
  X(DOLocalMoveY, TweenCaseTransfomLocalPositionY, float)           \
  X(DOLocalMoveZ, TweenCaseTransfomLocalPositionZ, float)           \
  X(DOLookAt, TweenCaseTransfomLookAt, engine::Vector3)

// One creation operation: Name(target, value, time, unscaledTime = false, type = Update).
#define UNPARK_TWEEN_CASE_OP(Name, Manager, Case, TargetType, ValueType)                           \
  inline Case* Name(TargetType* target, ValueType value, float time, bool unscaledTime = false,     \
                    TweenType type = TweenType::Update) {                                           \
    return TweenOperations<Manager>::template Start<Case>(time, unscaledTime, type, target, std::move(value)); \
  }

// A creation operation on any target type the accessor fits (UI, audio): the target's
// engine type only has to be complete where the operation is called.
#define UNPARK_TWEEN_ACCESS_OP(Name, Manager, Constraint, Access, ValueType)                         \
  template <Constraint T>                                                                             \
  auto* Name(T* target, ValueType value, float time, bool unscaledTime = false,                       \
             TweenType type = TweenType::Update) {                                                    \
    return TweenOperations<Manager>::template Property<Access<T>>(target, value, time, unscaledTime, type); \
  }

// The operations with their own shapes, named by the two prefixes of a facility:
// P = the prefix of most operations (KDO / MDO), then the four irregular names.
#define UNPARK_TWEEN_COMMON_OPS(Manager, P, RotateAngle, LocalRotateAngle, Path)                                  \
  UNPARK_TWEEN_CASE_OP(RotateAngle, Manager, TweenCaseTransfomRotateAngle, engine::Transform, engine::Vector3)    \
  UNPARK_TWEEN_CASE_OP(LocalRotateAngle, Manager, TweenCaseTransfomLocalRotateAngle, engine::Transform,          \
                       engine::Vector3)                                                                           \
  UNPARK_TWEEN_CASE_OP(Path, Manager, TweenCaseTransfomDoPath, engine::Transform, std::vector<engine::Vector3>)   \
  inline TweenCaseTransfomScale* P##Scale(engine::Transform* t, float scale, float time, bool unscaledTime = false, \
                                          TweenType type = TweenType::Update) {                                   \
    return P##Scale(t, engine::Vector3(scale), time, unscaledTime, type);                                         \
  }                                                                                                               \
  inline TweenCaseTransfomPushScale* P##PushScale(                                                                \
      engine::Transform* t, engine::Vector3 firstScale, engine::Vector3 secondScale, float firstTime,             \
      float secondTime, Ease::Type firstEase = Ease::Type::Linear, Ease::Type secondEase = Ease::Type::Linear,    \
      bool unscaledTime = false, TweenType type = TweenType::Update) {                                            \
    return TweenOperations<Manager>::PushScale(t, firstScale, secondScale, firstTime, secondTime, firstEase,      \
                                               secondEase, unscaledTime, type);                                   \
  }                                                                                                               \
  inline TweenCaseTransfomPushScale* P##PushScale(                                                                \
      engine::Transform* t, float firstScale, float secondScale, float firstTime, float secondTime,               \
      Ease::Type firstEase = Ease::Type::Linear, Ease::Type secondEase = Ease::Type::Linear,                      \
      bool unscaledTime = false, TweenType type = TweenType::Update) {                                            \
    return TweenOperations<Manager>::PushScale(t, engine::Vector3(firstScale), engine::Vector3(secondScale),      \
                                               firstTime, secondTime, firstEase, secondEase, unscaledTime, type); \
  }                                                                                                               \
  inline TweenCaseTransfomLookAt2D* P##LookAt2D(engine::Transform* t, engine::Vector3 point, LookAtType lookAt,   \
                                                float time, bool unscaledTime = false,                            \
                                                TweenType type = TweenType::Update) {                             \
    return TweenOperations<Manager>::LookAt2D(t, point, lookAt, time, unscaledTime, type);                        \
  }                                                                                                               \
  UNPARK_TWEEN_ACCESS_OP(P##AnchoredPosition, Manager, class, tween_detail::AnchoredPositionAccess, engine::Vector2) \
  UNPARK_TWEEN_ACCESS_OP(P##Size, Manager, class, tween_detail::SizeAccess, engine::Vector2)                      \
  template <class T>                                                                                              \
  auto* P##SizeScale(T* rect, float factor, float time, bool unscaledTime = false,                                \
                     TweenType type = TweenType::Update) {                                                        \
    return TweenOperations<Manager>::SizeScale(rect, factor, time, unscaledTime, type);                           \
  }                                                                                                               \
  UNPARK_TWEEN_ACCESS_OP(P##Color, Manager, tween_detail::HasColor, tween_detail::ColorAccess, engine::Color)      \
  UNPARK_TWEEN_ACCESS_OP(P##Fade, Manager, tween_detail::HasColor, tween_detail::FadeAccess, float)               \
  UNPARK_TWEEN_ACCESS_OP(P##Fade, Manager, tween_detail::HasAlpha, tween_detail::CanvasAlphaAccess, float)        \
  UNPARK_TWEEN_ACCESS_OP(P##FontSize, Manager, class, tween_detail::FontSizeAccess, int)                          \
  UNPARK_TWEEN_ACCESS_OP(P##Volume, Manager, class, tween_detail::VolumeAccess, float)                            \
  template <class Value>                                                                                          \
  TweenCaseAction<Value>* P##Action(Value start, Value end, typename TweenCaseAction<Value>::Action action,        \
                                    float time, bool unscaledTime = false, TweenType type = TweenType::Update) {  \
    return TweenOperations<Manager>::Action(std::move(start), std::move(end), std::move(action), time,           \
                                            unscaledTime, type);                                                  \
  }
