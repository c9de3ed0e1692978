// Enter/exit messages: which pairs report, when, to whom, and what survives handlers.
#include <gmock/gmock.h>

#include "physics_fixture.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Log lines read as receiver, message, other side: C is a collision, T a trigger, + an enter and -
// an exit. Each side gets its own line, so one contact between two listeners makes two. The boxes
// are one unit wide: at x 3 they are two units apart, at 0.9 they overlap by 0.1. Order within a
// frame is left open, hence UnorderedElementsAre.
TEST_F(PhysicsTest, SolidPairEntersOnceAndExitsWhenApart) {
  GameObject* car = Box("car", {.position = {3, 0, 0}, .body = true});
  GameObject* wall = Box("wall", {.position = {0, 0, 0}});
  Engine::Frame();
  EXPECT_THAT(TakeLog(), IsEmpty());

  car->transform()->SetPosition({0.9f, 0, 0});
  Engine::Frame();
  EXPECT_THAT(TakeLog(), UnorderedElementsAre("car C+ wall", "wall C+ car"));
  // TakeLog emptied the log above, so anything found here would come from these three frames; a
  // standing contact must stay silent.
  Engine::RunFrames(3);  // still overlapping: nothing new
  EXPECT_THAT(TakeLog(), IsEmpty());

  car->transform()->SetPosition({3, 0, 0});
  Engine::Frame();
  EXPECT_THAT(TakeLog(), UnorderedElementsAre("car C- wall", "wall C- car"));
  (void)wall;
}

TEST_F(PhysicsTest, AMovingBoxThatKeepsSomePairsStillEndsTheOneItLeaves) {
  // The car overlaps both walls, then slides along: it stays in the left wall, comes out of
  // the right one (still near it, then far), and the standing pair of walls stays quiet.
  GameObject* car = Box("car", {.position = {0.5f, 0, 0}, .body = true, .size = {2, 1, 1}});
  // The car spans x -0.5 to 1.5, this box -0.7 to 0.3 and the right one 0.8 to 1.8, so the car
  // overlaps both while the two walls stay 0.5 apart. The body here makes left and right a pair
  // that could report, so its silence comes from the gap.
  Box("left", {.position = {-0.2f, 0, 0}, .body = true});
  Box("right", {.position = {1.3f, 0, 0}});
  Engine::Frame();
  EXPECT_THAT(TakeLog(), UnorderedElementsAre("car C+ left", "left C+ car", "car C+ right", "right C+ car"));
  car->transform()->SetPosition({0.45f, 0, 0});  // both still overlapping
  Engine::Frame();
  EXPECT_THAT(TakeLog(), IsEmpty());
  // The car now spans -1.3 to 0.7, which leaves a gap of 0.1 to the right wall at 0.8 while the
  // left wall is still overlapped. One pair has to end without disturbing the other.
  car->transform()->SetPosition({-0.3f, 0, 0});  // out of the right wall, boxes still close
  Engine::Frame();
  EXPECT_THAT(TakeLog(), UnorderedElementsAre("car C- right", "right C- car"));
  // Two more small moves widen the gap to 0.15 and then 0.2. The exit was already sent, so neither
  // may send it again.
  car->transform()->SetPosition({-0.35f, 0, 0});
  Engine::Frame();
  car->transform()->SetPosition({-0.4f, 0, 0});
  Engine::Frame();
  EXPECT_THAT(TakeLog(), IsEmpty());
  // The ended pair must be able to start over: a return to the first position is a new enter for
  // right, while left, never lost, says nothing.
  car->transform()->SetPosition({0.5f, 0, 0});  // back into the right wall
  Engine::Frame();
  EXPECT_THAT(TakeLog(), UnorderedElementsAre("car C+ right", "right C+ car"));
}

