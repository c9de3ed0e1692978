/*
 * Leads the player through a fixed list of cars, one swipe each. Init turns the level's tutorial
 * into steps holding car pointers and starts step 0; SetInteractables then leaves that car alone
 * selectable and starts the looping pointer. Approve compares a swipe with the current step, and
 * NextStep moves on, fades the pointer and, once the fade ends, sets up the next car or releases
 * the board. The state is static and outlives a level, so the fade callbacks check a generation
 * number that Init and Reset raise.
 */
#include "game/level/tutorial_controller.h"

#include <cmath>
#include <utility>

#include "data/level_database.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/static_resets.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_sprites.h"
#include "game/board/board_flow.h"
#include "game/board/movable_controller.h"
#include "game/level/camera_controller.h"
#include "game/level/game_controller.h"
#include "game/level/level_objects_spawner.h"
#include "game/level/level_screens.h"
#include "game/tween/tween.h"
#include "kit/native/screen_canvas.h"

using namespace engine;
using SwipeDirection = TutorialInfo::SwipeDirection;

UNPARK_STATIC_RESET(TutorialController, &TutorialController::Reset);

namespace {
// The pointer is drawn a little above the car and towards the camera, where a finger on
// the car would press.
const Vector3 kPointerLift{0, 1, -1};
constexpr float kPointerSize = 150.f;
// The fingertip of the hand picture, as a fraction of its rectangle.
const Vector2 kFingertip{0.42f, 0.9f};
constexpr int kArrowChild = 2;

void ShowArrow(MovableController* car, bool shown) {
  Transform* arrow = car ? car->transform()->GetChild(kArrowChild) : nullptr;
  if (auto* sr = arrow ? arrow->gameObject()->GetComponent<SpriteRenderer>() : nullptr) sr->set_enabled(shown);
}

// Start and end of the slide along `car`, ordered so the pointer travels the step's way.
std::pair<Vector2, Vector2> SlideEnds(const MovableController& car, SwipeDirection direction) {
  // ScreenToCanvasPosition picks its camera by the same rule. The two must agree, since pixels
  // measured by this camera are divided by the size of that one.
  Camera* cam = CameraController::MainCamera ? CameraController::MainCamera : Camera::main();
  if (!cam) return {};
  auto toCanvas = [cam](const Vector3& world) {
    const Vector3 s = cam->WorldToScreenPoint(world + kPointerLift);
    return TutorialController::ScreenToCanvasPosition({s.x, s.y});
  };
  Vector2 start = toCanvas(car.BackPosition());
  Vector2 end = toCanvas(car.ForwardPosition());
  // The car may face either way along its line, so the ends are compared on the canvas. For Left,
  // a back at x 100 and a front at x 300 are swapped, and the pointer slides from 300 to 100.
  bool swap = false;
  switch (direction) {
    case SwipeDirection::Left: swap = end.x > start.x; break;
    case SwipeDirection::Right: swap = end.x < start.x; break;
    case SwipeDirection::Top: swap = end.y < start.y; break;
    case SwipeDirection::Down: swap = end.y > start.y; break;
  }
  if (swap) std::swap(start, end);
  return {start, end};
}
}  // namespace

void TutorialController::Awake() {
  instance = this;
  CurrentStepId = -1;
  steps.clear();
}

// Polled each frame, because nothing calls this class when a page opens or closes over the board.
void TutorialController::LateUpdate() { ApplyOverlay(); }

void TutorialController::SetOverlayWanted(bool wanted) {
  overlayWanted_ = wanted;
  ApplyOverlay();
}

void TutorialController::ApplyOverlay() {
  Canvas* canvas = TutorialCanvas();
  if (!canvas) return;
  const bool shown = overlayWanted_ && !LevelScreens::BoardCovered();
  if (canvas->enabled() != shown) canvas->set_enabled(shown);
}

void TutorialController::OnDestroy() {
  // A newer controller may have taken over `instance` in its Awake; destroying the older one must
  // not clear it.
  if (instance != this) return;
  instance = nullptr;
}

void TutorialController::Reset() {
  instance = nullptr;
  steps.clear();
  tutorial = nullptr;
  CurrentStepId = -1;
  active_ = false;
  overlayWanted_ = false;
  pointerRoutine_ = {};
  // Raised, not zeroed: going back to 0 could match the number a pending fade callback still
  // holds.
  ++generation_;
}

