#pragma once
// A clean engine per test (fixed 60 fps clock, time scale 1) and no tweens left running.
#include <gtest/gtest.h>

#include "engine/anim/page_tween.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

class AnimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    engine::Engine::UseFixedClock(60.f);
    engine::PageTween::KillAll();
    engine::Time::timeScale = 1.f;
  }
  void TearDown() override {
    engine::PageTween::KillAll();
    engine::Time::timeScale = 1.f;
    engine::Engine::Reset();
  }
};
