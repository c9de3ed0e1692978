#pragma once
// A clean engine per test: empty world, fixed 60 fps clock, input installed.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    engine::Engine::UseFixedClock(60.f);
    engine::Input::Install();
    engine::Input::Reset();
  }
  void TearDown() override { engine::Engine::Reset(); }
};
