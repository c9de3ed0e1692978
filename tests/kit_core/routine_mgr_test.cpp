#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "kit/core/routine_mgr.h"
#include "kit_fixture.h"

using engine::Routine;

namespace {
// Counts one step per frame.
Routine Steps(int* steps) {
  for (;;) {
    ++*steps;
    co_await engine::WaitForNextFrame();
  }
}
// Steps at 0, 0.5 and 1 second and ends only after the third wait, at about 1.5 seconds.
Routine Timed(int* steps) {
  for (int i = 0; i < 3; ++i) {
    ++*steps;
    co_await engine::WaitForSeconds(0.5);
  }
}
}  // namespace

using RoutineMgrTest = KitTest;

TEST_F(RoutineMgrTest, PauseEndsTheBodyAndStartContinuesFromTheNextStep) {
  int steps = 0;
  const int id = RoutineMgr::Execute(Steps(&steps));
  EXPECT_EQ(steps, 1);  // a started routine runs at once up to its first wait
  engine::Engine::RunFrames(2);
  // One step came from Execute itself and one from each of the two frames.
  EXPECT_EQ(steps, 3);

  RoutineMgr::PauseExecute(id);
  engine::Engine::RunFrames(3);
  EXPECT_EQ(steps, 3);

  // Continue only sets the state: the ended body does not come back.
  RoutineMgr::GetCtrl(id)->Continue();
  engine::Engine::RunFrames(3);
  EXPECT_EQ(steps, 3);

  RoutineMgr::StartExecute(id);
  // Starting runs to the first wait at once, just as Execute does, so 3 becomes 4 before a frame
  // passes.
  EXPECT_EQ(steps, 4);
  engine::Engine::RunFrames(1);
  EXPECT_EQ(steps, 5);
}

TEST_F(RoutineMgrTest, PauseAndStartInOneFrameDoNotStepTwice) {
  int steps = 0;
  const int id = RoutineMgr::Execute(Steps(&steps));
  RoutineMgr::PauseExecute(id);
  RoutineMgr::StartExecute(id);
  engine::Engine::RunFrames(4);
  // One step from Execute plus one for each of four frames; a second live body would add its own
  // step per frame.
  EXPECT_EQ(steps, 5);
}

TEST_F(RoutineMgrTest, WaitsOfTheRoutineAreHonouredAndItsEndStops) {
  int steps = 0;
  const int id = RoutineMgr::Execute(Timed(&steps));
  engine::Engine::RunSeconds(0.25);
  EXPECT_EQ(steps, 1);
  engine::Engine::RunSeconds(1.5);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(RoutineMgr::GetCtrl(id)->State(), RoutineState::STOP);
}

TEST_F(RoutineMgrTest, WithoutAutoStartNothingRunsUntilStarted) {
  int steps = 0;
  const int id = RoutineMgr::Execute(Steps(&steps), false);
  engine::Engine::RunFrames(2);
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(RoutineMgr::GetCtrl(id)->State(), RoutineState::WAITTING);
  RoutineMgr::StartExecute(id);
  EXPECT_EQ(steps, 1);
  RoutineMgr::StopExecute(id);
  engine::Engine::RunFrames(2);
  EXPECT_EQ(steps, 1);
}

TEST_F(RoutineMgrTest, UnknownIdsAreLoggedAndIgnored) {
  int steps = 0;
  RoutineMgr::ExecuteOnce(Steps(&steps));
  const int next = RoutineMgr::Execute(Steps(&steps), false);
  // The once-routine took the id before `next`, and it is not registered.
  errors.clear();
  RoutineMgr::PauseExecute(next - 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "当前id不存在,id:" + std::to_string(next - 1));
  RoutineMgr::PauseExecute(-5);
  EXPECT_EQ(errors.back(), "当前id不存在,id:-5");
  engine::Engine::RunFrames(2);
  // One step at once and two from the frames; the routine behind `next` was never started and adds
  // nothing.
  EXPECT_EQ(steps, 3);  // the once-routine runs on regardless
}

TEST_F(RoutineMgrTest, RestartEndsTheRunningBodyAndStartsAnother) {
  int steps = 0;
  const int id = RoutineMgr::Execute(Steps(&steps));
  RoutineMgr::RestartExecute(id);
  EXPECT_EQ(steps, 2);
  engine::Engine::RunFrames(2);
  // The replacement alone advances: 2 plus one per frame gives 4, where two live bodies would
  // reach 6.
  EXPECT_EQ(steps, 4);
}

// A stopped routine is freed at once and one that finished with the next routine added,
// state objects included, so spawning routine after routine holds no more than the live ones.
TEST_F(RoutineMgrTest, StoppedAndFinishedRoutinesAreFreedWithTheNextOne) {
  int steps = 0;
  const size_t held = RoutineMgr::HeldCount(), objects = engine::World::Get().Objects().size();
  const int stopped = RoutineMgr::Execute(Steps(&steps));
  RoutineMgr::Execute(Timed(&steps));  // ends by itself after a second
  RoutineMgr::StopExecute(stopped);
  engine::Engine::RunSeconds(2);
  RoutineMgr::Execute(Steps(&steps), false);
  engine::Engine::RunFrames(1);
  EXPECT_EQ(RoutineMgr::HeldCount(), held + 1);
  EXPECT_EQ(engine::World::Get().Objects().size(), objects + 1);
  errors.clear();
  RoutineMgr::StartExecute(stopped);
  EXPECT_EQ(errors.size(), 1u);  // its id is unknown now
}
