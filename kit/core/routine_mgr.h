#pragma once
// A registry of timed routines by id, with start, pause, stop and restart.
//
// A controller runs its routine through a "body" on the manager's routine runner: the
// body steps the routine and forwards each of its waits while the state is RUNNING. A
// pause (or stop) ends the body at its next step and leaves the routine where it was;
// a later start runs a new body that carries on from there. Continue alone only sets
// the state back to RUNNING, it does not resume an ended body.
//
//   int id = RoutineMgr::Execute(Walk());
//   RoutineMgr::PauseExecute(id);   // ... later
//   RoutineMgr::StartExecute(id);   // continues the walk
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "kit/core/mono_singleton.h"

// Spelling kept from the stored and logged names of the states.
enum class RoutineState : std::int32_t { WAITTING = 0, RUNNING = 1, PASUED = 2, STOP = 3 };

// Holds the state of one controller, on a scene object of its own.
class RoutineItem : public engine::MonoBehaviour {
 public:
  RoutineState State = RoutineState::WAITTING;
};

class RoutineMgr;

class RoutineCtrl {
 public:
  RoutineCtrl(RoutineMgr* mono, engine::Routine routine);
  RoutineCtrl(const RoutineCtrl&) = delete;
  RoutineCtrl& operator=(const RoutineCtrl&) = delete;
  ~RoutineCtrl();

  int ID() const { return ID_; }
  // STOP and no body running any more: nothing will use this controller again.
  bool Ended() const { return State() == RoutineState::STOP && !BodyRunning(); }
  // STOP once the state's object is gone (its scene was unloaded).
  RoutineState State() const;

  // RUNNING, and a body on the manager's runner. While an earlier body is still running
  // (paused or stopped but not yet at its next step) that body carries on instead of a
  // second one stepping the same routine.
  void Start();
  void Pause() { SetState(RoutineState::PASUED); }
  void Stop() { SetState(RoutineState::STOP); }
  // Stop, and the body ended now rather than at its next step (flagged to end as soon as
  // it suspends when it is the one running).
  void End();
  void Continue() { SetState(RoutineState::RUNNING); }
  // Ends the running body, then starts again (the routine continues where it was).
  void ResetStart();
  // A new id from the counter.
  void ResetData();
  // Removes the state's object (for controllers that are dropped).
  void DestroyItem();

 private:
  void SetState(RoutineState state);
  bool BodyRunning() const;
  engine::Routine Body();

  static inline int _id = 0;
  int ID_ = 0;
  engine::Ref<RoutineItem> _item;
  engine::Ref<RoutineMgr> _mono;
  engine::Routine _routine;
  engine::Coroutine _bodyHandle;
};

class RoutineMgr : public MonoSingleton<RoutineMgr> {
 public:
  // Registers a controller for the routine, starts it when asked, answers its id.
  static int Execute(engine::Routine routine, bool autoStart = true);
  // Starts the routine at once; it cannot be reached by id.
  static void ExecuteOnce(engine::Routine routine);
  static void StartExecute(int id);
  static void PauseExecute(int id);
  static void StopExecute(int id);
  static void RestartExecute(int id);
  // The registered controller, or nullptr (logged).
  static RoutineCtrl* GetCtrl(int id);
  // Controllers held (registered, run once, or stopped and not yet freed): a long run's
  // count stays that of its first level.
  static std::size_t HeldCount();

  void OnDestroy() override;

 private:
  // Frees the controllers whose routine has ended, and their state objects; runs when a
  // routine is added.
  void FreeEnded();

  std::map<int, std::unique_ptr<RoutineCtrl>> _ctrlDic;
  // Controllers of ExecuteOnce, kept while their routine runs.
  std::vector<std::unique_ptr<RoutineCtrl>> once_;
  // Stopped by id from their own body: freed with the next routine added.
  std::vector<std::unique_ptr<RoutineCtrl>> stopped_;
};