TEST_F(PhysicsTest, CollisionCarriesOtherSideAndContactsPointingAtReceiver) {
  GameObject* car = Box("car", {.position = {0.9f, 0, 0}, .body = true});
  car->GetComponent<Rigidbody>()->velocity = {-2, 0, 0};
  GameObject* wall = Box("wall", {.position = {0, 0, 0}});
  Engine::Frame();

  auto* carSide = car->GetComponent<Listener>();
  EXPECT_EQ(carSide->lastEnter.gameObject, wall);
  EXPECT_EQ(carSide->lastEnter.collider, wall->GetComponent<Collider>());
  // The wall has no Rigidbody, so the field is null; a handler has to check it before use. The
  // wall's side below gets the car's body.
  EXPECT_EQ(carSide->lastEnter.rigidbody, nullptr);
  EXPECT_EQ(carSide->lastEnter.relativeVelocity, Vector3(-2, 0, 0));
  // Without this stop an empty contact list would let the loop below pass without checking
  // anything.
  ASSERT_FALSE(carSide->lastContacts.empty());
  for (const ContactPoint& p : carSide->lastContacts) {
    EXPECT_NEAR(p.normal.x, 1.f, 1e-4f);  // out of the wall, towards the car
    EXPECT_LT(p.separation, 0.f);
    // The car's near face is at 0.4 and the wall's at 0.5. The middle is 0.45, and the tolerance
    // of 0.06 accepts a point on either face or between them.
    EXPECT_NEAR(p.point.x, 0.45f, 0.06f);
    EXPECT_EQ(p.thisCollider, car->GetComponent<Collider>());
  }
  auto* wallSide = wall->GetComponent<Listener>();
  EXPECT_EQ(wallSide->lastEnter.rigidbody, car->GetComponent<Rigidbody>());
  ASSERT_FALSE(wallSide->lastContacts.empty());
  // The same contact seen from the wall has its normal turned round: it points at whoever receives
  // the message, so the two sides can't share one unchanged list.
  EXPECT_NEAR(wallSide->lastContacts[0].normal.x, -1.f, 1e-4f);
}

TEST_F(PhysicsTest, TriggerPairSendsTriggerMessages) {
  GameObject* car = Box("car", {.position = {5, 0, 0}, .body = true});
  // One trigger in the pair is enough to turn the messages of both sides into trigger messages;
  // the car's own collider is solid. The road reaches x 1, so a car at 1.2, starting at 0.7, is
  // 0.3 deep in it.
  Box("road", {.position = {0, 0, 0}, .trigger = true, .size = {2, 1, 2}});
  Engine::Frame();
  car->transform()->SetPosition({1.2f, 0, 0});
  Engine::Frame();
  EXPECT_THAT(TakeLog(), UnorderedElementsAre("car T+ road", "road T+ car"));
  car->transform()->SetPosition({5, 0, 0});
  Engine::Frame();
  EXPECT_THAT(TakeLog(), UnorderedElementsAre("car T- road", "road T- car"));
}

