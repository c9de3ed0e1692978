#pragma once
// The seven-day sign-in calendar. Every calendar day the game starts on earns one reward
// (the flow counts the days); waiting rewards are taken here one per visit: coins (twice
// as many after a rewarded video) or, on present days, a skin through the present page.
// The first week reads entries 0-6 of the reward table, every later week entries 7-13.
//
// This page replaces the base opening: it fades and grows in itself, without an animator
// or a dimming background.
#include <array>

#include "engine/anim/page_tween.h"
#include "engine/core/routine.h"
#include "game/ui/ui_base_page.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
class Transform;
}  // namespace engine
class ButtonClick;
class SignInPageContentField;
struct ChallengeRewardData;

class SignInPage : public UIBasePage {
 public:
  static constexpr int kDays = 7;
  // A present day when every skin is owned pays this instead.
  static constexpr int kAllSkinsOwnedCoins = 1000;
  static constexpr float kAfterFlyDelay = 0.6f;

  engine::Button* clickNormalBtn = nullptr;
  engine::Button* clickRewardBtn = nullptr;
  engine::Button* clickPresentBtn = nullptr;
  engine::Button* clickCloseBtn = nullptr;
  engine::Button* closeBtn = nullptr;
  ButtonClick* _clickBtnScript = nullptr;
  std::array<SignInPageContentField*, kDays> contentFields{};
  engine::Text* coinText = nullptr;
  engine::GameObject* mask = nullptr;

  bool doubleCoins = false;
  int availableIndex = 0;
  int dayIndex = 0;
  int rewardIndex = 0;

  // Which table entry the reward after `taken` rewards comes from: the first week's
  // entries for the first seven, the later weeks' entries after that.
  static int RewardEntry(int taken) { return (taken < kDays ? 0 : kDays) + taken % kDays; }
  // The entry of a table index; nullptr outside the table.
  static const ChallengeRewardData* Entry(int index);
  static bool RewardWaiting();

  void Awake() override;
  void OnDestroy() override;
  void OnOpen() override;

  void Close();
  void SetContentFieldData();
  void CheckContentField();
  void OnClick();
  void OnRewardClick();
  void GetSignInReward();
  void OnFlyOver();
  void CoinButtonsShow();
  void PresentButtonShow();
  void CloseButtonShow();

 private:
  engine::Routine DelayClose();
  void PayCoins(int amount);
  void ShowOnly(std::initializer_list<engine::Button*> shown);
  engine::Transform* _trans = nullptr;
  engine::CanvasGroup* _canvasGroup = nullptr;
  engine::Tween _openSequence;
  engine::Tween fade_, grow_, shrink_;
};