void TutorialController::Init(const Level* level) {
  // Raised before the old pointer is stopped, so a callback left from the previous level already
  // sees a stale number.
  ++generation_;
  StopPointer();
  const TutorialDatabase* db = Database();
  tutorial = db ? db->GetTutorial(level) : nullptr;
  steps.clear();
  CurrentStepId = -1;
  // Every step's car must be on the board, or the level could never be finished.
  if (tutorial) {
    for (int i = 0; i < tutorial->StepsCount(); ++i) {
      const TutorialInfo::TutorialStep& s = tutorial->GetStep(i);
      MovableController* car = LevelObjectsSpawner::GetCar(s.carId);
      if (!car) {
        Debug::LogError("TutorialController: step ", i, " names car ", s.carId, " but the board has ",
                        LevelObjectsSpawner::MovablesCount(), " cars; the level plays unguided");
        // One missing car drops the whole guide, including steps already stored: if the third
        // step's car is not found, the first two go as well.
        steps.clear();
        tutorial = nullptr;
        break;
      }
      steps.push_back({car, s.direction});
    }
  }
  active_ = tutorial != nullptr;
  SetOverlayWanted(active_);
  if (!active_) {
    LevelObjectsSpawner::ResetInteractables();
    return;
  }
  // SetInteractables finds its car through CurrentCar, which needs both active_ and a valid step
  // id, so both are set before the call.
  CurrentStepId = 0;
  SetInteractables();
  LevelScreens::SetReplayButtonVisibility(false);
  LevelScreens::SetSkipButtonVisibility(false);
}

// LevelFlow's guide calls are defined here, so their caller needs LevelFlow's declaration and not
// this controller.
bool LevelFlow::GuideActive() { return TutorialController::Active(); }
bool LevelFlow::GuideApprove(Vector2 inputDelta) { return TutorialController::Approve(inputDelta); }
void LevelFlow::GuideNextStep() { TutorialController::NextStep(); }

SwipeDirection TutorialController::DirectionOf(Vector2 d) {
  // d is press minus current: a finger moving left gives d.x > 0. Ties count as vertical.
  if (std::fabs(d.x) > std::fabs(d.y)) return d.x > 0 ? SwipeDirection::Left : SwipeDirection::Right;
  // A press at y 500 now at y 420 gives d.y = 80, which is Down. A zero delta also ends here and
  // counts as Top.
  return d.y > 0 ? SwipeDirection::Down : SwipeDirection::Top;
}

bool TutorialController::Approve(Vector2 inputDelta) {
  if (!active_ || CurrentStepId < 0 || CurrentStepId >= static_cast<int>(steps.size())) return false;
  return DirectionOf(inputDelta) == steps[static_cast<size_t>(CurrentStepId)].direction;
}

MovableController* TutorialController::CurrentCar() {
  if (!active_ || CurrentStepId < 0 || CurrentStepId >= static_cast<int>(steps.size())) return nullptr;
  return steps[static_cast<size_t>(CurrentStepId)].movable;
}

void TutorialController::NextStep() {
  if (!active_) return;
  // The id moves on before the fade, so Approve and CurrentCar already answer for the new step
  // while its car is not yet selectable. With two steps the id goes 0, 1, 2, and 2 ends the
  // tutorial.
  ++CurrentStepId;
  StopPointer();
  Image* pointer = PointerImage();
  const unsigned generation = generation_;
  if (CurrentStepId < static_cast<int>(steps.size())) {
    ShowArrow(steps[static_cast<size_t>(CurrentStepId)].movable, true);
    auto next = [generation] {
      if (generation == generation_ && active_) SetInteractables();
    };
    // A non-null pointer image implies an instance, so `instance` needs no test here. Without an
    // image there is no fade to wait for and the callback runs at once.
    if (pointer) instance->pointerCase = TweenRef(KDOFade(pointer, 0.f, kFadeSeconds)->OnComplete(next));
    else next();
    return;
  }
  CurrentStepId = -1;
  // Guiding ends now, but the overlay stays wanted until the fade completes; hiding it here would
  // cut the fade off.
  active_ = false;
  auto finish = [generation] {
    if (generation != generation_) return;
    SetOverlayWanted(false);
    LevelObjectsSpawner::ResetInteractables();
  };
  if (pointer) instance->pointerCase = TweenRef(KDOFade(pointer, 0.f, kFadeSeconds)->OnComplete(finish));
  else finish();
}

