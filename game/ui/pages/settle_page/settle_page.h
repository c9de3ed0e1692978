#pragma once
// The pop-up after a won level: pays the level's coins (five times after a rewarded
// video), fills the present gauge by ten points, offers the gift at 100 %, and then
// starts the next level.
#include <string>

#include "engine/anim/page_tween.h"
#include "engine/core/routine.h"
#include "game/ui/ui_base_page.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

class SettlePage : public UIBasePage {
 public:
  engine::Button* nextLevelBtn = nullptr;
  engine::Button* moreCoinsBtn = nullptr;
  engine::Button* presentBtn = nullptr;
  engine::Button* particleBtn = nullptr;
  engine::Text* coinText = nullptr;
  engine::Text* normalCoinText = nullptr;
  engine::Text* rewardCoinText = nullptr;
  engine::Text* rewardSliderText = nullptr;
  engine::Slider* rewardSlider = nullptr;
  engine::Image* ADImage = nullptr;
  engine::GameObject* mask = nullptr;
  // Beside the card's elements: the badge of a win with no bump, hint or retry, and this
  // win's time and bumps with the level's bests before it.
  engine::GameObject* cleanBadge = nullptr;
  engine::Text* runTimeText = nullptr;
  engine::Text* bestTimeText = nullptr;
  engine::Text* runBumpsText = nullptr;
  engine::Text* bestBumpsText = nullptr;

  int curLevelCoins = 0;
  float particleDuration = 1.f;
  float startSliderValue = 0.f;
  float currentProgress = 0.f;
  float sliderDuration = 10.f;
  float sliderValue = 0.f;
  bool isSliderMaxValue = false;
  bool sliderDone = false;

  // The present page lies over this one: its buttons take no press meanwhile (also while
  // the present page's opening animation lets presses through to what is under it).
  static bool UnderPresent();
  // The coins a level pays: 10 per level number, at most 150.
  static int CoinsForLevel(int levelIndex);
  static constexpr int kVideoCoinFactor = 5;
  static constexpr float kAfterFlyDelay = 0.6f;
  // "1:05.3": minutes and seconds to a tenth.
  static std::string ClockText(double seconds);

  void Awake() override;
  void OnDestroy() override;
  // The program ends with the page open: the level was won, so what Next would pay and
  // store is paid and stored (the normal coins unless they were already taken).
  void OnApplicationQuit() override;
  void OnOpen() override;
  void Update() override;

  void NormalCoins();
  void MoreCoins();
  void ADGetPresentSkin();
  void ParticleTestShow();
  void GetPresentSkin();
  void UpdateSliderInfo();
  void CalculateCoins();
  void ProgressBar();
  void OnFlyOver();
  void NextLevel();

 private:
  void Collect();
  // The record to the next level, as Next leaves it (saved once the counters moved on).
  void StoreNextLevel();
  void ShowSlider(float value);
  void ShowRunFigures();
  engine::Routine DelayClose();
  engine::Tween openSequence_;
  engine::Tween maskTimer_;
  bool listening_ = false;
  bool collecting_ = false;  // the coins of this opening are on their way
  bool movedOn_ = true;      // this opening's next level is stored (no opening yet: nothing to store)
};
