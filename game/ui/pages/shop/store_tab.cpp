/*
 * Colours a tab for its state and passes a press on to the current shop. The clip plays even when
 * the shop ignores the press, for example because that category is already shown.
 */
#include "game/ui/pages/shop/store_tab.h"

#include "data/config_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/audio/game_audio_controller.h"
#include "game/ui/pages/shop/store_ui_controller.h"

void StoreTab::SetActiveState(bool active) {
  if (frontPanelText) frontPanelText->color = active ? frontSelectedColor : frontNeutralColor;
  if (backPanelImage) backPanelImage->color = active ? backSelectedColor : backNeutralColor;
}

void StoreTab::OnClick() {
  if (StoreUIController* shop = StoreUIController::instance) shop->OnTabPressed(type);
  if (const AudioConfig* clips = ConfigManager::AudioConfig()) GameAudioController::PlaySound(clips->skin);
}
