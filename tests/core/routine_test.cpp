/*
 * Drives coroutines through the engine's frame loop and checks on which frame each one resumes,
 * stops or hands control back. A test creates a host object, starts a routine on it and steps
 * frames; the routine writes marks to a log, and the end mark carries the frame number. Calling a
 * routine only creates it: the body first runs inside StartCoroutine or MoveNext, up to its first
 * wait. The expected frame counts rest on a step of 1/60 s.
 */
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/world.h"
#include "engine_fixture.h"

using namespace engine;

namespace {
class Host : public MonoBehaviour {};

Host* MakeHost() { return GameObject::Create("host")->AddComponent<Host>(); }

// `what` and `wait` are taken by value because the coroutine outlives the call that made it. `log`
// is a reference, so the caller's vector must still exist whenever the routine resumes.
Routine Mark(std::vector<std::string>& log, std::string what, YieldInstruction wait) {
  log.push_back(what + ":begin");
  co_await std::move(wait);
  log.push_back(what + ":end@" + std::to_string(Time::frameCount));
}

// g++ 12 initialises an aggregate promise from the coroutine's own arguments: a routine
// whose parameters match the promise's leading members would start out already waiting.
// A lambda does not show it (its first argument is the closure), nor would parameters
// that do not convert to those members; hence a free function taking just a wait.
std::vector<std::string> blinkLog;
Routine Blink(YieldInstruction) {
  blinkLog.push_back("blink");
  co_await WaitForSeconds(1.0);
  blinkLog.push_back("done");
}
static_assert(!std::is_aggregate_v<RoutinePromise>, "an aggregate promise is built from the routine's arguments");
}  // namespace

using RoutineTest = EngineTest;

TEST_F(RoutineTest, RunsAtOnceToFirstWait) {
  std::vector<std::string> log;
  Host* h = MakeHost();
  h->StartCoroutine(Mark(log, "r", WaitForNextFrame()));
  EXPECT_EQ(log, std::vector<std::string>{"r:begin"});
  Engine::Frame();
  EXPECT_EQ(log.back(), "r:end@1");
}

TEST_F(RoutineTest, PromiseIsNotBuiltFromRoutineArguments) {
  blinkLog.clear();
  // The 7 s argument is never awaited; it is there to show up in Current() if it leaked into the
  // promise. The routine's real wait is the 1 s inside its body.
  Routine blink = Blink(WaitForSeconds(7.0));
  EXPECT_EQ(blink.Current().kind, YieldInstruction::Kind::None);
  EXPECT_EQ(blink.Current().seconds, 0.0);
  MakeHost()->StartCoroutine(std::move(blink));
  EXPECT_EQ(blinkLog, std::vector<std::string>{"blink"});
  // 1 s is 60 frames: after 59 the routine must still be waiting, and one more finishes it.
  Engine::RunFrames(59);
  EXPECT_EQ(blinkLog.size(), 1u);
  Engine::Frame();
  EXPECT_EQ(blinkLog.back(), "done");
}

struct WaitCase {
  const char* name;
  float timeScale;
  bool realtime;
  double seconds;
  int frames;  // frames after starting at which it resumes; -1 never within 200
};

// Named by its case, not as raw bytes (the struct has padding).
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class RoutineWaitTable : public EngineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTable, ResumesOnFirstFrameReachingTheWait) {
  const WaitCase& c = GetParam();
  Time::timeScale = c.timeScale;
  std::vector<std::string> log;
  Host* h = MakeHost();
  // Both branches are converted by hand because the two wait types differ and the conditional
  // needs one common type.
  YieldInstruction w = c.realtime ? YieldInstruction(WaitForSecondsRealtime(c.seconds))
                                  : YieldInstruction(WaitForSeconds(c.seconds));
  h->StartCoroutine(Mark(log, "w", std::move(w)));
  int resumedAt = -1;
  for (int f = 1; f <= 200 && resumedAt < 0; ++f) {
    Engine::Frame();
    // The second entry is the end mark, so its arrival gives the resuming frame; resumedAt stays
    // -1 if 200 frames pass without it.
    if (log.size() == 2) resumedAt = f;
  }
  EXPECT_EQ(resumedAt, c.frames) << c.name;
}

