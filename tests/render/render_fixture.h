#pragma once
// A clean engine per test, plus an offscreen GL context shared by the suite when one can
// be had (tests that draw skip without it).
#include <gtest/gtest.h>

#include <string>

#include "../core/engine_fixture.h"
#include "engine/core/screen.h"
#include "engine/render/graphics.h"
#include "engine/render/ui_draw_list.h"
#include "engine/render/window.h"

class OffscreenTest : public EngineTest {
 protected:
  static void SetUpTestSuite() {
    engine::Screen::width = 320;
    engine::Screen::height = 240;
    if (engine::Window::GlDisabledByEnvironment()) return;
    engine::WindowOptions o;
    o.width = 320;
    o.height = 240;
    o.offscreen = true;
    std::string error;
    glReady_ = engine::Window::Open(o, error) && engine::Graphics::Init();
    if (!glReady_) glError_ = error;
  }
  static void TearDownTestSuite() {
    engine::Graphics::Shutdown();
    engine::Window::Close();
    glReady_ = false;
  }
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::width = 320;
    engine::Screen::height = 240;
  }
  void TearDown() override {
    engine::UiDrawSource::Set(nullptr);
    EngineTest::TearDown();
  }
  static inline bool glReady_ = false;
  static inline std::string glError_;
};

#define REQUIRE_GL()                                                   \
  do {                                                                 \
    if (!glReady_) GTEST_SKIP() << "no offscreen OpenGL: " << glError_; \
  } while (0)