void TutorialController::SetInteractables() {
  MovableController* car = CurrentCar();
  if (!car) return;
  LevelObjectsSpawner::SetInteractables(car);
  // The first car keeps the colour the spawner gave it; each later one lights up in a
  // palette colour out of the grey.
  const LevelDatabase* db = GameController::LevelDatabase();
  if (CurrentStepId > 0 && db && !db->Palette().empty()) {
    const int pick = Random::Range(0, static_cast<int>(db->Palette().size()));
    Material* m = Resources::Load<Material>(db->Palette()[static_cast<size_t>(pick)]);
    if (MeshRenderer* body = car->BodyRenderer(); body && m) body->set_sharedMaterial(m);
  }
  // Init and NextStep both call StopPointer before this is reached, so no earlier loop competes
  // for the pointer.
  if (instance) pointerRoutine_ = instance->StartCoroutine(instance->PointerAnimation());
}

void TutorialController::StopPointer() {
  if (!instance) return;
  // The loop is stopped before its tween; killing only the tween would let the loop start another
  // at its next wake-up.
  if (pointerRoutine_) instance->StopCoroutine(pointerRoutine_);
  pointerRoutine_ = {};
  if (instance->pointerCase) instance->pointerCase->Kill();
  instance->pointerCase.reset();
}

Vector2 TutorialController::ScreenToCanvasPosition(Vector2 screen) {
  Camera* cam = CameraController::MainCamera ? CameraController::MainCamera : Camera::main();
  RectTransform* rect = TutorialCanvasRect();
  if (!cam || !rect || cam->pixelWidth() <= 0 || cam->pixelHeight() <= 0) return screen;
  // Scales by the share of the screen: x 540 of 1080 pixels on a canvas 720 units wide gives 360.
  return {screen.x / static_cast<float>(cam->pixelWidth()) * rect->rect().width,
          screen.y / static_cast<float>(cam->pixelHeight()) * rect->rect().height};
}

Routine TutorialController::PointerAnimation() {
  // An id of -1 becomes the largest size_t, so the range test below catches it too.
  const size_t step = static_cast<size_t>(CurrentStepId);
  if (!pointerImage || step >= steps.size() || !steps[step].movable) co_return;
  RectTransform* pointer = RectTransformOf(pointerImage->gameObject());
  for (;;) {
    // Measured again each round: the camera may still be swinging to the play angle.
    const auto [start, end] = SlideEnds(*steps[step].movable, steps[step].direction);
    // The pointer is transparent at this moment, so its jump back to the start is not seen.
    pointer->SetAnchoredPosition(start);
    pointerCase = TweenRef(KDOFade(pointerImage, 1.f, kFadeSeconds));
    // Each wait lasts at least as long as the tween before it, so pointerCase is replaced only
    // after that tween's time is up.
    co_await WaitForSeconds(kFadeSeconds);
    pointerCase = TweenRef(KDOAnchoredPosition(pointer, end, kSlideSeconds)->SetEasing(Ease::Type::SineInOut));
    co_await WaitForSeconds(kSlideSeconds);
    pointerCase = TweenRef(KDOFade(pointerImage, 0.f, kFadeSeconds));
    // The wait begins together with the fade-out, so the pointer is hidden for about 1.5 of these
    // 2 seconds. A full round takes 0.5 + 1.5 + 2 = 4 seconds.
    co_await WaitForSeconds(kPauseSeconds);
  }
}

TutorialController* TutorialController::Create(const LevelDatabase* levels, const std::string& path) {
  GameObject* go = CreateUiObject("TutorialController");
  go->SetActive(false);  // references first, then Awake
  auto* controller = go->AddComponent<TutorialController>();
  auto* canvas = AddScreenCanvas(*go, kCanvasOrder);
  canvas->set_enabled(false);
  controller->tutorialCanvas = canvas;
  controller->tutorialCanvasRect = RectTransformOf(go);

  GameObject* pointer = CreateUiObject("Pointer", go->transform());
  RectTransform* rect = RectTransformOf(pointer);
  rect->SetAnchors({0, 0}, {0, 0});  // anchored positions are overlay units from the lower-left corner
  // Puts the fingertip, not the picture's centre, on the anchored position: at size 150 the
  // picture reaches 63 units to the left of that point and 135 below it.
  rect->SetPivot(kFingertip);
  rect->SetSizeDelta({kPointerSize, kPointerSize});
  auto* image = pointer->AddComponent<Image>();
  image->sprite = UiSprites::Get("hand");
  image->color = Color(1, 1, 1, 0);
  image->raycastTarget = false;  // the finger's press must reach the board under it
  controller->pointerImage = image;

  if (levels && !path.empty()) {
    // A failed load is not fatal: with a null database Init finds no tutorial and makes the cars
    // selectable.
    controller->database = Resources::Load<TutorialDatabase>(path);
    if (controller->database) controller->database->Resolve(*levels);
    else Debug::LogWarning("TutorialController: no tutorial asset \"", path, "\"; no level is guided");
  }
  go->SetActive(true);
  return controller;
}
