// The present page's object tree: the gift's preview on a card, the grant button with its
// video icon and its two captions, the coin counter and the close button.
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/ui/page_registry.h"
#include "game/ui/pages/page_parts.h"
#include "game/ui/pages/present_page/present_page.h"
#include "kit/localization/loc.h"

using namespace engine;
using namespace widgets;
namespace c = widgets::colors;

namespace templates {

namespace {
void BuildPresentPage(GameObject& root) {
  const Vector2 mid{0.5f, 0.5f};
  // Nothing under the gift takes a press: the level-complete page waits behind it.
  Transform* safe = PopUpRoot(root, true, Color(0.02f, 0.04f, 0.12f, 0.35f));
  auto* page = root.AddComponent<PresentPage>();
  page->IsPopUp = true;
  page->coinText = CoinCounter(safe);
  Transform* card =
      Card(CardArea(safe), {860, 800}, 0, Loc::GetText("Unlock_get"), c::kBlueDeep, c::kBlueRim, &page->titleText);
  Image* frame = Panel("GiftFrame", card, {mid, {0, 70}, {420, 420}}, {c::kCellFace, c::kCardRim, 40.f, 4.f, false});
  page->giftImage = Icon("GiftImage", frame->transform(), "gift", {mid, {0, 0}, {380, 380}});
  page->nextLevelBtn = PillButton("NextLevelBtn", card, {mid, {0, -275}, {560, 128}}, c::kGreenDeep, c::kGreenRim);
  Transform* grant = page->nextLevelBtn->transform();
  page->ADImage = Icon("ADImage", grant, "video", {mid, {-190, 0}, {84, 84}});
  page->btnADText = Label("BtnADText", grant, Loc::GetText("Claim"), 60.f, {mid, {40, 2}, {360, 110}});
  page->btnText = Label("BtnText", grant, Loc::GetText("Claim"), 60.f, {mid, {0, 2}, {440, 110}});
  page->closeBtn = RoundButton("CloseButton", card, "close", {1, 1}, {-20, 20}, 100.f, c::kRedDeep, c::kRedRim);
}

}  // namespace
}  // namespace templates

UNPARK_PAGE_FOLDER(present_page) { RegisterPage("UI/Pages/PresentPage", templates::BuildPresentPage); }
