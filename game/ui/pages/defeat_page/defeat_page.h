#pragma once
// The pop-up after a lost level: a plain retry of the whole level, or after a rewarded
// video a retry with only the cars that were still on the board. Progress is shown, never
// changed.
#include "engine/anim/page_tween.h"
#include "game/ui/ui_base_page.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

class DefeatPage : public UIBasePage {
 public:
  engine::Button* retryBtn = nullptr;
  engine::Button* retryLeftStepsBtn = nullptr;
  engine::Slider* rewardSlider = nullptr;
  engine::Text* rewardSliderText = nullptr;
  engine::Text* coinText = nullptr;
  float startSliderValue = 0.f;

  void Awake() override;
  void OnDestroy() override;
  void OnOpen() override;

  void Retry();
  void retryLeftSteps();

 private:
  engine::Tween openSequence_;
};
