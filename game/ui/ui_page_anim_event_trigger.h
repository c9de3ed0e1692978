#pragma once
// The state behaviour on a page animation's "In" and "Out" states: tells every subscribed
// page which state was left. The notice carries no page: pages act on the state's name.
#include <functional>
#include <vector>

#include "engine/anim/animator.h"

class UIPageAnimEventTrigger : public engine::StateMachineBehaviour {
 public:
  using DoneAnimation = std::function<void(const engine::AnimatorStateInfo&)>;

  static int Subscribe(DoneAnimation handler);
  static void Unsubscribe(int id);
  static size_t SubscriberCount();

  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
};
