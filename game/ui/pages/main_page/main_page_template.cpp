// The main page's object tree: the level caption and the round buttons in the corners.
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/page_registry.h"
#include "game/ui/pages/main_page/main_page.h"
#include "game/ui/pages/page_parts.h"
#include "kit/localization/loc.h"

using namespace engine;
using namespace widgets;
namespace c = widgets::colors;

namespace templates {
namespace {
void BuildMainPage(GameObject& root) {
  auto* page = MakePage<MainPage>(root, false);
  Transform* safe = SafeArea(root.transform())->transform();
  // The caption: a dark glass pill at the top centre.
  Image* caption = Panel("LevelCaption", safe, {kTop, {0, -kMargin}, {360, 112}}, {c::kGlass, {0, 0, 0, 0}, 54.f, 0, false});
  page->levelText = Label("LevelText", caption->transform(), Loc::GetText("Level") + " 1", 60.f, {kCenter, {0, 2}, {340, 100}});
  const float step = kRoundButton + 24.f;
  // The grey gear reads best on a light face.
  page->settingsButton = RoundButton("SettingsButton", safe, "settings", kTopLeft, {kMargin, -kMargin}, kRoundButton,
                                     Color(0.93f, 0.95f, 1.f, 1), c::kBlueRim);
  page->resetButton = RoundButton("ResetButton", safe, "replay", kTopLeft, {kMargin + step, -kMargin}, kRoundButton,
                                  c::kYellow, c::kYellowRim);
  page->shopButton = RoundButton("ShopButton", safe, "shop", kTopRight, {-kMargin, -kMargin}, kRoundButton, c::kGreen,
                                 c::kGreenRim);
  page->signInButton = RoundButton("SignInButton", safe, "gift", kTopRight, {-kMargin - step, -kMargin}, kRoundButton,
                                   c::kRed, c::kRedRim);
  page->leisureGamesButton = RoundButton("LeisureGamesButton", safe, "star", kTopRight, {-kMargin, -kMargin - step},
                                         kRoundButton, Color(0.6f, 0.42f, 0.95f, 1), Color(0.35f, 0.2f, 0.6f, 1));
  // The hint: bottom right, above the banner's strip, clear of the corner buttons.
  page->hintButton = RoundButton("HintButton", safe, "bulb", {1.f, 0.f}, {-kMargin, kMargin + 170.f}, kRoundButton,
                                 c::kBlue, c::kBlueRim);
  Icon("ADImage", page->hintButton->transform(), "video", {kCenter, {46, -44}, {56, 56}});
  page->dayAddButton = RoundButton("DayAddButton", safe, "arrow_right", kBottomLeft, {kMargin, kMargin}, 96.f);
  TestControl(page->dayAddButton);
}
}  // namespace
}  // namespace templates

UNPARK_PAGE_FOLDER(main_page) { RegisterPage("UI/Pages/MainPage", templates::BuildMainPage); }
