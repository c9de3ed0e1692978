/*
 * Turns changes of enabled state into lifecycle calls and passes routines on to the World. A
 * behaviour is live while it is enabled and its object is active in the hierarchy; going live
 * registers a script with the World, and leaving undoes it.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/tree_generation.h"
#include "engine/core/world.h"

namespace engine {

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(const std::string& t) const { return gameObject_->tag == t; }

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject()->activeInHierarchy(); }

void Behaviour::set_enabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  TreeGeneration::Bump();
  // On an inactive object only the flag changes, since the behaviour is not live either way.
  if (gameObject()->activeInHierarchy()) Internal_SetLive(value);
}

MonoBehaviour::~MonoBehaviour() = default;

void MonoBehaviour::Internal_SetLive(bool live) {
  // Repeated calls with the same state do nothing, so OnEnable and OnDisable alternate. The World
  // knows the script during both hooks.
  if (live == live_) return;
  live_ = live;
  World& w = World::Get();
  if (live) {
    w.Register(this);
    OnEnable();
  } else {
    OnDisable();
    w.Unregister(this);
  }
}

Coroutine MonoBehaviour::StartCoroutine(Routine routine) {
  // Only the object's activity is checked; a disabled behaviour can still start routines.
  if (!gameObject()->activeInHierarchy()) {
    Debug::LogError(Str("Coroutine couldn't be started because the game object '", gameObject()->name,
                        "' is inactive!"));
    return {};
  }
  return World::Get().StartRoutine(this, std::move(routine));
}

void MonoBehaviour::StopCoroutine(Coroutine handle) { World::Get().StopRoutine(handle); }
void MonoBehaviour::StopAllCoroutines() { World::Get().StopRoutinesOf(this); }

void MonoBehaviour::RegisterMessage(const std::string& method, std::function<void(const std::string&)> handler) {
  // One handler per name: registering a name again replaces the earlier handler.
  for (auto& [name, fn] : messages_) {
    if (name == method) {
      fn = std::move(handler);
      return;
    }
  }
  messages_.emplace_back(method, std::move(handler));
}

bool MonoBehaviour::HandleMessage(const std::string& method, const std::string& argument) {
  for (auto& [name, fn] : messages_) {
    if (name == method) {
      fn(argument);
      return true;
    }
  }
  return false;
}

}  // namespace engine
