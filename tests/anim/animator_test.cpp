/*
 * Exercises the animator with a small controller: triggers, exit times, clip events, state
 * behaviours, time modes and changes made from inside an event. The fixture builds the objects and
 * compiles the Idle, Throw and Rest graph; Make() then puts an animator on the root. Some tests
 * step Update by hand to hit exact times, others run the engine on its fixed 60 fps clock. Tests
 * that alter the controller compile it again before making their animator.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "tests/anim/anim_fixture.h"

using namespace engine;

namespace {

// The value is a plain share of the length, which keeps expected numbers easy to work out: 0 to 30
// over 0.5 s stands at 15 after 0.25 s.
AnimationClip Ramp(const std::string& path, const std::string& property, float from, float to, float length) {
  AnimationClip clip;
  clip.AddCurve(path, property, AnimationCurve({{0, from}, {length, to}}, CurveInterpolation::Linear));
  return clip;
}

// Records what the state behaviours hear, in order.
struct Journal {
  // Static because behaviours are attached by registered name and a test holds no instance to read
  // from. It outlives a test, so SetUp has to clear it.
  static inline std::vector<std::string> lines;
};
struct RecordingBehaviour : StateMachineBehaviour {
  void OnStateEnter(Animator&, const AnimatorStateInfo& s, int) override {
    Journal::lines.push_back("enter " + std::string(s.name));
  }
  void OnStateExit(Animator&, const AnimatorStateInfo& s, int) override {
    // std::to_string writes six decimals, so a length of 0.5 appears as 0.500000 in the expected
    // lines.
    Journal::lines.push_back("exit " + std::string(s.name) + " " + std::to_string(s.length));
  }
};

// A body child, a controller with Idle / Throw (0.5 s tilt, end event) / Rest, and a
// receiver that counts the end events.
class AnimatorTest : public AnimTest {
 protected:
  void SetUp() override {
    // Runs first because it resets the engine; the objects below belong to the engine that
    // follows.
    AnimTest::SetUp();
    Journal::lines.clear();
    StateMachineBehaviour::Register<RecordingBehaviour>("Recording");
    root = GameObject::Create("Car");
    body = GameObject::Create("Body", root->transform());
    receiver = root->AddComponent<Receiver>();

    controller.name = "Test";
    controller.AddParameter("Throw", AnimatorParameterType::Trigger);
    controller.AddParameter("Reset", AnimatorParameterType::Trigger);
    controller.AddState("Idle");
    AnimationClip tilt = Ramp("Body", "localEulerAngles.x", 0, 30, 0.5f);
    tilt.AddEvent(0.5f, "ThrowDone", "end");
    AnimatorState& throwState = controller.AddState("Throw", tilt);
    throwState.behaviours = {"Recording"};
    controller.AddState("Rest", Ramp("Body", "localPosition.y", 1, 2, 1.f)).behaviours = {"Recording"};
    controller.AddTransition("Idle", "Throw").When("Throw");
    // Exit time 1 is one full pass of the clip, here 0.5 s, the same moment as the end event.
    controller.AddTransition("Throw", "Rest").AtExitTime(1);
    controller.AddAnyStateTransition("Idle").When("Reset");
    ASSERT_TRUE(controller.Compile());
  }
  Animator* Make() {
    Animator* a = root->AddComponent<Animator>();
    // The animator gets a pointer to the fixture's controller, so several animators in one test
    // can share it.
    a->SetController(&controller);
    return a;
  }
  float Tilt() const { return body->transform()->localEulerAngles().x; }

  struct Receiver : MonoBehaviour {
    int ends = 0;
    std::string argument;
    void Awake() override {
      RegisterMessage("ThrowDone", [this](const std::string& a) {
        ++ends;
        argument = a;
      });
    }
  };

  AnimatorController controller;
  GameObject* root = nullptr;
  GameObject* body = nullptr;
  Receiver* receiver = nullptr;
};

TEST_F(AnimatorTest, TriggerStartsTheClipAndIsConsumed) {
  Animator* a = Make();
  Engine::RunFrames(3);
  EXPECT_TRUE(a->IsInState("Idle"));
  EXPECT_FLOAT_EQ(Tilt(), 0.f);

  a->SetTrigger("Throw");
  Engine::RunSeconds(0.25);
  EXPECT_TRUE(a->IsInState("Throw"));
  EXPECT_FALSE(a->IsTriggerSet("Throw"));
  // The tilt turns 60 degrees a second, one degree per frame at 60 fps, so the tolerance allows a
  // frame either way.
  EXPECT_NEAR(Tilt(), 15.f, 1.f);
}

TEST_F(AnimatorTest, ResetTriggerCancelsAPendingTrigger) {
  Animator* a = Make();
  a->SetTrigger("Throw");
  // No update runs between the two calls, so the animator has no chance to act on the trigger.
  a->ResetTrigger("Throw");
  Engine::RunFrames(5);
  EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(AnimatorTest, ClipEndFiresTheEventOnceAndMovesOnWithTheLeftoverTime) {
  Animator* a = Make();
  a->SetTrigger("Throw");
  // A zero step takes the transition without using clip time, so the 0.4 s below counts from the
  // start of Throw.
  a->Update(0.f);
  a->Update(0.4f);
  EXPECT_EQ(receiver->ends, 0);
  a->Update(0.2f);  // 0.1 s past the end: the next state has played 0.1 s
  EXPECT_EQ(receiver->ends, 1);
  EXPECT_EQ(receiver->argument, "end");
  EXPECT_TRUE(a->IsInState("Rest"));
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.1f, 1e-4f);
  EXPECT_NEAR(body->transform()->localPosition().y, 1.1f, 1e-4f);
  // Rest leaves the tilt alone, so it is back at its bound value.
  EXPECT_NEAR(Tilt(), 0.f, 1e-3f);
  // Three more seconds run well past the end of Rest and must not bring the event back.
  for (int i = 0; i < 10; ++i) a->Update(0.3f);
  EXPECT_EQ(receiver->ends, 1);
}

TEST_F(AnimatorTest, NonLoopingEndEventFiresOnceWhenTheStateStays) {
  controller.AddState("Hold", [] {
    AnimationClip c = Ramp("", "localScale.x", 1, 2, 0.3f);
    c.AddEvent(0.3f, "ThrowDone");
    return c;
  }());
  controller.AddAnyStateTransition("Hold").When("Throw");
  ASSERT_TRUE(controller.Compile());
  Animator* a = Make();
  a->Play("Hold");
  // Nothing leads out of Hold here, so 2 s pass over a 0.3 s clip: the event must not repeat and
  // the scale must stay at its end value.
  Engine::RunSeconds(2.0);
  EXPECT_EQ(receiver->ends, 1);
  EXPECT_FLOAT_EQ(root->transform()->localScale().x, 2.f);
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesWhateverStateIsPlaying) {
  Animator* a = Make();
  a->SetTrigger("Throw");
  a->Update(0.1f);
  ASSERT_TRUE(a->IsInState("Throw"));
  a->SetTrigger("Reset");
  a->Update(0.1f);
  EXPECT_TRUE(a->IsInState("Idle"));
  EXPECT_NEAR(Tilt(), 0.f, 1e-3f);  // Idle animates nothing: defaults are written back
  // Throw was left long before its 0.5 s were up, so its end event never came due.
  EXPECT_EQ(receiver->ends, 0);

  // In Idle already: no transition to self, so the trigger waits for a later state.
  a->SetTrigger("Reset");
  a->Update(0.1f);
  EXPECT_TRUE(a->IsTriggerSet("Reset"));
}

TEST_F(AnimatorTest, StateBehavioursHearEnterAndExitWithNameAndLength) {
  controller.GetState("Rest")->speed = 2.f;  // 1 s clip at double speed lasts 0.5 s
  ASSERT_TRUE(controller.Compile());
  Animator* a = Make();
  a->SetTrigger("Throw");
  a->Update(0.f);
  // Crosses the end of Throw at 0.5 s and goes 0.1 s into Rest, which gives an exit and an enter
  // in one step.
  a->Update(0.6f);
  a->SetTrigger("Reset");
  a->Update(0.f);
  // Idle has no behaviour attached, so entering or leaving it adds no line.
  const std::vector<std::string> expected = {"enter Throw", "exit Throw 0.500000", "enter Rest",
                                             "exit Rest 0.500000"};
  EXPECT_EQ(Journal::lines, expected);
}

TEST_F(AnimatorTest, UnscaledAnimatorPlaysWhileTimeIsStopped) {
  GameObject* other = GameObject::Create("Other");
  // Curves find their object by path below the animator's own object, so the second one needs a
  // Body child too.
  GameObject::Create("Body", other->transform());
  Animator* scaled = Make();
  Animator* unscaled = other->AddComponent<Animator>();
  unscaled->SetController(&controller);
  unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
  Time::timeScale = 0.f;
  scaled->SetTrigger("Throw");
  unscaled->SetTrigger("Throw");
  Engine::RunSeconds(1.0);
  EXPECT_TRUE(unscaled->IsInState("Rest"));
  // Stopped time does not hold back the trigger: the transition is taken, but the clip stays at
  // its first moment and the tilt at 0.
  EXPECT_TRUE(scaled->IsInState("Throw"));
  EXPECT_FLOAT_EQ(Tilt(), 0.f);
}

TEST_F(AnimatorTest, DisabledAtTheEndEventKeepsThePoseAndReEnablingRestoresIt) {
  Animator* a = Make();
  receiver->RegisterMessage("ThrowDone", [a](const std::string&) { a->set_enabled(false); });
  a->SetTrigger("Throw");
  Engine::RunSeconds(1.0);
  EXPECT_FALSE(a->enabled());
  // The event and the move to Rest fall due together; disabling from inside the event stops the
  // move, and the pose stays at the full 30 degrees.
  EXPECT_TRUE(a->IsInState("Throw"));
  EXPECT_NEAR(Tilt(), 30.f, 1e-3f);

  a->set_enabled(true);
  // Enabling starts over: first state, bound values and no trigger carried across.
  EXPECT_TRUE(a->IsInState("Idle"));
  EXPECT_NEAR(Tilt(), 0.f, 1e-3f);
  EXPECT_FALSE(a->IsTriggerSet("Throw"));
}

TEST_F(AnimatorTest, DestroyingTheAnimatorFromItsOwnEventIsSafe) {
  Animator* a = Make();
  Animator* b = body->AddComponent<Animator>();  // a second one, ticked after the first
  b->SetController(&controller);
  // Removes the animator while its own update is still on the way through the event.
  receiver->RegisterMessage("ThrowDone", [a](const std::string&) { GameObject::DestroyImmediate(a); });
  a->SetTrigger("Throw");
  b->SetTrigger("Throw");
  Engine::RunSeconds(1.0);
  EXPECT_EQ(root->GetComponent<Animator>(), nullptr);
  // The second animator must still get its updates after the first one vanished in the middle of a
  // frame.
  EXPECT_TRUE(b->IsInState("Rest"));
  GameObject::Destroy(root);
  Engine::RunFrames(2);
  EXPECT_EQ(GameObject::Find("Car"), nullptr);
}

TEST_F(AnimatorTest, LoopingClipRepeatsItsEventsEveryPass) {
  AnimationClip bob = Ramp("", "localPosition.y", 0, 1, 0.5f);
  bob.AddEvent(0.25f, "ThrowDone");
  controller.AddState("Bob", bob, true);
  ASSERT_TRUE(controller.Compile());
  Animator* a = Make();
  a->Play("Bob");
  // The events fall at 0.25, 0.75, 1.25 and 1.75 s, between the 0.1 s steps, so small rounding
  // errors cannot change the count.
  for (int i = 0; i < 20; ++i) a->Update(0.1f);  // 2 s = four passes
  EXPECT_EQ(receiver->ends, 4);
  EXPECT_TRUE(a->IsInState("Bob"));
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedAndIgnored) {
  Animator* a = Make();
  int warnings = 0;
  // The comparison adds 1 for a warning and 0 for other lines; the two unknown names must give one
  // each.
  int id = Debug::AddListener([&](LogType t, const std::string&) { warnings += t == LogType::Warning; });
  a->SetTrigger("Nope");
  a->Play("Nowhere");
  Debug::RemoveListener(id);
  EXPECT_EQ(warnings, 2);
  EXPECT_TRUE(a->IsInState("Idle"));
}

}  // namespace
