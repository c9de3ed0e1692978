/*
 * Compares two singleton bases whose Instance creates a component on demand, on an object named
 * after the type. They differ after destruction: Singleton then answers null until the engine is
 * reset, while MonoSingleton builds a new object.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "kit/core/mono_singleton.h"
#include "kit/core/singleton.h"
#include "kit_fixture.h"

namespace {
class KitManager : public Singleton<KitManager> {};
class GameManager : public MonoSingleton<GameManager> {};
}  // namespace

using SingletonTest = KitTest;

TEST_F(SingletonTest, FirstAccessMakesAnObjectNamedAfterTheTypeThatSurvivesSceneLoads) {
  KitManager* m = KitManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->gameObject()->name, "KitManager");
  EXPECT_EQ(m->gameObject()->Internal_SceneHandle(), engine::SceneManager::kDontDestroyOnLoadHandle);
  EXPECT_EQ(KitManager::Instance(), m);
}

TEST_F(SingletonTest, AnInactiveComponentInTheSceneIsTaken) {
  engine::GameObject* go = engine::GameObject::Create("Placed");
  KitManager* placed = go->AddComponent<KitManager>();
  go->SetActive(false);
  EXPECT_EQ(KitManager::Instance(), placed);
  // No second object was created, so the lookup must have searched inactive objects too.
  EXPECT_EQ(engine::GameObject::Find("KitManager"), nullptr);
}

TEST_F(SingletonTest, NoInstanceAfterDestructionForTheRestOfTheRun) {
  KitManager* m = KitManager::Instance();
  // Destroys at once rather than at the end of the frame, so the next call already sees the loss.
  engine::GameObject::DestroyImmediate(m->gameObject());
  EXPECT_EQ(KitManager::Instance(), nullptr);
  EXPECT_EQ(KitManager::Instance(), nullptr);
  // A new engine run starts afresh.
  engine::Engine::Reset();
  EXPECT_NE(KitManager::Instance(), nullptr);
}

TEST_F(SingletonTest, MonoSingletonIsMadeAgainAfterDestruction) {
  GameManager* first = GameManager::Instance();
  EXPECT_EQ(first->gameObject()->name, "GameManager");
  engine::GameObject::DestroyImmediate(first->gameObject());
  GameManager* second = GameManager::Instance();
  // `first` dangles by now and its address may be reused, so the two pointers are not compared.
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GameManager::Instance(), second);
}
