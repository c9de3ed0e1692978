#pragma once
// One day of the sign-in calendar: its caption, the reward's coin or present look with
// the amount, the check mark of a taken day, and the pulse of the day whose reward waits.
#include "engine/anim/page_tween.h"
#include "engine/core/component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class SignInPageContentField : public engine::MonoBehaviour {
 public:
  engine::Text* indexText = nullptr;
  engine::Text* rewardText = nullptr;
  engine::GameObject* RewardCoin = nullptr;
  engine::GameObject* Present = nullptr;
  engine::GameObject* check = nullptr;
  bool isPresent = false;

  void Awake() override;
  void OnDestroy() override;

  void CoinStatus();
  void PresentStatus();
  void RewardGetStatus();
  void DefaultStatus();
  void NowAvailable();
  bool Pulsing() const { return activeAnim_.IsPlaying(); }

 private:
  engine::Tween activeAnim_;
};
