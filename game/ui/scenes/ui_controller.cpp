#include "game/ui/scenes/ui_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "engine/core/static_resets.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/tween/tween.h"
#include "game/ui/scenes/game_ui_controller.h"

UNPARK_STATIC_RESET(UIController, &UIController::Reset);

using namespace engine;

namespace {
constexpr float kFadeInSeconds = 0.5f;
constexpr float kHiddenFadeSeconds = 0.3f;
constexpr int kBlackFadeOrder = 20000;  // over every page and the overlay
}  // namespace

Image* UIController::BlackFadePanel() { return instance ? instance->blackFadePanel : nullptr; }
Canvas* UIController::BlackFadeCanvas() { return instance ? instance->blackFadeCanvas : nullptr; }
GameUIController* UIController::GameUI() { return instance ? instance->gameUI : nullptr; }

float UIController::SafeAreaTopOffset() {
  // The value -1 marks an offset not computed yet, and Reset restores it. A 2400 pixel screen with
  // a 2300 pixel safe area gives 100.
  if (safeAreaTopOffset == -1.f) safeAreaTopOffset = static_cast<float>(Screen::height) - Screen::safeArea().height;
  return safeAreaTopOffset;
}

void UIController::SetReplayButtonVisibility(bool isShown) {
  if (GameUIController* ui = GameUI()) ui->SetReplayButtonVisibility(isShown);
}
void UIController::SetSkipButtonVisibility(bool isShown) {
  if (GameUIController* ui = GameUI()) ui->SetSkipButtonVisibility(isShown);
}
void UIController::SetLevel(int levelIndex) {
  if (GameUIController* ui = GameUI()) ui->SetLevelText(levelIndex);
}

// Without a live controller or a fade panel the action still runs, immediately, so callers needn't
// check first.
void UIController::DoHidden(std::function<void()> action) {
  if (!instance || !instance->blackFadePanel) {
    if (action) action();
    return;
  }
  Canvas* canvas = instance->blackFadeCanvas;
  Image* panel = instance->blackFadePanel;
  canvas->set_enabled(true);
  KDOFade(panel, 1.f, kHiddenFadeSeconds)->OnComplete([canvas, panel, action = std::move(action)] {
    // The action runs while the screen is fully black, before the fade back begins.
    if (action) action();
    KDOFade(panel, 0.f, kHiddenFadeSeconds)->OnComplete([canvas] { canvas->set_enabled(false); });
  });
}

void UIController::Start() { BlackFadeOut(); }

void UIController::BlackFadeOut() {
  // Set before the early return, so the static calls work even for a controller without a fade
  // panel.
  instance = this;
  if (!blackFadeCanvas || !blackFadePanel) return;
  blackFadeCanvas->set_enabled(true);
  blackFadePanel->color = Color(0, 0, 0, 1);
  Canvas* canvas = blackFadeCanvas;
  KDOFade(blackFadePanel, 0.f, kFadeInSeconds)->OnComplete([canvas] { canvas->set_enabled(false); });
}

void UIController::OnDestroy() {
  // Another controller may already have taken over the pointer, and it must not be cleared then.
  if (instance == this) instance = nullptr;
}

UIController* UIController::Create() {
  GameUIController::RegisterTemplate();
  GameObject* go = CreateUiObject("UIController");
  // Kept inactive until the fade fields and the overlay are assigned, since Start uses them.
  go->SetActive(false);
  auto* controller = go->AddComponent<UIController>();
  auto* canvas = go->AddComponent<Canvas>();
  canvas->sortingOrder = kBlackFadeOrder;
  GameObject* panel = CreateUiObject("BlackFadePanel", go->transform());
  static_cast<RectTransform*>(panel->transform())->Stretch();
  auto* image = panel->AddComponent<Image>();
  image->color = Color(0, 0, 0, 1);
  image->raycastTarget = false;  // the board takes touches while the scene fades in
  controller->blackFadeCanvas = canvas;
  controller->blackFadePanel = image;
  GameObject* overlay = Instantiate(Resources::LoadPrefab(GameUIController::kTemplate));
  controller->gameUI = overlay ? overlay->GetComponent<GameUIController>() : nullptr;
  go->SetActive(true);
  return controller;
}

void UIController::Reset() {
  instance = nullptr;
  safeAreaTopOffset = -1.f;
}
