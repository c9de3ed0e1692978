/*
 * Pins down the order and timing of component callbacks, object destruction, weak references,
 * messages and time scaling. Recorder components append "id.Callback" strings to one shared log,
 * and tests compare that log after stepping frames by hand. Tests that build objects with Make
 * clear the log afterwards, so creation callbacks do not mix with the ones under test. Frames run
 * on the fixture's fixed 60 fps clock, which makes step counts and delays exact enough to assert.
 */
#include <string>
#include <vector>

#include "engine_fixture.h"

using namespace engine;

namespace {
// Shared by all recorders and outlives a single test, so SetUp empties it.
std::vector<std::string> gLog;

// The id is read when a callback runs, so anything logged before it is set starts with a bare dot,
// such as ".Awake".
class Recorder : public MonoBehaviour {
 public:
  std::string id;
  void Awake() override { gLog.push_back(id + ".Awake"); }
  void OnEnable() override { gLog.push_back(id + ".OnEnable"); }
  void Start() override { gLog.push_back(id + ".Start"); }
  void FixedUpdate() override { gLog.push_back(id + ".FixedUpdate"); }
  void Update() override { gLog.push_back(id + ".Update"); }
  void LateUpdate() override { gLog.push_back(id + ".LateUpdate"); }
  void OnDisable() override { gLog.push_back(id + ".OnDisable"); }
  void OnDestroy() override { gLog.push_back(id + ".OnDestroy"); }
};

class UpdateOnly : public MonoBehaviour {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

Recorder* Make(const std::string& id, Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(id, parent);
  auto* r = go->AddComponent<Recorder>();
  r->id = id;  // Awake already ran with an empty id; tests look from here on
  return r;
}
}  // namespace

class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gLog.clear();
  }
};

