#include "game/ui/ui_page_anim_event_trigger.h"

#include <algorithm>

#include "engine/core/log.h"

using namespace engine;

namespace {
using Handlers = std::vector<std::pair<int, UIPageAnimEventTrigger::DoneAnimation>>;
struct Subscribers {
  Handlers list;
  Handlers told;  // the snapshots being told, one after another in its tail when nested
  int next = 1;
};
// Room for the pages that wait on their animations at once: a page closing at the win
// subscribes without growing the list.
constexpr std::size_t kRoom = 32;
Subscribers& Subs() {
  static Subscribers s = [] {
    Subscribers made;
    made.list.reserve(kRoom);
    made.told.reserve(kRoom * 2);
    return made;
  }();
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
  Handlers& told = Subs().told;
  const std::size_t mark = told.size();
  told.insert(told.end(), Subs().list.begin(), Subs().list.end());
  for (std::size_t i = mark; i < told.size(); ++i) {
    // Taken out first: a handler that ends another animation appends to `told`, which may move.
    UIPageAnimEventTrigger::DoneAnimation fn = std::move(told[i].second);
    fn(state);
  }
  told.erase(told.begin() + static_cast<std::ptrdiff_t>(mark), told.end());
  Debug::Log("OnStateExit ", state.length);
}
