#include "engine/core/world.h"

#include <algorithm>
#include <functional>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

World& World::Get() {
  // Never destroyed: objects left at exit must not outlive the module registries that their
  // destructors reach (those are statics too, torn down in no useful order). Engine::Reset
  // destroys them properly while everything is still alive.
  static World* w = [] {
    auto* made = new World();
    // Room for the routines of a busy moment (every object leaving, a win's pages), so
    // starting them during play does not grow the lists.
    made->routines_.reserve(kReadyRoutines);
    made->freeRoutines_.reserve(kReadyRoutines);
    return made;
  }();
  return *w;
}

void World::Clear() {
  for (std::uint32_t i = 1; i < routines_.size(); ++i)
    if (routines_[i].used && !routines_[i].running) EndRoutine(i);
  while (!objects_.empty()) {
    GameObject* go = objects_.back().get();
    go->transform()->root()->gameObject()->DestroyNow();
  }
  pendingDestroy_.clear();
  delayed_.clear();
  for (auto& l : lists_) l.clear();
  // Routines tick in slot order and a free slot is reused last-freed first: the slots
  // freed above in ascending order would be handed out from the top, and the next run's
  // routines would tick in reverse (a routine reading what another moves, as a bot reads
  // an object driving off, would see it one step apart from a fresh start). Lowest first is
  // the order a new world hands out its slots in.
  std::sort(freeRoutines_.begin(), freeRoutines_.end(), std::greater<>());
}

void World::Add(std::unique_ptr<GameObject> go) { objects_.push_back(std::move(go)); }

void World::Internal_Remove(GameObject* go) {
  auto it = std::find_if(objects_.begin(), objects_.end(), [go](const auto& p) { return p.get() == go; });
  if (it == objects_.end()) return;
  std::unique_ptr<GameObject> keep = std::move(*it);
  objects_.erase(it);
  keep.reset();
}

void World::MarkForDestroy(Object* target, float delay) {
  if (delay > 0.f) {
    delayed_.push_back({target->GetId(), Time::time + delay});
  } else {
    pendingDestroy_.push_back(target->GetId());
  }
}

void World::TickDelayedDestroy() {
  for (size_t i = 0; i < delayed_.size();) {
    if (delayed_[i].at <= Time::time + 1e-9) {
      pendingDestroy_.push_back(delayed_[i].id);
      delayed_[i] = delayed_.back();
      delayed_.pop_back();
    } else {
      ++i;
    }
  }
}

void World::FlushDestroyed() {
  if (pendingDestroy_.empty()) return;
  scratch_.swap(pendingDestroy_);
  for (ObjectId id : scratch_) {
    if (Object* o = Object::Resolve(id)) GameObject::DestroyImmediate(o);
  }
  scratch_.clear();
}

void World::DestroyScene(int sceneHandle) {
  for (size_t i = objects_.size(); i-- > 0;) {
    if (i >= objects_.size()) continue;
    GameObject* go = objects_[i].get();
    if (go->Internal_SceneHandle() == sceneHandle && !go->transform()->parent()) go->DestroyNow();
  }
}

// ---- active lists ----

void World::Register(MonoBehaviour* b) {
  auto add = [&](TickList l) {
    auto& v = lists_[static_cast<int>(l)];
    b->listSlot_[static_cast<int>(l)] = static_cast<int>(v.size());
    v.push_back(b);
  };
  if (!b->started_) add(TickList::Start);
  if (b->ticks_.fixedUpdate) add(TickList::Fixed);
  if (b->ticks_.update) add(TickList::Update);
  if (b->ticks_.lateUpdate) add(TickList::Late);
  if (b->ticks_.gui) add(TickList::Gui);
}

void World::Unregister(MonoBehaviour* b) {
  for (int l = 0; l < 5; ++l) {
    int slot = b->listSlot_[l];
    if (slot < 0) continue;
    lists_[l][static_cast<size_t>(slot)] = nullptr;
    b->listSlot_[l] = -1;
    dirty_[l] = true;
  }
}

void World::Compact(TickList list) {
  int l = static_cast<int>(list);
  if (!dirty_[l]) return;
  auto& v = lists_[l];
  size_t w = 0;
  for (size_t r = 0; r < v.size(); ++r) {
    if (!v[r]) continue;
    v[w] = v[r];
    v[w]->listSlot_[l] = static_cast<int>(w);
    ++w;
  }
  v.resize(w);
  dirty_[l] = false;
}

void World::RunStarts() {
  auto& v = lists_[static_cast<int>(TickList::Start)];
  // Start may enable more behaviours; those are started in this same pass.
  for (size_t i = 0; i < v.size(); ++i) {
    MonoBehaviour* b = v[i];
    if (!b) continue;
    v[i] = nullptr;
    b->listSlot_[static_cast<int>(TickList::Start)] = -1;
    if (b->started_) continue;
    b->started_ = true;
    b->Start();
  }
  v.clear();
  dirty_[static_cast<int>(TickList::Start)] = false;
}