// Scaled waits count timeScale / 60 s per frame, so 1 s at half speed takes 2 * 60 = 120 frames
// and at scale 0 never ends. Real-time waits ignore the scale: 0.5 s is 30 frames even when
// paused.
INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineWaitTable,
    ::testing::Values(WaitCase{"scaled 1s", 1.f, false, 1.0, 60}, WaitCase{"scaled 0s waits a frame", 1.f, false, 0.0, 1},
                      WaitCase{"half speed", 0.5f, false, 1.0, 120},
                      WaitCase{"paused scaled wait stands", 0.f, false, 0.5, -1},
                      WaitCase{"paused real-time wait runs", 0.f, true, 0.5, 30}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "scaled 1s" becomes
      // "scaled_1s".
      std::string n = info.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(RoutineTest, StopEndsMidWayAndDeactivationStopsAll) {
  std::vector<std::string> log;
  Host* h = MakeHost();
  Coroutine c = h->StartCoroutine(Mark(log, "a", WaitForSeconds(0.5)));
  h->StartCoroutine(Mark(log, "b", WaitForSeconds(0.5)));
  h->StopCoroutine(c);
  EXPECT_FALSE(World::Get().IsRunning(c));
  // Deactivating ends routine "b" for good: switching the object back on does not revive it,
  // though the 60 frames below are twice its 0.5 s wait.
  h->gameObject()->SetActive(false);
  h->gameObject()->SetActive(true);
  Engine::RunFrames(60);
  EXPECT_EQ(log, (std::vector<std::string>{"a:begin", "b:begin"}));
  EXPECT_EQ(World::Get().RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsCleanly) {
  Host* h = MakeHost();
  int after = 0;
  // A lambda coroutine reads its captures through the closure, not from its own frame, so the
  // closure is kept in a variable that outlives the routine.
  auto self = [&]() -> Routine {
    co_await WaitForNextFrame();
    // The routine is executing while it is stopped, so this call has to return into it; it ends at
    // the next co_await.
    h->StopAllCoroutines();
    co_await WaitForNextFrame();  // never resumed
    ++after;
  };
  h->StartCoroutine(self());
  Engine::RunFrames(5);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(World::Get().RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, NestedRoutineRunsInlineAndParentWaitsForIt) {
  std::vector<std::string> log;
  Host* h = MakeHost();
  auto outer = [&]() -> Routine {
    log.push_back("outer:begin");
    co_await Mark(log, "inner", WaitForSeconds(0.1));
    log.push_back("outer:end@" + std::to_string(Time::frameCount));
  };
  h->StartCoroutine(outer());
  EXPECT_EQ(log, (std::vector<std::string>{"outer:begin", "inner:begin"}));
  // 0.1 s is 6 frames. The parent goes on in the same frame in which the nested routine ends,
  // hence @6 for both.
  Engine::RunFrames(6);
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[2], "inner:end@6");
  EXPECT_EQ(log[3], "outer:end@6");
}

TEST_F(RoutineTest, WaitUntilStartedRoutineAndConditions) {
  Host* h = MakeHost();
  bool flag = false;
  std::vector<std::string> log;
  Coroutine child = h->StartCoroutine(Mark(log, "child", WaitUntil([&] { return flag; })));
  auto parent = [&]() -> Routine {
    co_await child;
    log.push_back("parent");
  };
  h->StartCoroutine(parent());
  Engine::RunFrames(3);
  EXPECT_EQ(log.size(), 1u);
  flag = true;
  // Two frames, so the check does not depend on whether the parent notices the child's end in the
  // same frame or the next.
  Engine::RunFrames(2);
  EXPECT_EQ(log.back(), "parent");
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
  Host* h = MakeHost();
  std::vector<std::string> log;
  h->StartCoroutine(Mark(log, "e", WaitForEndOfFrame()));
  Engine::Frame();
  EXPECT_EQ(log.back(), "e:end@1");
}

TEST_F(RoutineTest, ManualSteppingForwardsWaits) {
  std::vector<std::string> log;
  Routine r = Mark(log, "m", WaitForSeconds(2.0));
  // Without a host nothing measures time: MoveNext runs to the next co_await and leaves the wait
  // in Current() for the caller to honour. The second MoveNext therefore resumes at once, without
  // 2 s passing, and answers false because the body has finished.
  ASSERT_TRUE(r.MoveNext());
  EXPECT_EQ(r.Current().kind, YieldInstruction::Kind::Seconds);
  EXPECT_DOUBLE_EQ(r.Current().seconds, 2.0);
  YieldInstruction forwarded = r.TakeCurrent();
  EXPECT_EQ(forwarded.kind, YieldInstruction::Kind::Seconds);
  EXPECT_FALSE(r.MoveNext());
  EXPECT_TRUE(r.Done());
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(RoutineTest, StartOnInactiveObjectFails) {
  Host* h = MakeHost();
  h->gameObject()->SetActive(false);
  std::vector<std::string> log;
  EXPECT_FALSE(h->StartCoroutine(Mark(log, "x", WaitForNextFrame())));
  // Not even the part before the first wait has run.
  EXPECT_TRUE(log.empty());
}
