/*
 * Exercises named object pools: the order they hand objects out in, growth past the starting size,
 * exhaustion, and the refusal of a name already in use. The fixture registers one template, each
 * test adds its own pool from it through PoolManager, and the checks compare the objects received
 * with the slots of the pool.
 */
#include <gtest/gtest.h>

#include "../core/engine_fixture.h"
#include "engine/core/log.h"
#include "game/pool/pool.h"

using namespace engine;

class PoolTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    prefab = Resources::RegisterTemplate("Test/Car", [](GameObject& go) { GameObject::Create("body", go.transform()); });
  }
  void TearDown() override {
    // Pools are held by PoolManager, not by the test, so they are emptied here while the engine
    // fixture is still up.
    PoolManager::DestroyAll();
    EngineTest::TearDown();
  }
  Prefab* prefab = nullptr;
};

TEST_F(PoolTest, HandsOutInCreationOrderAndGrowsWithSuffix) {
  Pool* pool = PoolManager::AddPool({"Movable_1x2", PoolType::Single, prefab, 5, true, nullptr});
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->Count(), 5);
  std::vector<GameObject*> taken;
  // Five objects exist from the start, so the sixth request finds none free and makes the pool
  // grow to 6.
  for (int i = 0; i < 6; ++i) taken.push_back(pool->GetPooledObject());
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(taken[i], pool->At(i));
    EXPECT_EQ(taken[i]->name, "Car");
  }
  EXPECT_EQ(taken[5]->name, "Car e");
  EXPECT_TRUE(taken[5]->activeSelf());
  EXPECT_EQ(pool->Count(), 6);
  // Returning frees them in place; the first free one comes back first.
  pool->ReturnToPoolEverything();
  EXPECT_FALSE(taken[0]->activeSelf());
  // With false the object is handed out without being activated, so it is still inactive
  // afterwards.
  EXPECT_EQ(pool->GetPooledObject(false), taken[0]);
  EXPECT_FALSE(taken[0]->activeSelf());
}

TEST_F(PoolTest, FixedPoolAnswersNothingWhenExhausted) {
  Pool* pool = PoolManager::AddPool({"fixed", PoolType::Single, prefab, 1, false, nullptr});
  EXPECT_NE(pool->GetPooledObject(), nullptr);
  // Growth is off and the single object is already out, so the answer is null.
  EXPECT_EQ(pool->GetPooledObject(), nullptr);
}

TEST_F(PoolTest, DuplicateNameIsRefusedWithTheLoggedReason) {
  std::string last;
  int id = Debug::AddListener([&](LogType, const std::string& m) { last = m; });
  ASSERT_NE(PoolManager::AddPool({"Obstacle_9", PoolType::Single, prefab, 1, true, nullptr}), nullptr);
  EXPECT_EQ(PoolManager::AddPool({"Obstacle_9", PoolType::Single, prefab, 1, true, nullptr}), nullptr);
  Debug::RemoveListener(id);
  EXPECT_EQ(last, "[Pool manager] Adding a new pool failed. Name \"Obstacle_9\" already exists.");
  // Destroying frees the name.
  PoolManager::DestroyPool(PoolManager::GetPoolByName("Obstacle_9"));
  EXPECT_NE(PoolManager::AddPool({"Obstacle_9", PoolType::Single, prefab, 1, true, nullptr}), nullptr);
}