// Two boxes placed so that they overlap unless the case's twist says otherwise.
struct PairCase {
  const char* name;
  BoxSpec a, b;
  // Runs after both boxes exist and before the first frame, so the step sees just the twisted
  // state. Null means the specs are used as they are.
  std::function<void(GameObject* a, GameObject* b)> twist;
  // True expects one message to each side, false expects complete silence.
  bool reports;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PairCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class PairRules : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

// Just the receiver at the start of each line is checked, not the kind of message. That lets solid
// and trigger cases share one body: two triggers with one body log T+, a solid pair C+.
TEST_P(PairRules, ReportsOnlyRealPenetrationOfListenedPairs) {
  const PairCase& c = GetParam();
  GameObject* a = Box("a", c.a);
  GameObject* b = Box("b", c.b);
  if (c.twist) c.twist(a, b);
  Engine::Frame();
  if (c.reports)
    EXPECT_THAT(TakeLog(), UnorderedElementsAre(::testing::StartsWith("a "), ::testing::StartsWith("b ")));
  else
    EXPECT_THAT(TakeLog(), IsEmpty());
}

// With b at the origin, an a at x 0.5 is half a unit deep in it, so in those silent cases the
// body, scale, size, layer or parent is the reason and not distance. The limit lies between 0.99,
// which is 0.01 deep and reports, and 1, where faces meet at depth zero and don't. For growth by
// scale, a box at 1.5 starts at x 1; scaled to 2.5 wide it starts at 0.25, inside b's edge at 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, PairRules,
    ::testing::Values(
        PairCase{"SlightPenetration", {.position = {0.99f, 0, 0}, .body = true}, {}, nullptr, true},
        PairCase{"NoRigidbodyOnEitherSide", {.position = {0.5f, 0, 0}}, {}, nullptr, false},
        PairCase{"NoRigidbodyTriggerPair", {.position = {0.5f, 0, 0}}, {.trigger = true}, nullptr, false},
        PairCase{"TwoTriggersOneBody", {.position = {0.5f, 0, 0}, .body = true, .trigger = true}, {.trigger = true},
                 nullptr, true},
        PairCase{"FacesTouching", {.position = {1, 0, 0}, .body = true}, {}, nullptr, false},
        PairCase{"FacesTouchingRotated",
                 {.position = {2, 0, 3}, .body = true, .size = {1, 1, 3}},
                 {.position = {2, 0, 1}, .size = {1, 1, 1}},
                 [](GameObject* a, GameObject* b) {
                   // Quarter turns leave rounding noise in the rotation; faces still only meet.
                   a->transform()->SetEulerAngles({0, 90, 0});
                   // A quarter turn lays local x along world z, so the length of 3 moves from z to
                   // x to keep the box's extent. It still covers z 1.5 to 4.5 and meets b, which
                   // covers 0.5 to 1.5, at exactly 1.5.
                   a->GetComponent<BoxCollider>()->size = {3, 1, 1};
                   b->transform()->SetEulerAngles({0, 270, 0});
                 },
                 false},
        PairCase{"ZeroScaleOnOneAxis", {.position = {0.5f, 0, 0}, .body = true}, {},
                 [](GameObject* a, GameObject*) { a->transform()->SetLocalScale({1, 0, 1}); }, false},
        PairCase{"ZeroScaleOnParent", {.position = {0.5f, 0, 0}, .body = true}, {},
                 [](GameObject* a, GameObject*) {
                   auto* root = GameObject::Create("root");
                   // The zero reaches a only through its parent, so looking at a's own local scale
                   // would not reveal that the box has no thickness in x.
                   root->transform()->SetLocalScale({0, 1, 1});
                   a->transform()->SetParent(root->transform(), false);
                 },
                 false},
        PairCase{"ScaleGrowsBoxIntoContact", {.position = {1.5f, 0, 0}, .body = true}, {},
                 [](GameObject* a, GameObject*) { a->transform()->SetLocalScale({2.5f, 1, 1}); }, true},
        PairCase{"ZeroSize", {.position = {0.5f, 0, 0}, .body = true, .size = {1, 1, 0}}, {}, nullptr, false},
        PairCase{"LayersIgnored", {.position = {0.5f, 0, 0}, .body = true, .layer = 8}, {.layer = 9},
                 [](GameObject*, GameObject*) { Physics::IgnoreLayerCollision(9, 8); }, false},
        PairCase{"OtherLayersIgnored", {.position = {0.5f, 0, 0}, .body = true, .layer = 8}, {.layer = 9},
                 [](GameObject*, GameObject*) { Physics::IgnoreLayerCollision(8, 8); }, true},
        PairCase{"BothCollidersOfOneBody", {.position = {0.5f, 0, 0}, .body = true}, {},
                 [](GameObject* a, GameObject* b) { b->transform()->SetParent(a->transform(), true); }, false}),
    [](const ::testing::TestParamInfo<PairCase>& i) { return std::string(i.param.name); });

// An ignored pair of layers is one setting whichever way round it is named, for setting, clearing
// and reading alike. Layer 8 against itself is a separate entry and stays on.
TEST_F(PhysicsTest, LayerMatrixIsSymmetricAndResets) {
  Physics::IgnoreLayerCollision(8, 13);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(13, 8));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
  Physics::IgnoreLayerCollision(13, 8, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 13));
  // Set again after the clear above, so that Reset has something to undo.
  Physics::IgnoreLayerCollision(8, 13);
  Physics::Reset();
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 13));
}

