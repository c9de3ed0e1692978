/*
 * Keeps one shared manager, made on first use, and the one set of lists it ticks. Lists() brings
 * the manager up before handing the lists out, while Storage() only reaches them, which is what
 * lets OnDestroy clear them without creating a new manager.
 */
#include "kit/tween/tween_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

using engine::Debug;
using engine::GameObject;
using engine::Ref;
using engine::Str;

namespace {
Ref<TweenManager>& Shared() {
  static Ref<TweenManager> instance;
  return instance;
}
}  // namespace

bool TweenManager::systemLogs = false;

TweenLists& TweenManager::Storage() {
  static TweenLists lists("[TweenManager]: ", /*growable=*/false);
  return lists;
}

TweenLists& TweenManager::Lists() {
  Instance();
  return Storage();
}

TweenManager* TweenManager::Instance() {
  if (TweenManager* m = Shared().Get()) return m;
  GameObject* host = GameObject::Create("TweenManager");
  GameObject::DontDestroyOnLoad(host);
  TweenManager* m = host->AddComponent<TweenManager>();
  Shared() = m;
  return m;
}

void TweenManager::Init(int updateCapacity, int fixedCapacity, int lateCapacity, bool logs) {
  TweenManager* m = Instance();
  systemLogs = logs;
  Storage().Init(updateCapacity, fixedCapacity, lateCapacity);
  if (systemLogs) Debug::Log(Str("[TweenManager]: Init ", m->gameObject()->name));
}

void TweenManager::OnDestroy() {
  // A manager that is not the shared one leaves the lists alone, so its end cannot drop running
  // tweens.
  if (Shared().Get() != this) return;
  Shared().Reset();
  // Nothing ticks these any more; a later manager starts from empty lists.
  Storage().Clear();
}
