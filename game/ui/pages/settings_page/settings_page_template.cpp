// The settings page's object tree: a switch row each for sound, music and vibration, the
// user-centre and privacy links, and the close button.
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/ui/page_registry.h"
#include "game/ui/pages/page_parts.h"
#include "game/ui/pages/settings_page/settings_page.h"
#include "kit/localization/loc.h"
#include "kit/realname/real_name_auth_manager.h"

using namespace engine;
using namespace widgets;
namespace c = widgets::colors;

namespace templates {
namespace {
const Vector2 kRowMid{0.5f, 0.5f};
const Vector2 kSwitchSize{280, 112};

// One look of a switch: a pill with the state's icon and word (its face is its first
// graphic, which the button tints).
GameObject* SwitchFace(Transform* button, const char* name, const std::string& icon, bool on) {
  Image* face = Panel(name, button, {kRowMid, {0, 0}, kSwitchSize},
                      {on ? c::kGreenDeep : c::kGreyDeep, Color(0, 0, 0, 0), 52.f, 0.f, false});
  Icon("Icon", face->transform(), icon, {kRowMid, {-78, 0}, {76, 76}});
  Label("State", face->transform(), Loc::GetText(on ? "On" : "Off"), 50.f, {kRowMid, {40, 2}, {160, 100}});
  return face->transform()->parent()->gameObject();
}

// A row: the setting's name on the left, its switch on the right (the off look under the
// on look, so hiding the on look shows the off one).
Button* SwitchRow(Transform* card, float y, const char* term, const std::string& icon, GameObject*& onImage,
                  GameObject*& offImage) {
  Label(std::string(term) + "Label", card, Loc::GetText(term), 54.f, {kRowMid, {-150, y}, {420, 100}}, c::kInk,
        TextAnchor::MiddleLeft, false);
  GameObject* go = Node(std::string(term) + "Button", card, {kRowMid, {220, y}, kSwitchSize});
  auto* hit = go->AddComponent<Image>();
  hit->color = Color::clear();
  offImage = SwitchFace(go->transform(), "OffImage", icon + "_off", false);
  onImage = SwitchFace(go->transform(), "OnImage", icon + "_on", true);
  auto* button = go->AddComponent<Button>();
  button->targetGraphic = onImage->GetComponentInChildren<Image>(true);
  return button;
}

Button* LinkButton(const std::string& name, Transform* parent, float y, const char* term) {
  Button* b = PillButton(name, parent, {kRowMid, {0, y}, {560, 104}}, c::kBlueDeep, c::kBlueRim);
  Label("Caption", b->transform(), Loc::GetText(term), 48.f, {kRowMid, {0, 2}, {520, 96}});
  return b;
}

void BuildSettingsPage(GameObject& root) {
  Transform* safe = PopUpRoot(root, true, Color::clear());
  auto* page = root.AddComponent<SettingsPage>();
  page->IsPopUp = true;
  // With the real-name switch on, the play-time rules get a row of their own below the
  // privacy policy: the card grows by a row and the rows move up by half of it.
  const bool realName = RealNameAuthManager::IsSwitchOn();
  const float up = realName ? 65.f : 0.f;
  Transform* card = Card(CardArea(safe), {860, 880 + 2 * up}, 0, Loc::GetText("Settings"), c::kBlueDeep, c::kBlueRim);
  page->soundButton = SwitchRow(card, 250 + up, "Sound", "sound", page->soundOnImage, page->soundOffImage);
  page->musicButton = SwitchRow(card, 110 + up, "Music", "music", page->musicOnImage, page->musicOffImage);
  page->vibrationButton = SwitchRow(card, -30 + up, "Vibration", "vibration", page->vibrationOnImage, page->vibrationOffImage);
  page->userCenter = LinkButton("UserCenter", card, -180 + up, "UserCenter");
  // The user agreement's own row is hidden by the page; the user centre leads there.
  GameObject* protocolRow = Node("UserProtocolRow", card, {kRowMid, {0, -180 + up}, {560, 104}});
  page->userProtocol = LinkButton("UserProtocol", protocolRow->transform(), 0, "UserAgreement");
  page->privacyPolicy = LinkButton("PrivacyPolicy", card, -310 + up, "PrivacyPolicy");
  page->antiAddicInfoBtn = LinkButton("AntiAddicInfoBtn", card, realName ? -375 : -310, "PlayTimeRules");
  page->closeButton = RoundButton("CloseButton", card, "close", {1, 1}, {-20, 20}, 100.f, c::kRedDeep, c::kRedRim);
}

}  // namespace
}  // namespace templates

UNPARK_PAGE_FOLDER(settings_page) { RegisterPage("UI/Pages/SettingsPage", templates::BuildSettingsPage); }