// A collider without a body of its own belongs to the Rigidbody above it. The object holding the
// collider and the object holding the body both hear the enter, but the wall hears one message,
// naming the part. That makes three lines instead of two.
TEST_F(PhysicsTest, ChildColliderReportsToItsObjectAndToTheBodyObject) {
  GameObject* car = GameObject::Create("car");
  car->AddComponent<Rigidbody>();
  car->AddComponent<Listener>();
  car->transform()->SetPosition({0.5f, 0, 0});
  Box("part", {}, car->transform());
  Box("wall", {});
  Engine::Frame();
  EXPECT_THAT(TakeLog(), UnorderedElementsAre("part C+ wall", "car C+ wall", "wall C+ part"));
}

TEST_F(PhysicsTest, DisabledBehavioursStillHearMessages) {
  GameObject* car = Box("car", {.position = {0.5f, 0, 0}, .body = true});
  // Disabled before the first frame, so the enter itself has to reach a disabled behaviour.
  // Enabled state matters for colliders, as the cases below show, but not for who receives a
  // message.
  car->GetComponent<Listener>()->set_enabled(false);
  Box("wall", {});
  Engine::Frame();
  EXPECT_THAT(TakeLog(), UnorderedElementsAre("car C+ wall", "wall C+ car"));
}

// Leaving the world mid-contact ends the contact without exit messages; coming back
// while still overlapping is a new enter.
struct LeaveCase {
  const char* name;
  // back undoes leave; it is null where the object or collider is destroyed and can't return.
  std::function<void(GameObject*)> leave, back;
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeavingTheWorld : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingTheWorld, SendsNoExitAndReentersFresh) {
  GameObject* car = Box("car", {.position = {0.5f, 0, 0}, .body = true});
  Box("wall", {});
  Engine::Frame();
  // Proves the contact had begun and empties the log; otherwise silence after leaving would mean
  // nothing.
  ASSERT_EQ(TakeLog().size(), 2u);

  GetParam().leave(car);
  // The second frame catches an exit that is sent a step late.
  Engine::RunFrames(2);
  EXPECT_THAT(TakeLog(), IsEmpty());
  if (!GetParam().back) return;
  GetParam().back(car);
  Engine::Frame();
  EXPECT_THAT(TakeLog(), UnorderedElementsAre("car C+ wall", "wall C+ car"));
}

// Where just the collider is disabled or destroyed, the car and its Listener live on and could
// still receive an exit, so the silence there is not for want of a receiver.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeavingTheWorld,
    ::testing::Values(
        LeaveCase{"ColliderDisabled", [](GameObject* g) { g->GetComponent<Collider>()->set_enabled(false); },
                  [](GameObject* g) { g->GetComponent<Collider>()->set_enabled(true); }},
        LeaveCase{"ObjectDeactivated", [](GameObject* g) { g->SetActive(false); },
                  [](GameObject* g) { g->SetActive(true); }},
        LeaveCase{"ObjectDestroyed", [](GameObject* g) { GameObject::Destroy(g); }, nullptr},
        LeaveCase{"ColliderDestroyedAtOnce",
                  [](GameObject* g) { GameObject::DestroyImmediate(g->GetComponent<Collider>()); }, nullptr}),
    [](const ::testing::TestParamInfo<LeaveCase>& i) { return std::string(i.param.name); });

// The collider stays enabled and in the world and merely stops overlapping, so both sides get
// exits, unlike in the cases above.
TEST_F(PhysicsTest, ShrinkingToZeroScaleIsAnOrdinaryExit) {
  GameObject* car = Box("car", {.position = {0.5f, 0, 0}, .body = true});
  Box("wall", {});
  Engine::Frame();
  TakeLog();
  car->transform()->SetLocalScale({0, 0, 0});
  Engine::Frame();
  EXPECT_THAT(TakeLog(), UnorderedElementsAre("car C- wall", "wall C- car"));
}

