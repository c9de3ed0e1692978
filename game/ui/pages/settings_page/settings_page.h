#pragma once
// The settings pop-up: switches for sound effects, music and vibration that show and flip
// the stored kit settings ("IsAudioEnabled", "IsMusicEnabled", "IsVibrateEnabled"), the
// user-centre and privacy-policy links of the app services, and a close button.
#include <functional>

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

  // The real-name and play-time information screen. The anti-addiction button stays hidden
  // and unbound here; the real-name service installs this and binds the button to
  // OnFangChenMiXinxiClick when it comes up.
  static inline std::function<void()> showRealNameAuthInfo;
  static void Reset() { showRealNameAuthInfo = nullptr; }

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
