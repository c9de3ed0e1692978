// The defeat page's object tree: the card with the crying face, the present gauge, and the
// two ways on (continue for a video, or retry).
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/ui/page_registry.h"
#include "game/ui/pages/defeat_page/defeat_page.h"
#include "game/ui/pages/page_parts.h"
#include "kit/localization/loc.h"

using namespace engine;
using namespace widgets;
namespace c = widgets::colors;

namespace templates {
namespace {
// Lays out the tree and fills the page's control pointers on the way. DefeatPage checks each
// pointer for null before using it, so a control removed here simply goes unused there.
void BuildDefeatPage(GameObject& root) {
  auto* page = MakePage<DefeatPage>(root, true);
  Transform* safe = SafeArea(root.transform())->transform();
  // Texts are fetched while the tree is built, so they are in the language set at that moment.
  Transform* card = Card(CardArea(safe), {860, 720}, 0, Loc::GetText("LevelFailed"), c::kRedDeep, c::kRedRim);
  Icon("Face", card, "crying", {kCenter, {0, 170}, {180, 180}});
  // The gauge hands back its slider and text for OnOpen to fill, and a slot that holds the gift
  // icon.
  GiftGauge gauge = Gauge(card, 0);
  page->rewardSlider = gauge.slider;
  page->rewardSliderText = gauge.text;
  Icon("Gift", gauge.giftSlot, "gift", {kCenter, {0, 0}, {120, 120}});
  // The two buttons are 128 high with centres 140 apart, which leaves 12 units between them.
  page->retryLeftStepsBtn = PillButton("RetryLeftStepsBtn", card, {kCenter, {0, -140}, {600, 128}}, c::kGreenDeep, c::kGreenRim);
  Icon("Video", page->retryLeftStepsBtn->transform(), "video", {kCenter, {-190, 0}, {84, 84}});
  // Shifted 40 to the right to leave room for the icon at -190.
  Label("Caption", page->retryLeftStepsBtn->transform(), Loc::GetText("Continue"), 60.f, {kCenter, {40, 2}, {380, 110}});
  page->retryBtn = PillButton("RetryBtn", card, {kCenter, {0, -280}, {600, 128}}, c::kYellow, c::kYellowRim);
  Icon("Replay", page->retryBtn->transform(), "replay", {kCenter, {-190, 0}, {80, 80}});
  Label("Caption", page->retryBtn->transform(), Loc::GetText("Retry"), 60.f, {kCenter, {40, 2}, {380, 110}}, kOnYellow,
        TextAnchor::MiddleCenter, false);
  // Hangs from the safe area, not the card, so it is placed independently of the card's layout.
  page->coinText = CoinCounter(safe);
}
}  // namespace
}  // namespace templates

// The "UI/Pages/" prefix also puts the path in RegisteredPageTemplates.
UNPARK_PAGE_FOLDER(defeat_page) { RegisterPage("UI/Pages/DefeatPage", templates::BuildDefeatPage); }
