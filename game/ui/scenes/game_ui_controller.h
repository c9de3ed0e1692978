#pragma once
// The template's in-game overlay: a safe-area panel with the replay and skip buttons
// (slid in and out by UIController), the level and coin texts, and a panel of development
// buttons (first, previous and next level, shop, hide) shown in GM builds.
#include "game/ui/scenes/ui_canvas_abstract.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class GameUIController : public UICanvasAbstract {
 public:
  static constexpr const char* kTemplate = "UI/GameUI";

  engine::RectTransform* safeAreaPanel = nullptr;
  engine::Button* replayButton = nullptr;
  engine::Button* skipButton = nullptr;
  engine::Text* levelText = nullptr;
  engine::Text* coinsAmountText = nullptr;
  engine::GameObject* devPanel = nullptr;
  engine::Text* messageText = nullptr;  // a short floating message

  void Show() override {}
  void Hide() override {}
  void Awake() override;
  void Update() override;

  void ReplayButton();
  void SkipButton();
  void FirstLevelButton();
  void NextLevelButton();
  void PreviousLevel();
  void HideButton();
  void ShopButton();
  void SetCoinsAmount(int amount);
  void SetLevelText(int levelIndex);
  void SetReplayButtonVisibility(bool isShown);
  void SetSkipButtonVisibility(bool isShown);
  void ShowMessage(const std::string& text);

  static void RegisterTemplate();

 private:
  float messageLeft_ = 0.f;
};
