// Ray casts, box overlaps and layer names.
#include <gmock/gmock.h>

#include <array>

#include "physics_fixture.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {
std::string NameOf(Collider* c) { return c ? c->gameObject()->name : "(none)"; }
}  // namespace

class RayTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    // Along +Z from the origin: a trigger, a car, an obstacle, another car.
    Box("road", {.position = {0, 0, 2}, .trigger = true});
    // A front face lies 0.5 before its centre, so along the ray near is met at 4.5, obstacle at
    // 7.5 and far at 10.5.
    Box("near", {.position = {0, 0, 5}, .layer = 8});
    Box("obstacle", {.position = {0, 0, 8}, .layer = 9});
    Box("far", {.position = {0, 0, 11}, .layer = 8});
  }
  // Folds a miss and the name of the hit into one string, so a case needs just one expected value.
  // The hit is read only when Raycast returns true.
  static std::string Cast(const Ray& r, float maxDistance, int mask,
                          QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
    RaycastHit hit;
    return Physics::Raycast(r, hit, maxDistance, mask, q) ? NameOf(hit.collider) : "(none)";
  }
};

TEST_F(RayTest, NearestHitWithPointNormalAndDistance) {
  RaycastHit hit;
  // The direction has length 2, yet the distance must come out as 4.5 and not 2.25: it is measured
  // in world units. The mask leaves out the road, which is nearer but on layer 0.
  ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 2}}, hit, 100.f, 1 << 8));
  EXPECT_EQ(NameOf(hit.collider), "near");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  // The normal points back against the ray.
  EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
  EXPECT_EQ(hit.transform(), hit.collider->transform());
}

struct RayCase {
  const char* name;
  Ray ray;
  float maxDistance;
  int mask;
  QueryTriggerInteraction triggers;
  const char* expected;
};
void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class RayCases : public RayTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayCases, HitsWhatTheMaskAndDistanceAllow) {
  const RayCase& c = GetParam();
  EXPECT_EQ(Cast(c.ray, c.maxDistance, c.mask, c.triggers), c.expected);
}

constexpr auto kUse = QueryTriggerInteraction::UseGlobal;
// TooShort stops at 4.4, just before the face at 4.5. StartsInsideABox begins at the centre of
// near and must pass through it to far. MaskedOutNearerLayerSkipped starts at 6, behind near, and
// skips the obstacle on layer 9. A zero direction counts as a miss.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayCases,
    ::testing::Values(RayCase{"TriggersHitByDefault", {{0, 0, 0}, {0, 0, 1}}, 100, Physics::AllLayers, kUse, "road"},
                      RayCase{"TriggersIgnoredOnRequest", {{0, 0, 0}, {0, 0, 1}}, 100, Physics::AllLayers,
                              QueryTriggerInteraction::Ignore, "near"},
                      RayCase{"CarLayerOnly", {{0, 0, 0}, {0, 0, 1}}, 100, 1 << 8, kUse, "near"},
                      RayCase{"MaskedOutNearerLayerSkipped", {{0, 0, 6}, {0, 0, 1}}, 100, 1 << 8, kUse, "far"},
                      RayCase{"ObstacleLayerOnly", {{0, 0, 0}, {0, 0, 1}}, 100, 1 << 9, kUse, "obstacle"},
                      RayCase{"TooShort", {{0, 0, 0}, {0, 0, 1}}, 4.4f, 1 << 8, kUse, "(none)"},
                      RayCase{"StartsInsideABox", {{0, 0, 5}, {0, 0, 1}}, 100, 1 << 8, kUse, "far"},
                      RayCase{"PointingAway", {{0, 0, 0}, {0, 0, -1}}, 100, Physics::AllLayers, kUse, "(none)"},
                      RayCase{"ZeroDirection", {{0, 0, 0}, {0, 0, 0}}, 100, Physics::AllLayers, kUse, "(none)"},
                      RayCase{"IgnoreRaycastLayerByDefault", {{0, 5, 2}, {0, -1, 0}}, 100,
                              Physics::DefaultRaycastLayers, kUse, "road"}),
    [](const ::testing::TestParamInfo<RayCase>& i) { return std::string(i.param.name); });

// No frame runs in this test, so each cast must see the current flag, position, layer and active
// state by itself.
TEST_F(RayTest, GlobalFlagAndMovedObjectsAreSeenWithoutAStep) {
  Physics::queriesHitTriggers = false;
  EXPECT_EQ(Cast({{0, 0, 0}, {0, 0, 1}}, 100, Physics::AllLayers), "near");
  // An explicit Collide wins over the global flag, which is still false.
  EXPECT_EQ(Cast({{0, 0, 0}, {0, 0, 1}}, 100, Physics::AllLayers, QueryTriggerInteraction::Collide), "road");

  GameObject* mover = Box("mover", {.position = {20, 0, 0}, .layer = 8});
  // Brought from far off the ray to z = 3.5, where its front face at 3 comes before near at 4.5.
  mover->transform()->SetPosition({0, 0, 3.5f});
  EXPECT_EQ(Cast({{0, 0, 0}, {0, 0, 1}}, 100, 1 << 8), "mover");
  mover->layer = 2;  // "Ignore Raycast"
  EXPECT_EQ(Cast({{0, 0, 0}, {0, 0, 1}}, 100, Physics::DefaultRaycastLayers), "near");
  mover->SetActive(false);
  // AllLayers would still include the mover on layer 2, so only its being inactive lets the ray
  // reach near.
  EXPECT_EQ(Cast({{0, 0, 0}, {0, 0, 1}}, 100, Physics::AllLayers), "near");
}

