/*
 * Runs routines under controllers that can be paused, stopped and restarted by id. Execute stores
 * a controller in the map and ExecuteOnce in a list; Start then launches a body that steps the
 * routine while the shared state says RUNNING. Ended controllers are not freed at once but swept
 * by FreeEnded when the next routine is added.
 */
#include "kit/core/routine_mgr.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

RoutineCtrl::RoutineCtrl(RoutineMgr* mono, engine::Routine routine)
    : ID_(_id++), _mono(mono), _routine(std::move(routine)) {
  _item = engine::GameObject::Create("RoutineItem")->AddComponent<RoutineItem>();
}

RoutineCtrl::~RoutineCtrl() {
  // The body refers to this controller: it must not outlive it.
  if (BodyRunning()) engine::World::Get().StopRoutine(_bodyHandle);
}

RoutineState RoutineCtrl::State() const {
  const RoutineItem* item = _item.Get();
  return item ? item->State : RoutineState::STOP;
}

void RoutineCtrl::SetState(RoutineState state) {
  if (RoutineItem* item = _item.Get()) item->State = state;
}

bool RoutineCtrl::BodyRunning() const {
  return _bodyHandle && engine::World::Get().IsRunning(_bodyHandle);
}

void RoutineCtrl::Start() {
  // The state is set before the check: a paused body still waiting then finds RUNNING at its next
  // step and carries on.
  SetState(RoutineState::RUNNING);
  if (BodyRunning()) return;
  RoutineMgr* mono = _mono.Get();
  if (!mono) return;
  _bodyHandle = mono->StartCoroutine(Body());
}

void RoutineCtrl::ResetStart() {
  if (BodyRunning()) engine::World::Get().StopRoutine(_bodyHandle);
  _bodyHandle = {};
  Start();
}

void RoutineCtrl::End() {
  Stop();
  if (_bodyHandle) engine::World::Get().StopRoutine(_bodyHandle);
}

void RoutineCtrl::ResetData() { ID_ = _id++; }

void RoutineCtrl::DestroyItem() {
  if (RoutineItem* item = _item.Get()) engine::GameObject::Destroy(item->gameObject());
}

engine::Routine RoutineCtrl::Body() {
  while (State() == RoutineState::WAITTING) co_await engine::WaitForNextFrame();
  while (State() == RoutineState::RUNNING) {
    if (!_routine.Valid() || !_routine.MoveNext()) {
      SetState(RoutineState::STOP);
      co_return;
    }
    // A pause during this wait is noticed only once the wait is over. Paused 1 second into a 2
    // second wait, the body ends at 2 seconds; a later Start begins with the routine's next step,
    // without repeating the wait.
    co_await _routine.TakeCurrent();
  }
}

void RoutineMgr::FreeEnded() {
  // A body that has not ended yet is left alone: it may be the one running now.
  const auto ended = [](const std::unique_ptr<RoutineCtrl>& c) {
    // A paused controller is not in STOP, so it is kept along with its routine's position.
    if (!c->Ended()) return false;
    c->DestroyItem();
    return true;
  };
  std::erase_if(_ctrlDic, [&](const auto& entry) { return ended(entry.second); });
  std::erase_if(once_, ended);
  std::erase_if(stopped_, ended);
}

std::size_t RoutineMgr::HeldCount() {
  RoutineMgr* mgr = Instance();
  return mgr->_ctrlDic.size() + mgr->once_.size() + mgr->stopped_.size();
}

int RoutineMgr::Execute(engine::Routine routine, bool autoStart) {
  RoutineMgr* mgr = Instance();
  mgr->FreeEnded();
  auto ctrl = std::make_unique<RoutineCtrl>(mgr, std::move(routine));
  // The raw pointer stays valid after the move below, which passes on ownership without moving the
  // controller.
  RoutineCtrl* c = ctrl.get();
  const int id = c->ID();
  mgr->_ctrlDic[id] = std::move(ctrl);
  if (autoStart) c->Start();
  return id;
}

void RoutineMgr::ExecuteOnce(engine::Routine routine) {
  RoutineMgr* mgr = Instance();
  mgr->FreeEnded();
  mgr->once_.push_back(std::make_unique<RoutineCtrl>(mgr, std::move(routine)));
  mgr->once_.back()->Start();
}

RoutineCtrl* RoutineMgr::GetCtrl(int id) {
  RoutineMgr* mgr = Instance();
  auto it = mgr->_ctrlDic.find(id);
  if (it == mgr->_ctrlDic.end()) {
    engine::Debug::LogError(engine::Str("当前id不存在,id:", id));
    return nullptr;
  }
  return it->second.get();
}

void RoutineMgr::StartExecute(int id) {
  if (RoutineCtrl* c = GetCtrl(id)) c->Start();
}
void RoutineMgr::PauseExecute(int id) {
  if (RoutineCtrl* c = GetCtrl(id)) c->Pause();
}
void RoutineMgr::StopExecute(int id) {
  if (!GetCtrl(id)) return;
  RoutineMgr* mgr = Instance();
  auto it = mgr->_ctrlDic.find(id);
  RoutineCtrl& c = *it->second;
  c.End();
  // Erasing the entry destroys the controller, which a body still on the call stack refers to; in
  // that case it is parked in stopped_ instead.
  if (c.Ended()) {
    c.DestroyItem();
  } else {
    mgr->stopped_.push_back(std::move(it->second));  // stopped from its own body
  }
  mgr->_ctrlDic.erase(it);
}
void RoutineMgr::RestartExecute(int id) {
  if (RoutineCtrl* c = GetCtrl(id)) c->ResetStart();
}

void RoutineMgr::OnDestroy() {
  // Bodies are stopped before the controllers they refer to are destroyed.
  StopAllCoroutines();
  _ctrlDic.clear();
  once_.clear();
  stopped_.clear();
}
