#pragma once
// The overlay while a level is played: the level caption and the settings, replay, shop,
// sign-in and (on one channel) casual-games buttons. Reopened at every level start.
#include <string>

#include "engine/anim/page_tween.h"
#include "game/ui/ui_base_page.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class MainPage : public UIBasePage {
 public:
  engine::Button* settingsButton = nullptr;
  engine::Button* resetButton = nullptr;
  engine::Button* shopButton = nullptr;
  engine::Button* signInButton = nullptr;
  engine::Button* dayAddButton = nullptr;
  engine::Button* leisureGamesButton = nullptr;
  engine::Button* hintButton = nullptr;  // lights a car that can leave, for a rewarded video
  engine::Text* levelText = nullptr;

  // The channel whose builds show the casual-games button.
  static constexpr const char* kLeisureChannel = "oppo";

  void Awake() override;
  void OnDestroy() override;
  void OnOpen() override;

  void Settings();
  void ReplayButton();
  void ShopButton();
  void SignIn();
  void DayAdd();
  void LeisureGames();
  void Hint();
  void UpdateSignInBtn();
  void SetButtonAndLevelText(int levelIndex);

  // Which buttons a level shows: none of the round ones on the first level, the
  // casual-games one only on its channel.
  static bool ShowsButtons(int levelIndex) { return levelIndex != 0; }
  static bool ShowsLeisureGames(int levelIndex, const std::string& channel) {
    return ShowsButtons(levelIndex) && channel == kLeisureChannel;
  }
  // A sign-in reward is waiting: fewer rewards taken than sign-in days reached.
  static bool SignInRewardWaiting();

 private:
  engine::Tween signInAnim_;
  bool listening_ = false;
};
