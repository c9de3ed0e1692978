#include "game/ui/pages/settings_page/settings_page.h"

#include "data/config_manager.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/audio/game_audio_controller.h"
#include "game/ui/pages/page_links.h"
#include "game/ui/ui_manager.h"
#include "kit/analytics/analytics_manager.h"
#include "kit/app/app_manager.h"
#include "kit/audio/audio_manager.h"
#include "kit/audio/vibrate_manager.h"
#include "kit/realname/real_name_auth_manager.h"
#include "kit/realname/real_name_auth_manager.h"

using namespace engine;

namespace {
void BindSetting(Button* button, SettingsPage* page, void (SettingsPage::*handler)()) {
  if (button) button->onClick.AddListener([page, handler] { (page->*handler)(); });
}
void ShowImage(GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
// The button's pressed tint goes to the image of the state it shows (its first graphic).
void Target(Button* button, GameObject* image) {
  if (button && image) button->targetGraphic = image->GetComponentInChildren<Graphic>(true);
}
// On: the on image shows and the off image hides; off: the reverse.
void ShowSwitch(Button* button, GameObject* on, GameObject* off, bool enabled) {
  ShowImage(on, enabled);
  ShowImage(off, !enabled);
  Target(button, enabled ? on : off);
}
}  // namespace

void SettingsPage::Awake() {
  BindSetting(soundButton, this, &SettingsPage::OnSoundBtnClick);
  BindSetting(vibrationButton, this, &SettingsPage::OnVibrationBtnClick);
  BindSetting(musicButton, this, &SettingsPage::OnMusicBtnClick);
  BindSetting(closeButton, this, &SettingsPage::Close);
  BindSetting(userCenter, this, &SettingsPage::OnUserCenterClick);
  BindSetting(userProtocol, this, &SettingsPage::OnUserProtocolClick);
  BindSetting(privacyPolicy, this, &SettingsPage::OnPrivacyPolicyClick);
  if (userCenter) userCenter->gameObject()->SetActive(true);
  if (userProtocol && userProtocol->transform()->parent())
    userProtocol->transform()->parent()->gameObject()->SetActive(false);
  // The information pane opens only while the real-name switch is on, so the button shows
  // only then.
  BindSetting(antiAddicInfoBtn, this, &SettingsPage::OnFangChenMiXinxiClick);
  if (antiAddicInfoBtn) antiAddicInfoBtn->gameObject()->SetActive(RealNameAuthManager::IsSwitchOn());
}

void SettingsPage::OnOpen() {
  UIBasePage::OnOpen();
  UpdateSoundBtn();
  UpdateMusicBtn();
  UpdateVibrationBtn();
  AnalyticsManager::OnUMengGamePageEvent(page_links::AdScenes().Setting, false);
}

void SettingsPage::UpdateSoundBtn() {
  // The off image lies under the on image as laid out: hiding the on image shows it.
  const bool on = AudioManager::IsAudioEnabled();
  ShowImage(soundOnImage, on);
  Target(soundButton, on ? soundOnImage : soundOffImage);
}

void SettingsPage::UpdateMusicBtn() {
  ShowSwitch(musicButton, musicOnImage, musicOffImage, AudioManager::IsMusicEnabled());
}

void SettingsPage::UpdateVibrationBtn() {
  ShowSwitch(vibrationButton, vibrationOnImage, vibrationOffImage, VibrateManager::IsVibrateEnabled());
}

// Each switch flips first and clicks after, so turning sound off is silent and turning it
// on clicks.
void SettingsPage::OnSoundBtnClick() {
  AudioManager::SetIsAudioEnabled(!AudioManager::IsAudioEnabled());
  UpdateSoundBtn();
  GameAudioController::PlayButtonAudio();
}

void SettingsPage::OnMusicBtnClick() {
  AudioManager::SetIsMusicEnabled(!AudioManager::IsMusicEnabled());
  UpdateMusicBtn();
  GameAudioController::PlayButtonAudio();
}

void SettingsPage::OnVibrationBtnClick() {
  VibrateManager::SetIsVibrateEnabled(!VibrateManager::IsVibrateEnabled());
  UpdateVibrationBtn();
  GameAudioController::PlayButtonAudio();
}

void SettingsPage::Close() {
  GameAudioController::PlayButtonAudio();
  if (const UIConfig* ui = ConfigManager::UIConfig()) UIManager::Close(ui->Settings());
}

void SettingsPage::OnUserCenterClick() {
  GameAudioController::PlayButtonAudio();
  AppManager::ShowUserProtocol();
}

void SettingsPage::OnUserProtocolClick() {
  GameAudioController::PlayButtonAudio();
  AppManager::ShowUserProtocol();
}

void SettingsPage::OnPrivacyPolicyClick() {
  GameAudioController::PlayButtonAudio();
  AppManager::ShowPrivacyPolicy();
}

void SettingsPage::OnFangChenMiXinxiClick() {
  GameAudioController::PlayButtonAudio();
  RealNameAuthManager::ShowRealNameAuthInfo();
}
