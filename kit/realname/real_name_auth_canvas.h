#pragma once
// The real-name screen (template "UI/RealNameAuthCanvas"): six panes under "bg/" (register,
// success, failure, information, time limit, pay limit), switched by SwitchPane, which
// pauses the game. Made once, on first need, kept for the rest of the run and only hidden.
//
// Buttons: exit quits; register reads and checks both fields (a warning under each one
// that is wrong) and sends the request; continue returns to the game unless the play time
// is exhausted (the time-limit pane opens instead); try again and renew open the register
// pane with what was typed. The waiting tip shows with a request and hides with its
// answer, or after waitDuration seconds of real time anyway.
#include <map>
#include <string>

#include "engine/core/component.h"
#include "kit/realname/real_name_auth_pane_id.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
}  // namespace engine

class RealNameAuthCanvas : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTemplate = "UI/RealNameAuthCanvas";
  // Over every page and the ad overlays (nothing may be pressed past it), under the debug panel.
  static constexpr int kSortingOrder = 30050;

  engine::Button* register_btnExit = nullptr;
  engine::Button* register_btnContinuePlay = nullptr;
  engine::Button* register_btnRegister = nullptr;
  engine::InputField* register_inputFieldName = nullptr;
  engine::InputField* register_inputFieldID = nullptr;
  engine::GameObject* register_textWarningName = nullptr;
  engine::GameObject* register_textWarningID = nullptr;
  engine::Button* registerSucc_btnContinuePlay = nullptr;
  engine::Button* registerFail_btnTryAgain = nullptr;
  engine::Text* info_textName = nullptr;
  engine::Text* info_textIDCard = nullptr;
  engine::Text* info_textAge = nullptr;
  engine::Button* info_btnContinuePlay = nullptr;
  engine::Button* info_btnRenewInfo = nullptr;
  engine::Button* timeLimit_btnRenewInfo = nullptr;
  engine::Button* timeLimit_btnExit = nullptr;
  engine::Text* timeLimit_textTip = nullptr;
  // Not one of the register flow's: the pay-limit pane's own way back to the game.
  engine::Button* payLimit_btnContinuePlay = nullptr;
  engine::GameObject* waitingTip = nullptr;
  std::map<RealNameAuthPaneId, engine::GameObject*> panes;
  std::string inputRealName, inputIDCard;
  double loadingShowStartTime = 0.0;
  float waitDuration = 6.5f;

  // Made from the template, hidden, surviving scene loads.
  static RealNameAuthCanvas* Make();
  static void RegisterTemplate();

  void SwitchPane(RealNameAuthPaneId pane);
  void ShowWaitingTip();
  void HideWaitingTip();
  bool IsShown() const;
  RealNameAuthPaneId shownPane() const { return shownPane_; }

  void Awake() override;
  void Update() override;

  void OnRegisterClick();
  void BackToGame();

 private:
  RealNameAuthPaneId shownPane_ = RealNameAuthPaneId::Register;
};