#define ENGINE_RUN_LIST(LIST, CALL)                         \
  Compact(LIST);                                            \
  auto& v = lists_[static_cast<int>(LIST)];                 \
  size_t n = v.size();                                      \
  for (size_t i = 0; i < n && i < v.size(); ++i) {          \
    MonoBehaviour* b = v[i];                                \
    if (b && b->started_) b->CALL();                        \
  }

void World::RunFixedUpdate() { ENGINE_RUN_LIST(TickList::Fixed, FixedUpdate) }
void World::RunUpdate() { ENGINE_RUN_LIST(TickList::Update, Update) }
void World::RunLateUpdate() { ENGINE_RUN_LIST(TickList::Late, LateUpdate) }
void World::RunGui() { ENGINE_RUN_LIST(TickList::Gui, OnGUI) }
bool World::HasGui() {
  Compact(TickList::Gui);
  return !lists_[static_cast<int>(TickList::Gui)].empty();
}
#undef ENGINE_RUN_LIST

// ---- routines ----

Coroutine World::StartRoutine(MonoBehaviour* owner, Routine routine) {
  if (!routine.Valid()) return {};
  std::uint32_t slot;
  if (!freeRoutines_.empty()) {
    slot = freeRoutines_.back();
    freeRoutines_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(routines_.size());
    routines_.push_back(RoutineEntry{});
  }
  RoutineEntry& e = routines_[slot];
  e.handle = routine.Release();
  e.owner = owner;
  e.used = true;
  e.stopRequested = false;
  ++runningRoutines_;
  Coroutine c{slot, e.generation};
  Resume(slot);  // runs at once up to its first wait
  return c;
}

void World::Resume(std::uint32_t slot) {
  routines_[slot].running = true;
  RoutineHandle h = routines_[slot].handle;
  h.promise().ClearCurrent();
  h.resume();
  RoutineEntry& e = routines_[slot];  // the vector may have grown meanwhile
  e.running = false;
  if (e.stopRequested || h.done()) EndRoutine(slot);
}

void World::EndRoutine(std::uint32_t slot) {
  RoutineEntry& e = routines_[slot];
  if (!e.used) return;
  RoutineHandle h = e.handle;
  e.handle = {};
  e.owner = nullptr;
  e.used = false;
  e.stopRequested = false;
  e.generation++;
  freeRoutines_.push_back(slot);
  --runningRoutines_;
  if (h) h.destroy();
}

bool World::IsRunning(Coroutine c) const {
  return c.slot != 0 && c.slot < routines_.size() && routines_[c.slot].used &&
         routines_[c.slot].generation == c.generation;
}

void World::StopRoutine(Coroutine c) {
  if (!IsRunning(c)) return;
  RoutineEntry& e = routines_[c.slot];
  if (e.running) {
    e.stopRequested = true;  // ends when its body next suspends
  } else {
    EndRoutine(c.slot);
  }
}

void World::StopRoutinesOf(const MonoBehaviour* owner) {
  if (runningRoutines_ == 0) return;
  for (std::uint32_t i = 1; i < routines_.size(); ++i) {
    RoutineEntry& e = routines_[i];
    if (!e.used || e.owner != owner) continue;
    if (e.running) {
      e.stopRequested = true;
    } else {
      EndRoutine(i);
    }
  }
}

size_t World::RunningRoutineCount() const { return runningRoutines_; }

// Answers whether the wait of `h` is over; drives nested routines inline.
bool World::Advance(RoutineHandle h, RoutinePhase phase) {
  RoutinePromise& p = h.promise();
  YieldInstruction& y = p.current;
  using K = YieldInstruction::Kind;
  const bool frame = phase == RoutinePhase::Frame;
  const bool later = Time::frameCount > p.waitFrame;  // waits never end in the frame they began
  switch (y.kind) {
    case K::None: return frame && later;
    case K::Seconds:
      if (!frame || !later) return false;
      p.waited += Time::deltaTime;
      return p.waited + 1e-6 >= y.seconds;
    case K::SecondsRealtime:
      if (!frame || !later) return false;
      p.waited += Time::unscaledDeltaTime;
      return p.waited + 1e-6 >= y.seconds;
    case K::EndOfFrame: return !frame;
    case K::Until: return frame && later && y.predicate && y.predicate();
    case K::While: return frame && later && !(y.predicate && y.predicate());
    case K::Started: return frame && !IsRunning(y.started);
    case K::Routine: {
      RoutineHandle child = y.nested;
      if (!child || child.done()) return true;
      if (Advance(child, phase)) {
        child.promise().ClearCurrent();
        child.resume();
      }
      return child.done();
    }
  }
  return false;
}

void World::TickRoutines(RoutinePhase phase) {
  if (runningRoutines_ == 0) return;
  std::uint32_t n = static_cast<std::uint32_t>(routines_.size());
  for (std::uint32_t i = 1; i < n; ++i) {
    RoutineEntry& e = routines_[i];
    if (!e.used || e.running) continue;
    std::uint32_t gen = e.generation;
    e.running = true;
    bool ready = Advance(e.handle, phase);
    RoutineEntry& again = routines_[i];
    again.running = false;
    if (again.generation != gen) continue;
    if (again.stopRequested || again.handle.done()) {
      EndRoutine(i);
      continue;
    }
    if (ready) Resume(i);
  }
}

}  // namespace engine
