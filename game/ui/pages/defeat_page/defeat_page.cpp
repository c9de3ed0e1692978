/*
 * Opens the defeat page after a pedestrian is hit and runs its two retries. The listener waits out
 * a delay and then asks UIManager for the page. OnOpen refreshes all that the page shows from the
 * saved record and the configs, so one page object can be opened many times. Both retries close
 * the page before they ask PageFlow to replay.
 */
#include "game/ui/pages/defeat_page/defeat_page.h"

#include <string>

#include "data/config_manager.h"
#include "engine/anim/tween_shortcuts.h"
#include "engine/core/game_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/board/board_events.h"
#include "game/board/board_flow.h"
#include "game/board/ui_touch_handler.h"
#include "game/level/page_flow.h"
#include "game/progress/record_manager.h"
#include "game/tween/tween.h"
#include "game/audio/game_audio_controller.h"
#include "game/ui/pages/grow_in_sequence.h"
#include "game/ui/pages/page_links.h"
#include "game/ui/ui_manager.h"
#include "kit/ads/ads_manager.h"
#include "kit/analytics/analytics_manager.h"

namespace {
// A pedestrian run over loses the level: the defeat page opens once the fall has been seen.
class PedestrianDown : public BoardListener {
  void OnCarEvent(MovableController&, CarEvent event) override {
    if (event != CarEvent::HitPedestrian) return;
    const GameConfig* cfg = ConfigManager::GameConfig();
    // Without a game config the page follows after one second.
    const float delay = cfg ? cfg->defeatPageDelayTime : 1.f;
    ::Tween::DelayedCall(delay, [] {
      // The UI config is looked up when the delay ends, not when the car hits.
      if (const UIConfig* ui = ConfigManager::UIConfig()) UIManager::Open(ui->Defeat());
    });
  }
};
UNPARK_BOARD_LISTENER(PedestrianDown);
}  // namespace

using namespace engine;

namespace {
void CloseDefeat() {
  if (const UIConfig* ui = ConfigManager::UIConfig()) UIManager::Close(ui->Defeat());
}
}  // namespace

void DefeatPage::Awake() {
  if (retryBtn) retryBtn->onClick.AddListener([this] { Retry(); });
  if (retryLeftStepsBtn) retryLeftStepsBtn->onClick.AddListener([this] { retryLeftSteps(); });
  // Built once here and replayed by OnOpen through Restart.
  if (retryBtn) openSequence_ = GrowInSequence(retryBtn->transform());
}

void DefeatPage::OnDestroy() {
  // Stops the sequence before the button it animates goes away with the page.
  openSequence_.Kill();
  UIBasePage::OnDestroy();
}

void DefeatPage::OnOpen() {
  GameFlow::LevelFailed = false;
  // Level ids count from 0 but are reported from 1, so id 4 is sent as "5".
  AnalyticsManager::OnLevelFailed(std::to_string(PageFlow::CurrentLevelId() + 1), "");
  AnalyticsManager::OnRVButtonShow(page_links::AdScenes().RVDefeatRetry);
  UIBasePage::OnOpen();

  const int progress = RecordManager::Data.RewardSliderValue;
  // The record holds a percentage: 40 becomes 0.4 on the slider and "40%" in the text.
  startSliderValue = static_cast<float>(progress) * 0.01f;
  if (rewardSlider) rewardSlider->SetValueWithoutNotify(startSliderValue);
  if (rewardSliderText) rewardSliderText->text = std::to_string(progress) + "%";
  if (coinText) coinText->text = std::to_string(PageFlow::CoinsCount());

  const GameConfig* game = ConfigManager::GameConfig();
  if (const AudioConfig* clips = ConfigManager::AudioConfig())
    GameAudioController::PlaySound(clips->fail, game ? game->failVolumePercentage : 1.f, 1.f);

  // Starts the button at nothing, so it is not seen at full size before the sequence grows it.
  if (retryBtn) retryBtn->transform()->SetLocalScale(Vector3(0.f));
  openSequence_.Restart();

  page_links::CloseMetaScreens();
  // Readiness is read only at opening; a video that loads later does not enable the button on this
  // showing.
  if (retryLeftStepsBtn) retryLeftStepsBtn->SetInteractable(AdsManager::IsRewardVideoReady());
  AnalyticsManager::OnUMengGamePageEvent(page_links::AdScenes().Defeat, true);
}

void DefeatPage::Retry() {
  // While replay is not allowed the click does nothing and the page stays open.
  if (!UITouchHandler::CanReplay) return;
  GameAudioController::PlayButtonAudio();
  CloseDefeat();
  PageFlow::ReplayLevel();
}

void DefeatPage::retryLeftSteps() {
  const std::string scene = page_links::AdScenes().RVDefeatRetry;
  AnalyticsManager::OnRVButtonClick(scene);
  AdsManager::ShowRewardVideo(page_links::AdKeys().RVDefeatRetry, scene, [](bool granted) {
    // Without the reward the page stays as it was, and the plain retry can still be used.
    if (!granted) return;
    GameAudioController::PlayButtonAudio();
    CloseDefeat();
    if (UITouchHandler::CanReplay) {
      PageFlow::ReplayLevelRetry();
      GameFlow::canReSetLevel = true;
    }
  });
}
