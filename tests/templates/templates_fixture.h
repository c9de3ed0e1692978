/*
 * Prepares the engine and the template registry before each test body runs, so that Make can turn
 * a template's path into a live object.
 */
#pragma once
// A clean engine with the game's templates (pages too) registered and their tuning read afresh.
#include <gtest/gtest.h>

#include <string>

#include "../core/engine_fixture.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/templates/game_templates.h"
#include "game/templates/template_tuning.h"
#include "game/ui/page_registry.h"

class TemplatesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TemplateTuning::Reload();
    RegisterGameTemplates();
    RegisterPageTemplates();
  }

  // An unknown path fails the test without stopping it and gives null, so callers assert on the
  // result before using it.
  static engine::GameObject* Make(const std::string& path) {
    const engine::Prefab* prefab = engine::Resources::LoadPrefab(path);
    EXPECT_NE(prefab, nullptr) << path;
    return prefab ? engine::Instantiate(prefab) : nullptr;
  }
};
