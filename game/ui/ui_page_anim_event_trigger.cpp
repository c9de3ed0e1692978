#include "game/ui/ui_page_anim_event_trigger.h"

#include <algorithm>

#include "engine/core/log.h"

using namespace engine;

namespace {
struct Subscribers {
  std::vector<std::pair<int, UIPageAnimEventTrigger::DoneAnimation>> list;
  int next = 1;
};
Subscribers& Subs() {
  static Subscribers s;
  return s;
}

// The page animation controller names this behaviour on its "In" and "Out" states; it must
// be known before any page template binds the controller, or no page ever hears that its
// opening ended and stays closed to input.
const bool kRegistered = [] {
  StateMachineBehaviour::Register<UIPageAnimEventTrigger>("UIPageAnimEventTrigger");
  return true;
}();
}  // namespace

int UIPageAnimEventTrigger::Subscribe(DoneAnimation handler) {
  Subs().list.emplace_back(Subs().next, std::move(handler));
  return Subs().next++;
}

void UIPageAnimEventTrigger::Unsubscribe(int id) {
  std::erase_if(Subs().list, [id](const auto& p) { return p.first == id; });
}

size_t UIPageAnimEventTrigger::SubscriberCount() { return Subs().list.size(); }

void UIPageAnimEventTrigger::OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {
  StateMachineBehaviour::OnStateExit(animator, state, layerIndex);
  // Handlers unsubscribe themselves while being told: tell a snapshot.
  auto snapshot = Subs().list;
  for (auto& [id, fn] : snapshot) fn(state);
  Debug::Log(Str("OnStateExit ", state.length));
}
