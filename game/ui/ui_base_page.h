#pragma once
// A page of the game's screens: opened and closed by the page registry, playing its
// "Open"/"Close" animation while it takes no input, with a dimming background for pop-ups.
#include <string>

#include "engine/core/component.h"

namespace engine {
class Animator;
class CanvasGroup;
struct AnimatorStateInfo;
}  // namespace engine

class UIBasePage : public engine::MonoBehaviour {
 public:
  static constexpr const char* AnimParamOpen = "Open";
  static constexpr const char* AnimParamClose = "Close";

  bool IsPopUp = false;
  engine::CanvasGroup* popUpBg = nullptr;

  engine::Animator* Animator();
  engine::CanvasGroup* CanvasGroup();

  virtual void OnOpen();
  virtual void OnClose();
  void OnOpenDone(const engine::AnimatorStateInfo& state);
  void OnCloseDone(const engine::AnimatorStateInfo& state);

  void OnDestroy() override;

 private:
  void Unsubscribe(int& id);
  engine::Animator* animator_ = nullptr;
  engine::CanvasGroup* canvasGroup_ = nullptr;
  bool lookedUp_ = false;
  int openDoneId_ = 0;
  int closeDoneId_ = 0;
};
