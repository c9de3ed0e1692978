#pragma once
// The engine's object world: every loaded object, the active lists that the frame loop
// walks (so idle objects cost nothing), timed routines and pending destruction.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace engine {

class MonoBehaviour;

enum class TickList { Start = 0, Fixed = 1, Update = 2, Late = 3, Gui = 4 };
enum class RoutinePhase { Frame, EndOfFrame };

class World {
 public:
  static World& Get();

  // Destroys every object and routine; tests call it between cases.
  void Clear();

  // Objects.
  void Add(std::unique_ptr<GameObject> go);
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
  void MarkForDestroy(Object* target, float delay);
  void FlushDestroyed();
  void TickDelayedDestroy();
  // Destroys, at once, every object of this scene handle (scene unload).
  void DestroyScene(int sceneHandle);
  // Deletes the object; only GameObject's own destruction calls this.
  void Internal_Remove(GameObject* go);

  // Active lists.
  void Register(MonoBehaviour* b);
  void Unregister(MonoBehaviour* b);
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void RunGui();
  // True when some live behaviour has an OnGUI (the GUI pass idles otherwise).
  bool HasGui();
  template <class Fn> void ForEachLive(Fn&& fn);  // every live behaviour, in list order

  // Routines.
  Coroutine StartRoutine(MonoBehaviour* owner, Routine routine);
  void StopRoutine(Coroutine handle);
  void StopRoutinesOf(const MonoBehaviour* owner);
  bool IsRunning(Coroutine handle) const;
  void TickRoutines(RoutinePhase phase);
  size_t RunningRoutineCount() const;

 private:
  struct RoutineEntry {
    RoutineHandle handle;
    MonoBehaviour* owner = nullptr;
    std::uint32_t generation = 1;
    bool used = false;
    bool running = false;
    bool stopRequested = false;
  };
  void Compact(TickList list);
  bool Advance(RoutineHandle h, RoutinePhase phase);
  void Resume(std::uint32_t slot);
  void EndRoutine(std::uint32_t slot);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<MonoBehaviour*> lists_[5];
  bool dirty_[5] = {false, false, false, false, false};
  static constexpr std::size_t kReadyRoutines = 256;
  std::vector<RoutineEntry> routines_{RoutineEntry{}};  // slot 0 is never used
  std::vector<std::uint32_t> freeRoutines_;
  size_t runningRoutines_ = 0;
  std::vector<ObjectId> pendingDestroy_;
  struct Delayed {
    ObjectId id;
    double at;
  };
  std::vector<Delayed> delayed_;
  std::vector<ObjectId> scratch_;
};

template <class Fn>
void World::ForEachLive(Fn&& fn) {
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* go = objects_[i].get();
    if (!go->activeInHierarchy()) continue;
    for (size_t k = 0; k < go->components().size(); ++k)
      if (auto* mb = go->components()[k]->AsMonoBehaviour())
        if (mb->isActiveAndEnabled()) fn(mb);
  }
}

}  // namespace engine
