// The sign-in page's object tree: the calendar card with seven day cells, the reward
// buttons under it, the coin counter, and the mask that holds input while coins fly.
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/ui/page_registry.h"
#include "game/ui/pages/page_parts.h"
#include "game/ui/pages/button_click.h"
#include "game/ui/pages/sign_in_page/sign_in_page.h"
#include "game/ui/pages/sign_in_page/sign_in_page_content_field.h"
#include "kit/localization/loc.h"

using namespace engine;
using namespace widgets;
namespace c = widgets::colors;

namespace templates {
namespace {
// Anchor for the cells, their contents and the button row, so those positions are offsets from the
// parent's middle.
const Vector2 kCellMid{0.5f, 0.5f};
// Columns stand 230 apart and rows 250, which leaves a gap of 20 between cells both ways.
constexpr float kCellW = 210.f, kCellH = 230.f;

// One day: its caption on top, then the coin and amount, the present, or the check.
SignInPageContentField* DayCell(Transform* card, int day, Vector2 position, float width) {
  Image* face = Panel("Day" + std::to_string(day), card, {kCellMid, position, {width, kCellH}},
                      {c::kCellFace, c::kCardRim, 30.f, 4.f, false});
  // The component goes on the face's parent, so the pulse, which scales its own transform, carries
  // the whole panel and not just its face.
  Transform* cell = face->transform()->parent();
  auto* field = cell->gameObject()->AddComponent<SignInPageContentField>();
  field->indexText = Label("IndexText", face->transform(), Loc::GetModelText("Day", day), 40.f,
                           {kCellMid, {0, 82}, {width - 20, 56}}, c::kInk, TextAnchor::MiddleCenter, false);
  // Groups the icon and the amount under one node, so the cell's looks switch both with a single
  // SetActive.
  GameObject* coin = Node("RewardCoin", face->transform(), {kCellMid, {0, -20}, {width, 160}});
  Icon("Coin", coin->transform(), "coin", {kCellMid, {0, 18}, {88, 88}});
  // SetContentFieldData replaces the "+0" at each opening, except on the seventh cell, where the
  // present look keeps this text hidden.
  field->rewardText = Label("RewardText", coin->transform(), "+0", 42.f, {kCellMid, {0, -52}, {width - 20, 56}}, c::kInk,
                            TextAnchor::MiddleCenter, false);
  field->RewardCoin = coin;
  // The present and the check share one spot; the cell's status methods show only one look at a
  // time.
  field->Present = Icon("Present", face->transform(), "gift", {kCellMid, {0, -22}, {120, 120}})->gameObject();
  field->check = Icon("Check", face->transform(), "check", {kCellMid, {0, -22}, {110, 110}})->gameObject();
  return field;
}

// A pill with its caption: white on a deep face, or dark ink on yellow.
Button* CaptionButton(const std::string& name, Transform* card, Vector2 position, float width, const std::string& text,
                      const Color& fill, const Color& rim, const Color& ink, const char* icon = nullptr) {
  Button* b = PillButton(name, card, {kCellMid, position, {width, 128}}, fill, rim);
  // An icon pushes the caption 40 to the right and narrows it by 80. At width 420 the icon ends at
  // x -100, and the 280 wide caption centred on 40 begins exactly there; without an icon the
  // caption is 360 wide.
  const float shift = icon ? 40.f : 0.f;
  if (icon) Icon("Icon", b->transform(), icon, {kCellMid, {-width * 0.5f + 70.f, 0}, {80, 80}});
  Label("Caption", b->transform(), text, 56.f, {kCellMid, {shift, 2}, {width - 60 - 2 * shift, 110}}, ink,
        TextAnchor::MiddleCenter, ink == c::kWhite);
  return b;
}

// The present button: a live look and a greyed one (the two-state control's children).
Button* PresentButton(Transform* card, Vector2 position) {
  GameObject* go = Node("ClickPresentBtn", card, {kCellMid, position, {480, 128}});
  // A transparent image of the full button size sits on the root, apart from the two looks, so it
  // stays in place whichever of them is active.
  auto* hit = go->AddComponent<Image>();
  hit->color = Color::clear();
  GameObject* live = Node("Active", go->transform(), {kCellMid, {0, 0}, {480, 128}});
  Image* face = Panel("Face", live->transform(), {kCellMid, {0, 0}, {480, 128}}, {c::kRedDeep, c::kRedRim, 58.f, 6.f, true});
  Icon("Gift", face->transform(), "gift", {kCellMid, {-170, 0}, {86, 86}});
  Label("Caption", face->transform(), Loc::GetText("Claim"), 56.f, {kCellMid, {40, 2}, {320, 110}});
  GameObject* forbid = Node("Forbid", go->transform(), {kCellMid, {0, 0}, {480, 128}});
  Image* grey = Panel("Face", forbid->transform(), {kCellMid, {0, 0}, {480, 128}}, {c::kGreyDeep, c::kCardRim, 58.f, 6.f, true});
  Icon("Gift", grey->transform(), "gift", {kCellMid, {-170, 0}, {86, 86}});
  Label("Caption", grey->transform(), Loc::GetText("Claimed"), 56.f, {kCellMid, {40, 2}, {320, 110}});
  forbid->SetActive(false);
  auto* button = go->AddComponent<Button>();
  // The button's target graphic is the live face, not the transparent image on its own object.
  button->targetGraphic = face;
  // SignInPage::Awake fetches this component from clickPresentBtn to switch between the two looks,
  // so it must sit on the same object as the Button.
  go->AddComponent<ButtonClick>();
  return button;
}

void BuildSignInPage(GameObject& root) {
  // Its own dimmer: nothing under the calendar takes a press (no pop-up background here).
  Transform* safe = PopUpRoot(root, false, c::kDimmer);
  // Awake skips null buttons when it adds listeners, so the button fields below have to be filled
  // before it runs.
  auto* page = root.AddComponent<SignInPage>();
  page->IsPopUp = true;
  page->coinText = CoinCounter(safe);
  Transform* card = Card(CardArea(safe), {980, 860}, 0, Loc::GetText("SignIn"), c::kBlueDeep, c::kBlueRim);
  // Column centres for cells 210 wide: the row runs from -450 to 450 inside the 980 wide card.
  const float x[] = {-345.f, -115.f, 115.f, 345.f};
  // Array index i holds day i + 1; the page's code relies on this order when it turns a reward
  // count into a cell.
  for (int i = 0; i < 4; ++i) page->contentFields[static_cast<std::size_t>(i)] = DayCell(card, i + 1, {x[i], 215}, kCellW);
  for (int i = 4; i < 6; ++i)
    page->contentFields[static_cast<std::size_t>(i)] = DayCell(card, i + 1, {x[i - 4], -35}, kCellW);
  // The seventh day fills the last two columns: 2 * 210 + 20 gives 440, and the centre 230 lies
  // midway between 115 and 345, so its right edge lines up with the row above at 450.
  page->contentFields[6] = DayCell(card, 7, {230, -35}, 2 * kCellW + 20);

  // All four buttons share this row. The coin pair stands at -225 and 225 with 30 between them,
  // while the present and close buttons overlap that pair in the middle, so ShowOnly has to keep
  // just one set visible.
  const float buttonsY = -290.f;
  page->clickNormalBtn = CaptionButton("ClickNormalBtn", card, {-225, buttonsY}, 420, Loc::GetText("Claim"), c::kYellow,
                                       c::kYellowRim, kOnYellow);
  page->clickRewardBtn = CaptionButton("ClickRewardBtn", card, {225, buttonsY}, 420, Loc::GetText("ClaimX2"), c::kGreenDeep,
                                       c::kGreenRim, c::kWhite, "video");
  page->clickPresentBtn = PresentButton(card, {0, buttonsY});
  page->clickCloseBtn = CaptionButton("ClickCloseBtn", card, {0, buttonsY}, 420, Loc::GetText("Close"), c::kBlueDeep,
                                      c::kBlueRim, c::kWhite);
  page->closeBtn = RoundButton("CloseButton", card, "close", {1, 1}, {-20, 20}, 100.f, c::kRedDeep, c::kRedRim);
  // Added last and to the root instead of the safe area, so it lies over the card and its buttons.
  // It starts off, and the page turns it on while a reward is paid.
  page->mask = Blocker("Mask", root.transform());
  page->mask->SetActive(false);
}

}  // namespace
}  // namespace templates

UNPARK_PAGE_FOLDER(sign_in_page) { RegisterPage("UI/Pages/SignInPage", templates::BuildSignInPage); }
