// The level-complete page's object tree: the card with its stars, the level's coins, the
// present gauge and the two offers.
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/ui/page_registry.h"
#include "game/ui/pages/page_parts.h"
#include "game/ui/pages/settle_page/settle_page.h"
#include "kit/localization/loc.h"

using namespace engine;
using namespace widgets;
namespace c = widgets::colors;

namespace templates {
namespace {
void BuildSettlePage(GameObject& root) {
  auto* page = MakePage<SettlePage>(root, true);
  Transform* safe = SafeArea(root.transform())->transform();
  Transform* card = Card(CardArea(safe), {860, 760}, 0, Loc::GetText("LevelComplete"), c::kBlueDeep, c::kBlueRim);
  // Three stars under the ribbon, the middle one raised.
  const float starY[] = {230, 255, 230}, starX[] = {-140, 0, 140}, starSize[] = {104, 132, 104};
  for (int i = 0; i < 3; ++i)
    Icon("Star", card, "star", {kCenter, {starX[i], starY[i]}, Vector2(starSize[i])});
  // The level's coins.
  Icon("RewardCoin", card, "coin", {kCenter, {-100, 105}, {120, 120}});
  page->normalCoinText =
      Label("NormalCoinText", card, "+10", 96.f, {kCenter, {90, 109}, {260, 120}}, c::kInk, TextAnchor::MiddleLeft, false);
  // This win's figures in the column left of the coins, and the clean-clear badge right of
  // the stars: both in room the card's elements leave free.
  const char* figureNames[] = {"RunTimeText", "BestTimeText", "RunBumpsText", "BestBumpsText"};
  Text** figures[] = {&page->runTimeText, &page->bestTimeText, &page->runBumpsText, &page->bestBumpsText};
  for (int i = 0; i < 4; ++i)
    *figures[i] = Label(figureNames[i], card, "", 28.f, {kCenter, {-270, 152 - 34.f * static_cast<float>(i)}, {260, 34}},
                        i % 2 ? c::kGreyDeep : c::kInk, TextAnchor::MiddleLeft, false);
  Image* badge = Panel("CleanBadge", card, {kCenter, {300, 250}, {210, 64}}, {c::kGreenDeep, c::kGreenRim, 32.f, 4.f, true});
  Label("Caption", badge->transform(), Loc::GetText("CleanClear"), 34.f, {kCenter, {0, 1}, {200, 56}});
  page->cleanBadge = badge->gameObject();
  // The present gauge, with the gift button (and its video badge) at its left end.
  GiftGauge gauge = Gauge(card, -35);
  page->rewardSlider = gauge.slider;
  page->rewardSliderText = gauge.text;
  page->presentBtn = RoundButton("PresentBtn", gauge.giftSlot, "gift", kCenter, {0, 0}, 140.f, c::kRed, c::kRedRim);
  page->ADImage = Icon("ADImage", page->presentBtn->transform(), "video", {kCenter, {52, -48}, {64, 64}});
  // The offers: five times the coins for a video, or the plain coins and on.
  page->moreCoinsBtn = PillButton("MoreCoinsBtn", card, {kCenter, {0, -175}, {600, 128}}, c::kGreenDeep, c::kGreenRim);
  Transform* more = page->moreCoinsBtn->transform();
  Icon("Video", more, "video", {kCenter, {-170, 0}, {84, 84}});
  page->rewardCoinText = Label("RewardCoinText", more, "+50", 62.f, {kCenter, {10, 2}, {220, 110}});
  Icon("Coin", more, "coin", {kCenter, {170, 0}, {80, 80}});
  page->nextLevelBtn = PillButton("NextLevelBtn", card, {kCenter, {0, -310}, {600, 128}}, c::kYellow, c::kYellowRim);
  Label("Caption", page->nextLevelBtn->transform(), Loc::GetText("NextLevel"), 62.f, {kCenter, {-30, 2}, {360, 110}}, kOnYellow,
        TextAnchor::MiddleCenter, false);
  Icon("Arrow", page->nextLevelBtn->transform(), "arrow_right", {kCenter, {170, 0}, {72, 72}});
  page->coinText = CoinCounter(safe);
  page->particleBtn = RoundButton("ParticleBtn", safe, "star", kBottomLeft, {kMargin, kMargin}, 96.f);
  TestControl(page->particleBtn);
  page->mask = Blocker("Mask", root.transform());
}
}  // namespace
}  // namespace templates

UNPARK_PAGE_FOLDER(settle_page) { RegisterPage("UI/Pages/SettlePage", templates::BuildSettlePage); }
