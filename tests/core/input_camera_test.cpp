/*
 * Checks how queued pointer and key events turn into per-frame input state, and that the camera's
 * projection and its inverses agree. The input tests queue events first and then step the engine,
 * because the state they read is updated by the frame. The camera test needs no frame: it sets the
 * screen size, places a camera and compares results directly.
 */
#include <glm/gtc/epsilon.hpp>

#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine_fixture.h"

using namespace engine;

using InputCameraTest = EngineTest;

TEST_F(InputCameraTest, ScriptedPressDragReleaseSpreadOverFrames) {
  Input::PushPointer(PointerEvent::Type::Down, {100, 100});
  Input::PushPointer(PointerEvent::Type::Move, {130, 100});
  // The release is held back although all three events are queued together: the first frame takes
  // the press and the move to 130, the second the release at 160. A quick tap is thus seen as held
  // for one frame.
  Input::PushPointer(PointerEvent::Type::Up, {160, 100});
  Engine::Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown());
  EXPECT_TRUE(Input::GetMouseButton());
  EXPECT_FALSE(Input::GetMouseButtonUp());
  EXPECT_EQ(Input::mousePosition(), Vector2(130, 100));
  Engine::Frame();
  EXPECT_FALSE(Input::GetMouseButtonDown());
  EXPECT_TRUE(Input::GetMouseButtonUp());
  EXPECT_EQ(Input::mousePosition(), Vector2(160, 100));
  Engine::Frame();
  EXPECT_FALSE(Input::GetMouseButtonUp());
  EXPECT_EQ(Input::Pending(), 0u);
}

TEST_F(InputCameraTest, EscapeKeyDownForOneFrame) {
  Input::PushKey(KeyCode::Escape, true);
  Engine::Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  Engine::Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  // No release was pushed, so the key still counts as held; only the "went down" state ends after
  // a frame.
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
}

TEST_F(InputCameraTest, WorldToScreenAndRayAgree) {
  Screen::width = 1280;
  Screen::height = 720;
  GameObject* go = GameObject::Create("Main Camera");
  go->tag = "MainCamera";
  auto* cam = go->AddComponent<Camera>();
  go->transform()->SetPosition({0, 20, -8});
  go->transform()->LookAt({0, 0, 0});
  EXPECT_EQ(Camera::main(), cam);

  Vector3 centre = cam->WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 640, 1e-2);
  EXPECT_NEAR(centre.y, 360, 1e-2);
  const Vector3 points[] = {{3, 0, 2}, {-4, 0, -1}, {0, 1, 5}};
  for (const Vector3& p : points) {
    Vector3 s = cam->WorldToScreenPoint(p);
    Ray r = cam->ScreenPointToRay({s.x, s.y});
    // The ray through the projected point passes through the point.
    Vector3 toP = p - r.origin;
    // Length of the projection of toP onto the ray, which is right only for a unit direction. What
    // remains after subtracting it is the point's distance from the ray.
    float along = glm::dot(toP, r.direction);
    EXPECT_LT(glm::length(toP - r.direction * along), 1e-3f);
    // Passes the whole projected vector, as x and y alone would fix a ray and not a point.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(cam->ScreenToWorldPoint(s), p, 1e-3f)));
  }
  // +X of the world is to the right on screen, +Z is up the screen for this camera.
  EXPECT_GT(cam->WorldToScreenPoint({1, 0, 0}).x, centre.x);
  EXPECT_GT(cam->WorldToScreenPoint({0, 0, 1}).y, centre.y);
}
