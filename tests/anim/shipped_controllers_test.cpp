/*
 * Checks the animator controllers the game loads as assets against the names and timings that code
 * depends on. The first tests look up triggers, states and clip events in the loaded data; the
 * next two attach a controller to a small object tree, fire its triggers and read back the pose.
 * The last feeds malformed JSON to the parser and expects an error that points at the offending
 * field. The fixture gathers error log lines in a list, which the loading and rejection tests
 * inspect.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/animation_bindings.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "tests/anim/anim_fixture.h"

using namespace engine;

namespace {

// The listener captures this, so TearDown removes it before the fixture goes away; left
// registered, it would write to a destroyed list. Resources are unloaded before listening starts,
// so only errors logged after that are collected.
struct ShippedControllersTest : AnimTest {
  std::vector<std::string> errors;
  int listener = 0;
  void SetUp() override {
    AnimTest::SetUp();
    Resources::UnloadAll();
    listener = Debug::AddListener([this](LogType t, const std::string& m) {
      if (t == LogType::Error) errors.push_back(m);
    });
  }
  void TearDown() override {
    Debug::RemoveListener(listener);
    AnimTest::TearDown();
  }
};

// Only the listed names are required: a controller may hold further triggers and states and still
// pass.
struct Shipped {
  const char* path;
  std::vector<const char*> triggers;
  std::vector<const char*> states;
};

TEST_F(ShippedControllersTest, EveryControllerLoadsWithTheNamesTheGameUses) {
  const Shipped table[] = {
      {"Animators/Page", {"Open", "Close"}, {"In", "Out"}},
      {"Animators/Car", {"Front", "Back"}, {"Idle"}},
      {"Animators/Pedestrian", {"Blocked", "Move", "DefeatFall"}, {"DefeatFall"}},
      {"Animators/Obstacle",
       {"Collided Trigger", "Collided 90 Degrees Trigger", "Collided 180 Degrees Trigger", "Collided 270 Degrees Trigger"},
       {"Idle"}},
      {"Animators/Barrier", {"up", "down"}, {"up", "down"}},
      {"Animators/ArrowSign",
       {"Bottom Arrow Trigger", "Middle Arrow Trigger", "Top Arrow First Trigger", "Top Arrow Second Trigger",
        "Top Arrow Third Trigger", "Top Arrow Fourth Trigger"},
       {"Idle"}},
      {"Animators/BuildingSign", {"Has Fallen Trigger"}, {"Fallen"}},
      {"Animators/TrafficLight", {"Slight Rotation Trigger", "Tap Rotation Trigger"}, {"Idle"}},
  };
  for (const Shipped& s : table) {
    SCOPED_TRACE(s.path);
    AnimatorController* c = Resources::Load<AnimatorController>(s.path);
    ASSERT_NE(c, nullptr);
    for (const char* t : s.triggers) {
      int i = c->FindParameter(AnimatorStringToHash(t));
      // A negative index means the name was not found, and it must stop the test here because the
      // next line indexes with it.
      ASSERT_GE(i, 0) << t;
      EXPECT_EQ(c->parameters()[i].type, AnimatorParameterType::Trigger);
    }
    for (const char* st : s.states) EXPECT_GE(c->FindState(st), 0) << st;
  }
  // Catches a controller that did load but logged an error on the way.
  EXPECT_TRUE(errors.empty());
}

TEST_F(ShippedControllersTest, EndEventsCarryTheNamesTheirReceiversAnswer) {
  const struct {
    const char* path;
    const char* state;
    const char* event;
  } table[] = {{"Animators/Car", "ThrowFront", "ThrowCarFinishAnimationEvent"},
               {"Animators/Car", "ThrowBack", "ThrowCarFinishAnimationEvent"},
               {"Animators/Pedestrian", "DefeatFall", "DefeatAnimationDone"}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.state);
    AnimatorController* c = Resources::Load<AnimatorController>(row.path);
    ASSERT_NE(c, nullptr);
    const AnimatorState& s = c->states()[c->FindState(row.state)];
    // Calling back() on an empty list is undefined, so a clip without events has to end the test
    // here.
    ASSERT_TRUE(s.clip && !s.clip->events.empty());
    EXPECT_EQ(s.clip->events.back().functionName, row.event);
    // The last event must sit at the very end of the clip, so its receiver is told when the motion
    // is over and not before.
    EXPECT_FLOAT_EQ(s.clip->events.back().time, s.clip->length);
  }
}

TEST_F(ShippedControllersTest, BarrierStaysUpForEveryCarAndGoesDownOnceForGood) {
  GameObject* barrier = GameObject::Create("Barrier");
  // The animator goes on the parent while the angle is read from this child, so the controller has
  // to drive an object below its own.
  Transform* bar = GameObject::Create("Bar", barrier->transform())->transform();
  Animator* a = barrier->AddComponent<Animator>();
  ASSERT_TRUE(a->SetController("Animators/Barrier"));
  auto angle = [&] { return bar->localEulerAngles().z; };

  // Three cars enter one after another; only the last one leaving lowers the bar.
  for (int car = 0; car < 3; ++car) {
    a->SetTrigger("up");
    Engine::RunSeconds(0.4);
  }
  Engine::RunSeconds(0.5);
  EXPECT_NEAR(angle(), 80.f, 0.5f);
  // One "down" must be enough after three "up" triggers. An "up" still pending could raise the bar
  // again during the next two seconds.
  a->SetTrigger("down");
  Engine::RunSeconds(2.0);
  EXPECT_NEAR(angle(), 0.f, 0.5f);
  EXPECT_TRUE(a->IsInState("Idle"));
}

// The page framework's behaviour, as the pages register it.
struct PageJournal : StateMachineBehaviour {
  // Static because the test registers only the type and never holds an instance to read from. It
  // outlives a test run, so the test clears it first.
  static inline std::vector<std::string> exits;
  void OnStateExit(Animator&, const AnimatorStateInfo& s, int) override {
    // std::to_string gives six decimals, so 0.3 becomes "0.300000" and the first four characters
    // leave "0.30".
    exits.push_back(std::string(s.name) + " " + std::to_string(s.length).substr(0, 4));
  }
};
struct FakeGroup : Behaviour {
  float alpha = 1;
};

TEST_F(ShippedControllersTest, PageOpensAndClosesThroughItsStatesOnUnscaledTime) {
  PageJournal::exits.clear();
  StateMachineBehaviour::Register<PageJournal>("UIPageAnimEventTrigger");
  AnimationBindings::Register<FakeGroup>(
      "CanvasGroup.alpha", [](FakeGroup& g) { return g.alpha; }, [](FakeGroup& g, float v) { g.alpha = v; });
  GameObject* page = GameObject::Create("Settle");
  FakeGroup* group = page->AddComponent<FakeGroup>();
  Animator* a = page->AddComponent<Animator>();
  a->updateMode = AnimatorUpdateMode::UnscaledTime;
  ASSERT_TRUE(a->SetController("Animators/Page"));
  Time::timeScale = 0.f;  // a paused game still animates its pages

  a->SetTrigger("Open");
  Engine::RunFrames(1);
  EXPECT_LT(group->alpha, 0.5f);
  EXPECT_LT(page->transform()->localScale().x, 1.f);
  // Longer than the 0.30 s of the "In" state, so the page must reach "Shown" by itself, without a
  // second trigger.
  Engine::RunSeconds(0.5);
  EXPECT_TRUE(a->IsInState("Shown"));
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
  EXPECT_EQ(page->transform()->localScale(), Vec3::one);

  a->SetTrigger("Close");
  Engine::RunSeconds(0.5);
  EXPECT_TRUE(a->IsInState("Hidden"));
  EXPECT_FLOAT_EQ(group->alpha, 0.f);
  // "Shown" was also left when the page closed but is absent here, so the behaviour reports only
  // the two moving states.
  const std::vector<std::string> expected = {"In 0.30", "Out 0.30"};
  EXPECT_EQ(PageJournal::exits, expected);
}

TEST_F(ShippedControllersTest, BrokenControllersAreRejectedNamingFileAndField) {
  // Each row is valid JSON that breaks one rule, with the path expected in the error. In
  // keys[0][1] the last index picks the key's value, a lone number where localScale needs more,
  // and not its time.
  const struct {
    const char* json;
    const char* field;
  } table[] = {
      {R"({"states": [{"name": "A", "transitions": [{"to": "B", "trigger": "Go"}]}]})", "states[0].transitions[0].to"},
      {R"({"parameters": [{"name": "Go"}], "states": [{"name": "A", "transitions": [{"to": "A", "trigger": "Went"}]}]})",
       "states[0].transitions[0].conditions[0].parameter"},
      {R"({"states": [{"name": "A", "clip": {"curves": [{"property": "localScale", "keys": [[0, 1]]}]}}]})",
       "states[0].clip.curves[0].keys[0][1]"},
      {R"({"states": [{"name": "A", "clip": {"curves": [{"property": "localPosition.w", "keys": [[0, 1]]}]}}]})",
       "states[0].clip.curves[0].property"},
      {R"({"parameters": [{"name": "X", "type": "Integer"}], "states": [{"name": "A"}]})", "parameters[0].type"},
      {R"({"states": "none"})", "states"},
      {R"({"states": [{"name": "A"}], "defaultState": "B"})", "defaultState"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.field);
    // Emptied for every row, so that front() below is the first error of this row and not of an
    // earlier one.
    errors.clear();
    auto c = AnimatorController::FromJson(nlohmann::json::parse(row.json), "Animators/Broken.json");
    EXPECT_EQ(c, nullptr);
    ASSERT_FALSE(errors.empty());
    // The closing colon makes the path match in full: without it, the expected "states" would also
    // accept an error about "states[0].clip".
    EXPECT_NE(errors.front().find(std::string("Animators/Broken.json: ") + row.field + ":"), std::string::npos)
        << errors.front();
  }
}

}  // namespace
