/*
 * Joins the shared Tween component to three lists of running tweens. The lists and the facility's
 * state are function-local statics that outlive any component, so tweens may be started before one
 * exists and wait for its first tick. The engine callbacks forward to the lists from the shared
 * instance alone, and destroying that instance empties them.
 */
#include "game/tween/tween.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

using engine::Debug;
using engine::GameObject;
using engine::Ref;
using engine::Str;

namespace {
struct Facility {
  Ref<Tween> instance;
  std::shared_ptr<TweenCaseCollection> openCollection;
  bool collectionOpen = false;
  bool warnedNoInstance = false;
};
// Created on first use, so it does not depend on the order in which static objects are
// initialised.
Facility& GameFacility() {
  static Facility f;
  return f;
}

// Runs for each tween added to the lists. The warning is given once, until Awake clears the flag.
void OnTweenAdded(TweenCase* tween) {
  Facility& f = GameFacility();
  if (f.collectionOpen && f.openCollection) f.openCollection->AddTween(tween);
  if (!f.instance.Get() && !f.warnedNoInstance) {
    f.warnedNoInstance = true;
    Debug::LogWarning("[Tween]: A tween was started but no Tween component exists; it runs once one is created.");
  }
}
}  // namespace

bool Tween::systemLogs = false;

TweenLists& Tween::Lists() {
  static TweenLists lists("[Tween]: ", /*growable=*/true);
  // The static initialiser installs the hook exactly once, before any caller receives the lists;
  // the comma expression just supplies its value.
  static const bool hooked = (lists.onAdded = OnTweenAdded, true);
  (void)hooked;
  return lists;
}

Tween* Tween::Instance() { return GameFacility().instance.Get(); }

void Tween::Init(int updateCapacity, int fixedCapacity, int lateCapacity, bool logs) {
  systemLogs = logs;
  Lists().Init(updateCapacity, fixedCapacity, lateCapacity);
  if (systemLogs)
    Debug::Log(Str("[Tween]: Initialised with ", updateCapacity, " update, ", fixedCapacity, " fixed and ",
                   lateCapacity, " late slots."));
}

void Tween::Awake() {
  Facility& f = GameFacility();
  if (f.instance.Get()) return;  // a later instance stays idle
  f.instance = this;
  f.warnedNoInstance = false;
  // Keeps the root object, and with it the whole hierarchy this component sits in.
  GameObject::DontDestroyOnLoad(gameObject()->transform()->root()->gameObject());
}

void Tween::Update() {
  // Without this check a second component would advance every tween twice per frame.
  if (Instance() == this) Lists().Tick(TweenType::Update);
}
void Tween::FixedUpdate() {
  if (Instance() == this) Lists().Tick(TweenType::Fixed);
}
void Tween::LateUpdate() {
  if (Instance() == this) Lists().Tick(TweenType::Late);
}

void Tween::OnDestroy() {
  Facility& f = GameFacility();
  // An idle duplicate being destroyed must not wipe the shared state.
  if (f.instance.Get() != this) return;
  f.instance.Reset();
  f.openCollection.reset();
  f.collectionOpen = false;
  // Nothing ticks these any more; a later facility starts from empty lists.
  Lists().Clear();
}

TweenCaseCondition* Tween::DoWaitForCondition(engine::InplaceFunction<void(TweenCaseCondition*)> callback, bool unscaledTime,
                                              TweenType type) {
  // The practically endless duration leaves it to the callback to end the case.
  return TweenOperations<Tween>::Start<TweenCaseCondition>(FLT_MAX, unscaledTime, type, std::move(callback));
}

engine::Coroutine Tween::InvokeCoroutine(engine::Routine routine) {
  Tween* t = Instance();
  // Without a component the error is logged and an empty coroutine handle returned.
  ENGINE_FAIL_COND_V(!t, engine::Coroutine{}, "[Tween]: No Tween component exists to run the routine on.");
  return t->StartCoroutine(std::move(routine));
}

void Tween::StopCustomCoroutine(engine::Coroutine coroutine) {
  if (Tween* t = Instance()) t->StopCoroutine(coroutine);
}

std::shared_ptr<TweenCaseCollection> Tween::BeginTweenCaseCollection() {
  Facility& f = GameFacility();
  // Collections do not nest: a second Begin replaces the open one, which then lives on through the
  // pointer its caller holds.
  f.openCollection = TweenCaseCollection::Create();
  f.collectionOpen = true;
  return f.openCollection;
}

std::shared_ptr<TweenCaseCollection> Tween::EndTweenCaseCollection() {
  Facility& f = GameFacility();
  f.collectionOpen = false;
  // Moving the pointer out leaves the field null, so an End without a Begin answers null.
  return std::move(f.openCollection);
}
