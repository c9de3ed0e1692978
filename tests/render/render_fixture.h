#pragma once
// A clean engine per test, plus an offscreen GL context shared by the suite when one can
// be had (tests that draw skip without it).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../core/engine_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/draw_queue.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_draw_list.h"
#include "engine/platform/window.h"

class OffscreenTest : public EngineTest {
 protected:
  static void SetUpTestSuite() {
    engine::Screen::width = 320;
    engine::Screen::height = 240;
    // Leaves glReady_ false, so tests using REQUIRE_GL are skipped.
    if (engine::Window::GlDisabledByEnvironment()) return;
    engine::WindowOptions o;
    o.width = 320;
    o.height = 240;
    o.offscreen = true;
    std::string error;
    // Graphics are initialised only if the window opened, since && stops at the first failure.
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
    // The draw source is global. Without this reset, one test's UI callback would still be set in
    // the next test.
    engine::UiDrawSource::Set(nullptr);
    EngineTest::TearDown();
  }
  static inline bool glReady_ = false;
  static inline std::string glError_;
};

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave only the helper and the test body would carry on.
#define REQUIRE_GL()                                                   \
  do {                                                                 \
    if (!glReady_) GTEST_SKIP() << "no offscreen OpenGL: " << glError_; \
  } while (0)

// A main camera looking down at the origin from behind, a grey and a red material.
class SceneTest : public OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    grey_.set_color({0.5f, 0.5f, 0.5f, 1.f});
    red_.set_color({0.9f, 0.05f, 0.05f, 1.f});
  }
  engine::Camera* MakeCamera() {
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition({0, 10, -6});
    go->transform()->LookAt({0, 0, 0});
    engine::Camera* cam = go->AddComponent<engine::Camera>();
    cam->backgroundColor = {0.2f, 0.4f, 0.8f, 1.f};
    return cam;
  }
  // Lets the scene settle into the kept layer, then for each step sets it (`place`), draws
  // a frame, reads it back and calls `after`; answers the frames. Without `settle` nothing
  // ever joins the layer and every frame is drawn whole in the order of its passes: what
  // the frames drawn over the layer must equal.
  template <class Step, class Place, class After>
  static std::vector<std::vector<std::uint8_t>> PlaySteps(const std::vector<Step>& steps, bool settle, Place place,
                                                          After after) {
    auto render = [settle] {
      if (!settle)
        for (engine::Renderer* r : engine::Renderer::Live()) r->drawHistory = {};
      engine::Graphics::RenderFrame();
    };
    for (std::uint32_t i = 0; i <= engine::DrawQueue::kSettleFrames + 1; ++i) {
      engine::Engine::RunFrames(1);
      render();
    }
    std::vector<std::vector<std::uint8_t>> frames;
    int w = 0, h = 0;
    for (const Step& step : steps) {
      place(step);
      engine::Engine::RunFrames(1);
      render();
      after();
      frames.emplace_back();
      EXPECT_TRUE(engine::Graphics::ReadPixels(frames.back(), w, h));
    }
    return frames;
  }
  engine::Material grey_{engine::ShaderKind::LitColor}, red_{engine::ShaderKind::LitColor};
};
