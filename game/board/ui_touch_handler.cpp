/*
 * Turns pointer events into car moves and prop taps. Press remembers the car under the finger,
 * Drag sends it once the finger has travelled far enough, and Release ends the press and taps a
 * prop under it. isMouseDown and dragData carry the press between these steps, so Drag does
 * nothing without a successful Press. Enabled is checked in Press alone.
 */
#include "game/board/ui_touch_handler.h"

#include "data/config_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/board_layers.h"
#include "game/board/board_flow.h"
#include "game/progress/record_manager.h"
#include "kit/analytics/analytics_manager.h"

UNPARK_STATIC_RESET(UITouchHandler, &UITouchHandler::Reset);

using namespace engine;

namespace {
constexpr float kRayLength = 200.f;

GameObject* HitUnder(Vector2 screen, int layer) {
  Camera* cam = LevelFlow::BoardCamera();
  if (!cam) return nullptr;
  RaycastHit hit;
  // The raycast takes a bit mask, not a layer number: layer 3 becomes 8.
  if (!Physics::Raycast(cam->ScreenPointToRay(screen), hit, kRayLength, 1 << layer)) return nullptr;
  return hit.collider ? hit.collider->gameObject() : nullptr;
}
}  // namespace

void UITouchHandler::Awake() {
  Enabled = false;
  CanReplay = false;
}

void UITouchHandler::OnPointerDown(const PointerEventData& e) { Press(e.position); }
void UITouchHandler::OnDrag(const PointerEventData& e) { Drag(e.position); }
void UITouchHandler::OnPointerUp(const PointerEventData& e) { Release(e.position); }

void UITouchHandler::Press(Vector2 screen) {
  if (!Enabled) return;
  GameObject* hit = HitUnder(screen, BoardLayers::kCar);
  auto* car = hit ? hit->GetComponentInParent<MovableController>() : nullptr;
  if (!car || !car->IsInteractable()) return;
  isMouseDown = true;
  dragData.Movable = car;
  dragData.PressPosition = screen;
}

void UITouchHandler::Drag(Vector2 screen) {
  if (GameFlow::LevelFailed || !isMouseDown) return;
  // Press minus current, so the vector points against the finger's motion: from (300, 400) to
  // (300, 460) it is (0, -60), whose length 60 passes the threshold of 50.
  const Vector2 delta = dragData.PressPosition - screen;
  if (glm::length(delta) <= kDragThreshold) return;
  MovableController* car = dragData.Movable;
  if (!LevelFlow::GuideActive()) {
    if (car) {
      car->TryMove(delta);
      CanReplay = true;
    }
    // Ends the press, so one swipe sends the car once however far the finger goes on.
    isMouseDown = false;
    return;
  }
  // A refused swipe keeps the press alive, and the same drag can still be approved at a later
  // position.
  if (!LevelFlow::GuideApprove(delta)) return;
  if (car) {
    if (Transform* arrow = car->transform()->GetChild(2))
      if (auto* sr = arrow->gameObject()->GetComponent<SpriteRenderer>()) sr->set_enabled(false);
    car->TryMove(delta);
  }
  isMouseDown = false;
  LevelFlow::GuideNextStep();
  RecordManager::Data.guideDragTime += 1;
  RecordManager::Save();
  const std::string times = std::to_string(RecordManager::Data.guideDragTime);
  const AdSceneConfig* scenes = ConfigManager::AdSceneConfig();
  AnalyticsManager::OnCustomEvent(scenes ? scenes->Guide : "Guide", "DragTimes", times, AnalyticsSdk::Default);
  AnalyticsManager::Guide(times);
}

void UITouchHandler::Release(Vector2 screen) {
  isMouseDown = false;
  GameObject* hit = HitUnder(screen, BoardLayers::kProp);
  if (!hit) return;
  // EnvironmentProp is not a component type itself, so each component is cast to find it; the
  // first match takes the tap.
  for (auto& c : hit->components())
    if (auto* prop = dynamic_cast<EnvironmentProp*>(c.get())) {
      prop->Tap();
      return;
    }
}
