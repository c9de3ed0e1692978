/*
 * Checks scene switching through the scene manager, with scenes registered as builder functions
 * that create their objects. An async load advances with engine frames, and while activation is
 * held back the old scene stays and the new builder does not run.
 */
#include "engine/core/scene.h"

#include "engine_fixture.h"

using namespace engine;

using SceneTest = EngineTest;

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
  int built = 0;
  SceneManager::RegisterScene("A", [](Scene&) { GameObject::Create("inA"); });
  SceneManager::RegisterScene("B", [&](Scene&) {
    ++built;
    GameObject::Create("inB");
  });
  SceneManager::LoadScene("A");
  GameObject* keeper = GameObject::Create("keeper");
  GameObject::DontDestroyOnLoad(keeper);
  // The reference tests false once its object is destroyed, so it shows whether the keeper
  // outlived scene A.
  Ref<GameObject> keep(keeper);

  auto op = SceneManager::LoadSceneAsync("B");
  op->allowSceneActivation = false;
  float last = -1;
  for (int i = 0; i < 20; ++i) {
    Engine::Frame();
    EXPECT_GE(op->progress(), last);
    last = op->progress();
  }
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(built, 0);
  EXPECT_NE(GameObject::Find("inA"), nullptr);

  op->allowSceneActivation = true;
  Engine::Frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(built, 1);
  EXPECT_EQ(SceneManager::GetActiveScene()->name, "B");
  EXPECT_EQ(GameObject::Find("inA"), nullptr);
  EXPECT_NE(GameObject::Find("inB"), nullptr);
  EXPECT_TRUE(keep);
}

TEST_F(SceneTest, UnknownSceneIsAnErrorNotACrash) {
  EXPECT_FALSE(SceneManager::LoadScene("Nope"));
  auto op = SceneManager::LoadSceneAsync("Nope");
  // A failed load still answers an operation, already done, so a caller waiting on it does not
  // hang.
  EXPECT_TRUE(op->isDone());
}
