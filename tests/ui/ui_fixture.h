#pragma once
// A clean engine and UI per test, a 1280x720 screen, and helpers to build small canvases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/engine_fixture.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

// A screen rectangle, to a small tolerance.
inline void ExpectRect(const engine::Rect& r, const engine::Rect& want, float tolerance = 1e-3f) {
  EXPECT_NEAR(r.x, want.x, tolerance);
  EXPECT_NEAR(r.y, want.y, tolerance);
  EXPECT_NEAR(r.width, want.width, tolerance);
  EXPECT_NEAR(r.height, want.height, tolerance);
}

class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::EventSystem::Reset();
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
    engine::Screen::safeAreaOverride = {};
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::EventSystem::Reset();
  }

  static engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0, engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::CreateUiObject(name, parent);
    auto* c = go->AddComponent<engine::Canvas>();
    c->sortingOrder = sortingOrder;
    if (parent) static_cast<engine::RectTransform*>(go->transform())->Stretch();
    return c;
  }
  // An image whose rectangle is (x, y, w, h) in its parent's units from the parent's
  // lower-left corner (screen pixels under an unscaled full-screen canvas).
  static engine::Image* MakeImage(const std::string& name, engine::Transform* parent, float x, float y, float w,
                                  float h) {
    engine::GameObject* go = engine::CreateUiObject(name, parent);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({x, y});
    return go->AddComponent<engine::Image>();
  }

  static void Press(engine::Vector2 p) { engine::Input::PushPointer(engine::PointerEvent::Type::Down, p); }
  static void MoveTo(engine::Vector2 p) { engine::Input::PushPointer(engine::PointerEvent::Type::Move, p); }
  static void Release(engine::Vector2 p) { engine::Input::PushPointer(engine::PointerEvent::Type::Up, p); }
  static void Frame() { engine::Engine::Frame(); }
  // A press, a frame, a release, a frame: one tap.
  static void Tap(engine::Vector2 p) {
    Press(p);
    Frame();
    Release(p);
    Frame();
  }
};