TEST_F(PhysicsTest, ColliderCentreAndSizeFollowRotationAndScale) {
  GameObject* go = Box("turned", {});
  go->GetComponent<BoxCollider>()->center = {0, 0, 1};
  go->transform()->SetEulerAngles({0, 90, 0});  // +Z turns to +X
  go->transform()->SetLocalScale({2, 2, 2});    // centre at x = 2, half extents 1
  RaycastHit hit;
  // The box spans 1 to 3 in x, so a ray from 10 travels 7 to reach it.
  ASSERT_TRUE(Physics::Raycast({{10, 0, 0}, {-1, 0, 0}}, hit));
  EXPECT_NEAR(hit.distance, 7.f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, 1.f, 1e-3f);
  // The half extent in z is 1 as well: a ray down at z = 0.9 meets the top at y = 1, and the one
  // at 1.1 passes by.
  ASSERT_TRUE(Physics::Raycast({{2, 10, 0.9f}, {0, -1, 0}}, hit));
  EXPECT_NEAR(hit.point.y, 1.f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast({{2, 10, 1.1f}, {0, -1, 0}}, hit));
}

TEST_F(PhysicsTest, RotatedOverlapBoxFindsOnlyWhatItReallyCovers) {
  // A diamond (a unit-half box turned 45 degrees) at the origin reaches 1.414 along X
  // and Z but not into the corners of its bounding square.
  Box("onAxis", {.position = {1.8f, 0, 0}, .layer = 8});
  // Its nearest corner is (1.2, 1.2). That is within the bounds of the diamond, which reach 1.414,
  // but outside the diamond itself, where |x| + |z| stays within 1.414. A test of bounds alone
  // would wrongly find it.
  Box("inCorner", {.position = {1.7f, 0, 1.7f}, .layer = 8});
  Box("otherLayer", {.position = {-1.8f, 0, 0}, .layer = 9});
  Box("trigger", {.position = {0, 0, -1.8f}, .trigger = true, .layer = 8});
  const Quaternion turned = Quat::Euler(0, 45, 0);
  std::vector<Collider*> found;
  std::vector<std::string> names;
  auto run = [&](const Quaternion& q, int mask, QueryTriggerInteraction t) {
    // The same vector serves every run, so OverlapBox must replace its contents; leftovers would
    // break the later expectations.
    Physics::OverlapBox({0, 0, 0}, {1, 1, 1}, q, mask, found, t);
    names.clear();
    for (Collider* c : found) names.push_back(NameOf(c));
    return names;
  };
  EXPECT_THAT(run(turned, 1 << 8, QueryTriggerInteraction::UseGlobal), UnorderedElementsAre("onAxis", "trigger"));
  EXPECT_THAT(run(turned, 1 << 8, QueryTriggerInteraction::Ignore), ElementsAre("onAxis"));
  EXPECT_THAT(run(Quat::identity, Physics::AllLayers, QueryTriggerInteraction::UseGlobal), IsEmpty())
      << "unturned, the box only meets nothing: faces at 1.0 vs boxes from 1.3";
  EXPECT_THAT(run(turned, Physics::AllLayers, QueryTriggerInteraction::UseGlobal),
              UnorderedElementsAre("onAxis", "otherLayer", "trigger"));
}

// The query box spans -1.5 to 4.5 in x and the cars -0.5 to 3.5, so all four overlap it. With room
// for two, the result is the number written, not the number found.
TEST_F(PhysicsTest, OverlapBoxNonAllocStopsAtTheBufferAndCountsEachColliderOnce) {
  for (int i = 0; i < 4; ++i) Box("car" + std::to_string(i), {.position = {static_cast<float>(i), 0, 0}});
  std::array<Collider*, 2> small{};
  EXPECT_EQ(Physics::OverlapBoxNonAlloc({1.5f, 0, 0}, {3, 1, 1}, small), 2);
  EXPECT_NE(small[0], small[1]);
  std::array<Collider*, 8> large{};
  EXPECT_EQ(Physics::OverlapBoxNonAlloc({1.5f, 0, 0}, {3, 1, 1}, large), 4);
  // A half extent of zero leaves no volume, so nothing overlaps.
  EXPECT_EQ(Physics::OverlapBoxNonAlloc({1.5f, 0, 0}, {0, 1, 1}, large), 0);
  // Faces that only meet do not overlap: the box ends at x = -0.5 where car0 begins.
  EXPECT_EQ(Physics::OverlapBoxNonAlloc({-1, 0, 0}, {0.5f, 0.5f, 0.5f}, large), 0);
}

TEST_F(PhysicsTest, LayerNamesAndMasks) {
  LayerMask::SetLayerName(8, "Car");
  LayerMask::SetLayerName(9, "Obstacle");
  EXPECT_EQ(LayerMask::NameToLayer("Car"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  // "Default" is layer 0 and gives bit 1. The unknown name adds nothing, although NameToLayer
  // returns -1 for it.
  EXPECT_EQ(LayerMask::GetMask("Default", "Car", "Nope"), 1 | (1 << 8));
  EXPECT_EQ(LayerMask::GetMask(std::string("Obstacle")), 1 << 9);
  EXPECT_EQ(LayerMask::LayerToName(8), "Car");
  // An index out of range gives an empty name instead of failing.
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  LayerMask::SetLayerName(32, "Bad");  // logged, ignored
  EXPECT_EQ(LayerMask::NameToLayer("Bad"), -1);
  LayerMask::SetLayerName(31, "Top");
  // Layer 31 is the highest and uses the sign bit, so the mask is a negative int. The shift is
  // done on an unsigned value and then cast.
  EXPECT_EQ(LayerMask::GetMask("Top"), static_cast<int>(1u << 31));
}
