#pragma once
// The settings pop-up: switches for sound effects, music and vibration that show and flip
// the stored kit settings ("IsAudioEnabled", "IsMusicEnabled", "IsVibrateEnabled"), the
// user-centre and privacy-policy links of the app services, a close button, and, while the
// real-name switch is on, the button of the real-name and play-time information.
#include "game/ui/ui_base_page.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class SettingsPage : public UIBasePage {
 public:
  engine::Button* soundButton = nullptr;
  engine::Button* vibrationButton = nullptr;
  engine::Button* musicButton = nullptr;
  engine::Button* closeButton = nullptr;
  engine::Button* userCenter = nullptr;
  engine::Button* userProtocol = nullptr;
  engine::Button* privacyPolicy = nullptr;
  engine::Button* antiAddicInfoBtn = nullptr;
  engine::GameObject* soundOnImage = nullptr;
  engine::GameObject* soundOffImage = nullptr;
  engine::GameObject* musicOnImage = nullptr;
  engine::GameObject* musicOffImage = nullptr;
  engine::GameObject* vibrationOnImage = nullptr;
  engine::GameObject* vibrationOffImage = nullptr;

  void Awake() override;
  void OnOpen() override;

  void Close();
  void OnSoundBtnClick();
  void OnMusicBtnClick();
  void OnVibrationBtnClick();
  void UpdateSoundBtn();
  void UpdateMusicBtn();
  void UpdateVibrationBtn();
  void OnUserCenterClick();
  void OnUserProtocolClick();
  void OnPrivacyPolicyClick();
  void OnFangChenMiXinxiClick();
};
