// What a physics step spends on box tests: pairs whose colliders did not change since the
// last step keep their contact state without one, and their messages stay the same.
#include <gmock/gmock.h>

#include "physics_fixture.h"

using namespace engine;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {
constexpr int kBoxes = 40;
constexpr int kPairs = kBoxes * (kBoxes - 1) / 2;

std::uint64_t TestsOfOneFrame() {
  const std::uint64_t before = Physics::NarrowphaseTests();
  Engine::Frame();
  return Physics::NarrowphaseTests() - before;
}
}  // namespace

// The finished cars of a level: a pile of bodies at the exit, every pair overlapping.
class ParkedPile : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    for (int i = 0; i < kBoxes; ++i)
      boxes.push_back(Box("car" + std::to_string(i), {.position = {0.02f * static_cast<float>(i), 0, 0}, .body = true}));
    ASSERT_EQ(TestsOfOneFrame(), static_cast<std::uint64_t>(kPairs));
    ASSERT_THAT(TakeLog(), SizeIs(2 * kPairs));
  }
  std::vector<GameObject*> boxes;
};

TEST_F(ParkedPile, StillBoxesCostNoTestsAndSendNothing) {
  for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(TestsOfOneFrame(), 0u) << "frame " << frame;
  EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(ParkedPile, AChangedBoxCostsOnlyItsOwnPairs) {
  struct Case {
    const char* name;
    std::function<void(GameObject*)> change;
  };
  const Case cases[] = {
      {"moved within the pile", [](GameObject* go) { go->transform()->SetPosition(go->transform()->position() + Vector3(0, 0.01f, 0)); }},
      {"grown in place", [](GameObject* go) { go->GetComponent<BoxCollider>()->size = {1.1f, 1, 1}; }},
      {"scaled in place", [](GameObject* go) { go->transform()->SetLocalScale({1, 1.2f, 1}); }},
  };
  for (const Case& c : cases) {
    c.change(boxes[7]);
    EXPECT_EQ(TestsOfOneFrame(), static_cast<std::uint64_t>(kBoxes - 1)) << c.name;
    EXPECT_EQ(TestsOfOneFrame(), 0u) << c.name << ", the step after";
    EXPECT_THAT(TakeLog(), IsEmpty()) << c.name;
  }
}

TEST_F(ParkedPile, ABoxLeavingThePileEndsExactlyItsContacts) {
  boxes[7]->transform()->SetPosition({50, 0, 0});
  EXPECT_LE(TestsOfOneFrame(), static_cast<std::uint64_t>(kBoxes - 1));
  const std::vector<std::string> log = TakeLog();
  EXPECT_THAT(log, SizeIs(2 * (kBoxes - 1)));
  for (const std::string& line : log) EXPECT_THAT(line, ::testing::HasSubstr("car7")) << line;
  EXPECT_THAT(log, ::testing::Contains("car7 C- car0"));

  EXPECT_EQ(TestsOfOneFrame(), 0u);
  boxes[7]->transform()->SetPosition({0.14f, 0, 0});  // back into the pile
  EXPECT_EQ(TestsOfOneFrame(), static_cast<std::uint64_t>(kBoxes - 1));
  EXPECT_THAT(TakeLog(), SizeIs(2 * (kBoxes - 1)));
}

// A pair whose boxes are close but apart keeps that answer while neither side changes; it
// is tested once it first becomes a pair that reports (here: one side gets a body).
TEST_F(PhysicsTest, StillPairsApartCostNoTestsUntilOneChanges) {
  GameObject* a = Box("a", {});
  a->transform()->SetRotation(glm::angleAxis(glm::radians(45.f), Vector3(0, 1, 0)));
  Box("b", {.position = {0.65f, 0, 0.65f}, .size = {0.2f, 0.2f, 0.2f}});  // in a's bounds, off its corner
  GameObject* c = Box("c", {.position = {0, 0, 3}});
  EXPECT_EQ(TestsOfOneFrame(), 0u);  // nobody has a body: nothing to report, nothing tested

  a->AddComponent<Rigidbody>()->isKinematic = true;
  EXPECT_EQ(TestsOfOneFrame(), 1u);
  EXPECT_EQ(TestsOfOneFrame(), 0u);
  EXPECT_THAT(TakeLog(), IsEmpty());

  c->transform()->SetPosition({0, 0, 0.9f});
  EXPECT_EQ(TestsOfOneFrame(), 1u);
  EXPECT_THAT(TakeLog(), ::testing::UnorderedElementsAre("a C+ c", "c C+ a"));
}
