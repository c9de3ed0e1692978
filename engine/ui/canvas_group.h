#pragma once
// Fades and gates a subtree: alpha multiplies down the hierarchy (nested groups multiply),
// and a group that does not block raycasts or is not interactable makes its whole subtree
// so, unless a group below ignores its parents.
#include "engine/core/component.h"

namespace engine {

class CanvasGroup : public Behaviour {
 public:
  using TypeBitOwner = CanvasGroup;
  static constexpr std::uint32_t kTypeBit = kCanvasGroupBit;
  CanvasGroup() { typeBits_ |= kTypeBit; }

  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

// The combined effect of the groups above (and on) an object.
struct GroupState {
  float alpha = 1.f;
  bool blocksRaycasts = true;
  bool interactable = true;
  void Apply(const CanvasGroup& g) {
    if (g.ignoreParentGroups) *this = GroupState{};
    alpha *= g.alpha;
    blocksRaycasts = blocksRaycasts && g.blocksRaycasts;
    interactable = interactable && g.interactable;
  }
};

class GameObject;
// Walks from `go` up to the root, combining every enabled group on the way.
GroupState GroupStateOf(const GameObject* go);

}  // namespace engine
