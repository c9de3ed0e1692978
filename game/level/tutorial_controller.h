#pragma once
// The first level's guide. Its level's cars are taken one by one: only the step's car can
// be picked (the others fade to grey), a pointer slides along it the way it must be
// swiped, and a swipe any other way is refused. After the last step the pointer fades and
// the level plays on normally. The board's input asks Active and Approve and calls
// NextStep after an approved swipe; the level lifecycle calls Init once a level's cars
// are on the board.
//
// The scene object carries the overlay canvas (over the board and the pages, under the
// screen overlay) with the pointer image; its state is class-wide, as the board reads it.
// While a pop-up page (the shop, a result page, settings) is open over the board the
// overlay is hidden, and it shows again, at the same step, once the page has closed.
#include <string>
#include <vector>

#include "data/tutorial_database.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "kit/tween/tween_ref.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine
class Level;
class LevelDatabase;
class MovableController;

class TutorialController : public engine::MonoBehaviour {
 public:
  struct TutorialStep {
    MovableController* movable = nullptr;
    TutorialInfo::SwipeDirection direction = TutorialInfo::SwipeDirection::Top;
  };

  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kSlideSeconds = 1.5f;
  static constexpr float kPauseSeconds = 2.f;  // after the fade-out, before the next slide
  static constexpr int kCanvasOrder = 60;      // over the main page, under the screen overlay (100)

  static inline TutorialController* instance = nullptr;
  static inline std::vector<TutorialStep> steps;
  static inline const TutorialInfo* tutorial = nullptr;
  static inline int CurrentStepId = -1;

  // Authored references.
  TutorialDatabase* database = nullptr;
  engine::Canvas* tutorialCanvas = nullptr;
  engine::RectTransform* tutorialCanvasRect = nullptr;
  engine::Image* pointerImage = nullptr;
  engine::Image* vectorImage = nullptr;
  engine::GameObject* TutorialVector = nullptr;
  // The pointer tween running now; it goes with the object.
  TweenRef pointerCase;

  static bool Active() { return active_; }
  static const TutorialDatabase* Database() { return instance ? instance->database : nullptr; }
  static engine::Canvas* TutorialCanvas() { return instance ? instance->tutorialCanvas : nullptr; }
  static engine::RectTransform* TutorialCanvasRect() { return instance ? instance->tutorialCanvasRect : nullptr; }
  static engine::Image* PointerImage() { return instance ? instance->pointerImage : nullptr; }
  static engine::Image* VectorImage() { return instance ? instance->vectorImage : nullptr; }
  static engine::GameObject* tutorialVector() { return instance ? instance->TutorialVector : nullptr; }

  // Starts the level's tutorial, or makes every car selectable when it has none.
  static void Init(const Level* level);
  // Whether a drag with delta = press position - current position goes the step's way.
  static bool Approve(engine::Vector2 inputDelta);
  // The screen direction of such a delta: the larger axis wins, a tie counts as vertical.
  static TutorialInfo::SwipeDirection DirectionOf(engine::Vector2 inputDelta);
  // After an approved swipe: on to the next car, or the tutorial ends.
  static void NextStep();
  // The current step's car, or nullptr while no step runs.
  static MovableController* CurrentCar();
  // A screen point (pixels of the main camera) in the overlay's units from its lower-left corner.
  static engine::Vector2 ScreenToCanvasPosition(engine::Vector2 screen);

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // Builds the controller with its overlay into the current scene; the guided levels are
  // read from the asset at `path` against `levels` (none without either).
  static TutorialController* Create(const LevelDatabase* levels, const std::string& path = "TutorialDatabase");
  static void Reset();

 private:
  // Only the current step's car selectable; a later step's car gets a palette colour.
  static void SetInteractables();
  engine::Routine PointerAnimation();
  static void StopPointer();
  // The overlay is wanted (a tutorial runs or its pointer fades out); drawn when no pop-up covers the board.
  static void SetOverlayWanted(bool wanted);
  static void ApplyOverlay();

  static inline bool active_ = false;
  static inline bool overlayWanted_ = false;
  static inline engine::Coroutine pointerRoutine_;
  // Told apart by Init, so a fade that completes after a new level started does nothing.
  static inline unsigned generation_ = 0;
};
