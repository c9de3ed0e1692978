/*
 * Checks rotations, parenting, child lookup and rounding against values worked out by hand.
 * Vectors are compared per component within a tolerance, since they pass through float quaternions
 * and matrices. The cases pin the conventions other code relies on: angles in degrees, +z as
 * forward, positive yaw turning towards +x and positive pitch looking down.
 */
#include <glm/gtc/epsilon.hpp>

#include "engine_fixture.h"

using namespace engine;

namespace {
::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << "," << a.y << "," << a.z << ") vs (" << b.x << "," << b.y
                                       << "," << b.z << ")";
}
}  // namespace

using TransformTest = EngineTest;

TEST_F(TransformTest, EulerRoundTripAndHeadingConvention) {
  struct C {
    Vector3 euler;
    Vector3 forward;
  };
  // For pitch 30 and yaw 45, forward is (cos30 * sin45, -sin30, cos30 * cos45) = (0.6124, -0.5,
  // 0.6124).
  const C cases[] = {
      {{0, 0, 0}, {0, 0, 1}},   {{0, 90, 0}, {1, 0, 0}},  {{0, 180, 0}, {0, 0, -1}},
      {{0, 270, 0}, {-1, 0, 0}}, {{90, 0, 0}, {0, -1, 0}}, {{30, 45, 0}, {0.6124f, -0.5f, 0.6124f}},
  };
  for (const C& c : cases) {
    Quaternion q = Quat::Euler(c.euler);
    EXPECT_TRUE(Near(q * Vec3::forward, c.forward)) << c.euler.y;
    EXPECT_TRUE(Near(Quat::ToEuler(q), c.euler, 1e-2f));
  }
  // Angles read back as positive turns, so a heading of -90 returns as 270.
  EXPECT_TRUE(Near(Quat::ToEuler(Quat::Euler(0, -90, 0)), {0, 270, 0}, 1e-2f));
  EXPECT_TRUE(Near(Quat::ToEuler(Quat::Euler(10, 20, 30)), {10, 20, 30}, 1e-2f));
}

TEST_F(TransformTest, ParentingKeepsOrDropsWorldPose) {
  GameObject* p = GameObject::Create("p");
  p->transform()->SetPosition({10, 0, 0});
  p->transform()->SetEulerAngles({0, 90, 0});
  p->transform()->SetLocalScale({2, 2, 2});
  GameObject* c = GameObject::Create("c");
  c->transform()->SetPosition({10, 0, 2});

  c->transform()->SetParent(p->transform(), true);
  EXPECT_TRUE(Near(c->transform()->position(), {10, 0, 2}));
  // The child is 2 along world +z from its parent. Under a yaw of 90 the parent's local +x points
  // to world -z, so that offset lies along local -x, and the scale of 2 halves it to -1.
  EXPECT_TRUE(Near(c->transform()->localPosition(), {-1, 0, 0}));

  GameObject* d = GameObject::Create("d");
  d->transform()->SetLocalPosition({1, 0, 0});
  d->transform()->SetParent(p->transform(), false);
  // With the local pose kept, (1, 0, 0) is scaled to 2, turned to world -z and added to the
  // parent's (10, 0, 0).
  EXPECT_TRUE(Near(d->transform()->position(), {10, 0, -2}));
  EXPECT_TRUE(Near(p->transform()->InverseTransformPoint(d->transform()->position()), {1, 0, 0}));
  EXPECT_TRUE(Near(d->transform()->forward(), {1, 0, 0}));
}

TEST_F(TransformTest, FindBySiblingsAndPath) {
  GameObject* root = GameObject::Create("root");
  GameObject* bg = GameObject::Create("bg", root->transform());
  GameObject* pane = GameObject::Create("paneInfo", bg->transform());
  GameObject* other = GameObject::Create("other", root->transform());
  EXPECT_EQ(root->transform()->Find("bg/paneInfo"), pane->transform());
  EXPECT_EQ(root->transform()->Find("bg"), bg->transform());
  EXPECT_EQ(root->transform()->Find("bg/missing"), nullptr);
  EXPECT_EQ(bg->transform()->GetSiblingIndex(), 0);
  // Moving "bg" to the end shifts "other" down to index 0.
  bg->transform()->SetAsLastSibling();
  EXPECT_EQ(bg->transform()->GetSiblingIndex(), 1);
  EXPECT_EQ(root->transform()->GetChild(0), other->transform());
}

TEST_F(TransformTest, LookAtFacesTarget) {
  GameObject* go = GameObject::Create("cam");
  go->transform()->SetPosition({0, 10, -10});
  go->transform()->LookAt({0, 0, 0});
  EXPECT_TRUE(Near(go->transform()->forward(), glm::normalize(Vector3(0, -10, 10))));
  // The target is 10 below and 10 ahead, so the pitch is atan(10 / 10) = 45 degrees, positive for
  // looking down.
  EXPECT_NEAR(go->transform()->eulerAngles().x, 45.f, 1e-3f);
}

TEST_F(TransformTest, CycleIsRefused) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", a->transform());
  // "b" is already a child of "a", so this would close a loop; the call leaves "a" a root.
  a->transform()->SetParent(b->transform());
  EXPECT_EQ(a->transform()->parent(), nullptr);
}

TEST(MathTest, RoundsHalfToEven) {
  // Ties go to the even neighbour: 1.5 and 2.5 both give 2. 1.49 is no tie and goes to the
  // nearest, 1.
  const std::pair<float, int> cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {1.49f, 1}};
  for (auto [v, want] : cases) EXPECT_EQ(Mathf::RoundToInt(v), want) << v;
}
