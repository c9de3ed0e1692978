#pragma once
// The facility's creation operations: each makes the case for its target, sets its length,
// time mode and list, starts it, and returns it for chaining (SetEasing, OnComplete...).
// Targets are held by checked reference: a tween whose target is destroyed is killed on
// its next tick without completing.
#include "game/tween/tween.h"
#include "kit/tween/tween_operations.h"

#define UNPARK_GAME_TWEEN_OP(stem, Case, ValueType) \
  UNPARK_TWEEN_CASE_OP(K##stem, Tween, Case, engine::Transform, ValueType)
UNPARK_TWEEN_TRANSFORM_OPS(UNPARK_GAME_TWEEN_OP)
#undef UNPARK_GAME_TWEEN_OP
UNPARK_TWEEN_COMMON_OPS(Tween, KDO, KDORotate, KDOLocalRotate, KDoPath)
UNPARK_TWEEN_ACCESS_OP(KDOFillAmount, Tween, class, tween_detail::FillAccess, float)

// A material's colour or float property by id.
template <class M>
  requires requires(M& m, int id, engine::Color c) { m.GetColor(id); m.SetColor(id, c); }
auto* KDOColor(M* material, int propertyId, engine::Color color, float time, bool unscaledTime = false,
               TweenType type = TweenType::Update) {
  return TweenOperations<Tween>::Property<tween_detail::MaterialAccess<M, engine::Color>>(
      material, color, time, unscaledTime, type, {propertyId});
}
template <class M>
auto* KDoFloat(M* material, int propertyId, float value, float time, bool unscaledTime = false,
               TweenType type = TweenType::Update) {
  return TweenOperations<Tween>::Property<tween_detail::MaterialAccess<M, float>>(material, value, time, unscaledTime,
                                                                                 type, {propertyId});
}
// A colour in a property block, applied to the renderer on every tick.
template <class R, class Block>
auto* KDOPropertyBlockColor(R* renderer, int propertyId, const Block& block, engine::Color color, float time,
                            bool unscaledTime = false, TweenType type = TweenType::Update) {
  return TweenOperations<Tween>::Property<tween_detail::PropertyBlockColorAccess<R, Block>>(
      renderer, color, time, unscaledTime, type, {propertyId, block});
}