// Callbacks go phase by phase, not object by object: both objects finish Start before either gets
// Update, and both finish Update before LateUpdate begins. Within a phase the object created first
// comes first.
TEST_F(LifecycleTest, OrderAcrossObjectsInOneFrame) {
  Make("a");
  Make("b");
  gLog.clear();
  // 60 fps and 0.02 s steps: the first frame holds no fixed step.
  Engine::Frame();
  EXPECT_EQ(gLog, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                            "b.LateUpdate"}));
  gLog.clear();
  Engine::Frame();  // 2/60 s passed: one fixed step, before the updates
  EXPECT_EQ(gLog, (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                                            "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesWhenFirstActivated) {
  GameObject* go = GameObject::Create("x");
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>();
  // Awake is still pending on an inactive object, so here the id is set in time to show up in the
  // Awake entry, unlike in Make.
  r->id = "x";
  EXPECT_TRUE(gLog.empty());
  go->SetActive(true);
  EXPECT_EQ(gLog, (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
  gLog.clear();
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(gLog, (std::vector<std::string>{"x.OnDisable", "x.OnEnable"}));  // Awake only once
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildren) {
  Recorder* p = Make("p");
  Recorder* c = Make("c", p->transform());
  gLog.clear();
  p->gameObject()->SetActive(false);
  EXPECT_FALSE(c->gameObject()->activeInHierarchy());
  // The child's own flag is untouched by the parent; only its state in the hierarchy changes.
  EXPECT_TRUE(c->gameObject()->activeSelf());
  EXPECT_EQ(gLog, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdateAndStartWaits) {
  GameObject* go = GameObject::Create("u");
  auto* u = go->AddComponent<UpdateOnly>();
  u->set_enabled(false);
  Engine::RunFrames(3);
  EXPECT_EQ(u->updates, 0);
  EXPECT_FALSE(u->Started());
  u->set_enabled(true);
  Engine::RunFrames(2);
  // Two frames give two updates, so the delayed Start does not cost a frame: the first Update
  // follows in the same one.
  EXPECT_EQ(u->updates, 2);
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndRefsEmpty) {
  Recorder* a = Make("a");
  // One reference to the component and one to its object; both must turn empty when the object
  // goes.
  Ref<Recorder> ref(a);
  Ref<GameObject> goRef(a->gameObject());
  Engine::Frame();
  gLog.clear();

  class Killer : public MonoBehaviour {
   public:
    GameObject* victim = nullptr;
    bool sawAlive = false;
    void Update() override {
      if (!victim) return;
      GameObject::Destroy(victim);
      sawAlive = victim->activeInHierarchy();  // still there during the frame
      // Frames go on after the kill, and without this the next Update would use a pointer to a
      // destroyed object.
      victim = nullptr;
    }
  };
  auto* k = GameObject::Create("k")->AddComponent<Killer>();
  k->victim = a->gameObject();
  Engine::Frame();  // Start of Killer
  Engine::Frame();
  EXPECT_TRUE(k->sawAlive);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(goRef);
  EXPECT_EQ(ref.Get(), nullptr);
  // OnDisable and OnDestroy ran after the frame's updates.
  ASSERT_GE(gLog.size(), 2u);
  EXPECT_EQ(gLog[gLog.size() - 2], "a.OnDisable");
  // As the last entry, this also shows that the destroyed recorder got no further callbacks in the
  // frames that followed.
  EXPECT_EQ(gLog.back(), "a.OnDestroy");
}

TEST_F(LifecycleTest, ReferenceToReusedSlotStaysEmpty) {
  GameObject* a = GameObject::Create("a");
  Ref<GameObject> r(a);
  GameObject::DestroyImmediate(a);
  GameObject* b = GameObject::Create("b");  // likely takes the freed slot
  // If b took the freed slot, a reference that knew only the slot would now lead to b. It has to
  // tell the old occupant from the new one.
  EXPECT_FALSE(r);
  EXPECT_NE(r.Get(), b);
}

TEST_F(LifecycleTest, DestroyWithDelayUsesScaledTime) {
  GameObject* a = GameObject::Create("a");
  Ref<GameObject> r(a);
  GameObject::Destroy(a, 0.5f);
  // At 60 fps the 0.5 s delay is 30 frames. After 29 (about 0.483 s) the object must exist, after
  // 31 (about 0.517 s) it must be gone; frame 30 itself is left open because of rounding.
  Engine::RunFrames(29);
  EXPECT_TRUE(r);
  Engine::RunFrames(2);
  EXPECT_FALSE(r);
}

TEST_F(LifecycleTest, SendMessageReachesRegisteredHandlers) {
  class Listener : public MonoBehaviour {
   public:
    std::string got;
    void Awake() override {
      RegisterMessage("OnRewardVideoWatched", [this](const std::string& a) { got = a; });
    }
  };
  GameObject* go = GameObject::Create("AdsHandler");
  auto* l = go->AddComponent<Listener>();
  // No frame is needed first: the object is active, so AddComponent already ran Awake, which
  // registered the handler. The result tells whether a handler was found.
  EXPECT_TRUE(GameObject::Find("AdsHandler")->SendMessage("OnRewardVideoWatched", "1"));
  EXPECT_EQ(l->got, "1");
  EXPECT_FALSE(go->SendMessage("NoSuchMessage"));
}

TEST_F(LifecycleTest, FindObjectOfTypeSeesInactive) {
  GameObject* go = GameObject::Create("hidden");
  go->AddComponent<UpdateOnly>();
  go->SetActive(false);
  // Inactive objects are included by default; passing false leaves them out.
  EXPECT_NE(FindObjectOfType<UpdateOnly>(), nullptr);
  EXPECT_EQ(FindObjectOfType<UpdateOnly>(false), nullptr);
}

TEST_F(LifecycleTest, TimeScaleZeroStopsFixedStepsAndScaledTime) {
  class Fixed : public MonoBehaviour {
   public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  auto* f = GameObject::Create("f")->AddComponent<Fixed>();
  Engine::RunFrames(60);
  // 60 frames make one second, which holds 1 / 0.02 = 50 fixed steps.
  EXPECT_EQ(f->steps, 50);
  Time::timeScale = 0.f;
  double t = Time::time;
  Engine::RunFrames(60);
  EXPECT_EQ(f->steps, 50);
  EXPECT_DOUBLE_EQ(Time::time, t);
  // Unscaled time keeps running through the second batch and nears 2 s; the bound leaves room for
  // rounding.
  EXPECT_GT(Time::unscaledTime, 1.9);
}
