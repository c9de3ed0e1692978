#pragma once
// The game scene's screen controller: fades the scene in from black when it starts,
// supplies the safe-area offset (screen height minus the safe area's, in pixels, computed
// once), and passes the overlay's button slides and level text on to GameUIController.
#include <functional>

#include "engine/core/component.h"

namespace engine {
class Canvas;
class Image;
}  // namespace engine
class GameUIController;

class UIController : public engine::MonoBehaviour {
 public:
  static inline UIController* instance = nullptr;
  static inline float safeAreaTopOffset = -1.f;

  engine::Image* blackFadePanel = nullptr;
  engine::Canvas* blackFadeCanvas = nullptr;
  GameUIController* gameUI = nullptr;

  static engine::Image* BlackFadePanel();
  static engine::Canvas* BlackFadeCanvas();
  static GameUIController* GameUI();
  static float SafeAreaTopOffset();

  static void SetReplayButtonVisibility(bool isShown);
  static void SetSkipButtonVisibility(bool isShown);
  static void SetLevel(int levelIndex);
  // Fades to black, runs the action, fades back.
  static void DoHidden(std::function<void()> action);

  void Start() override;
  void OnDestroy() override;

  // Builds the controller, its black fade canvas and the overlay into the current scene.
  static UIController* Create();
  static void Reset();

 private:
  void BlackFadeOut();
};