TEST_F(PhysicsTest, HandlerDestroyingTheOtherSideAtOnceStopsItsMessages) {
  // The car spans x -1.5 to 1.5 and overlaps left, which ends at -0.9, and right, which starts at
  // 0.9, by 0.6 each. Two contacts begin in one step, so one can still be waiting for delivery
  // when the car dies.
  GameObject* car = Box("car", {.position = {0, 0, 0}, .body = true, .size = {3, 1, 1}});
  GameObject* left = Box("left", {.position = {-1.4f, 0, 0}});
  Box("right", {.position = {1.4f, 0, 0}});
  // Whoever hears first destroys the car: no message may reach or mention it afterwards.
  auto destroyCar = [car](Collider*) { GameObject::DestroyImmediate(car); };
  // The handler hangs on left alone. Messages between car and right may come before it or not at
  // all, since pair order is not fixed.
  left->GetComponent<Listener>()->onEnter = destroyCar;
  Engine::Frame();
  std::vector<std::string> log = TakeLog();
  ASSERT_FALSE(log.empty());
  // The log stops where the car died; only the messages before it got through.
  auto died = std::find_if(log.begin(), log.end(), [](const std::string& s) { return s.starts_with("left"); });
  ASSERT_NE(died, log.end());
  // The line at died names the car itself, because that message caused the destruction, so the
  // scan starts one past it.
  for (auto it = died + 1; it != log.end(); ++it) EXPECT_EQ(it->find("car"), std::string::npos) << *it;
  // A destroyed car must not leave contacts behind that end later with exits to left or right.
  Engine::RunFrames(2);
  EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(PhysicsTest, HandlersMayMoveDisableAndDeferDestroy) {
  GameObject* car = Box("car", {.position = {0.5f, 0, 0}, .body = true});
  GameObject* wall = Box("wall", {});
  // The post overlaps the car by 0.1 in z. It overlaps the wall too, but neither of those has a
  // body, so that pair adds no lines.
  GameObject* post = Box("post", {.position = {0.5f, 0, 0.9f}});
  car->GetComponent<Listener>()->onEnter = [&](Collider* other) {
    if (other->gameObject() == wall) GameObject::Destroy(wall);  // deferred: this frame still sees it
    if (other->gameObject() == post) post->GetComponent<Collider>()->set_enabled(false);
    // The first enter already moves the car far away, yet four lines are expected: contacts found
    // in a step are delivered even if an earlier handler of the same step changes the scene.
    car->transform()->SetPosition({10, 0, 0});
  };
  Engine::Frame();
  EXPECT_THAT(TakeLog(), UnorderedElementsAre("car C+ wall", "wall C+ car", "car C+ post", "post C+ car"));
  Engine::Frame();  // the wall and the post left the world, so no exits either
  EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(PhysicsTest, EnterFollowsParentMovement) {
  GameObject* root = GameObject::Create("root");
  GameObject* car = Box("car", {.body = true}, root->transform());
  Box("wall", {.position = {4, 0, 0}});
  Engine::Frame();
  // The car's local position never changes. Its world span becomes 3 to 4 against a wall starting
  // at 3.5, so the step must notice movement that comes from a parent.
  root->transform()->SetPosition({3.5f, 0, 0});
  Engine::Frame();
  EXPECT_THAT(TakeLog(), UnorderedElementsAre("car C+ wall", "wall C+ car"));
  (void)car;
}

TEST_F(PhysicsTest, BodyAddedReparentedOrRemovedLaterIsNoticed) {
  GameObject* crate = Box("crate", {.position = {0.5f, 0, 0}});
  Box("wall", {});
  Engine::Frame();
  EXPECT_THAT(TakeLog(), IsEmpty());

  // Nothing moves in this test; the pair starts and stops reporting purely because a body comes or
  // goes.
  auto* body = crate->AddComponent<Rigidbody>();
  Engine::Frame();
  EXPECT_THAT(TakeLog(), UnorderedElementsAre("crate C+ wall", "wall C+ crate"));

  // The boxes still overlap and both colliders remain, so losing the body ends the contact with
  // ordinary exits rather than silently.
  GameObject::DestroyImmediate(body);  // nobody listens to the pair any more
  Engine::Frame();
  EXPECT_THAT(TakeLog(), UnorderedElementsAre("crate C- wall", "wall C- crate"));

  GameObject* truck = GameObject::Create("truck");
  truck->AddComponent<Rigidbody>();
  Engine::Frame();
  EXPECT_THAT(TakeLog(), IsEmpty());
  // The crate gets a body again through its new parent. The truck has no Listener, so two lines
  // come here, not three as with the child collider above.
  crate->transform()->SetParent(truck->transform(), true);
  Engine::Frame();
  EXPECT_THAT(TakeLog(), UnorderedElementsAre("crate C+ wall", "wall C+ crate"));
}
