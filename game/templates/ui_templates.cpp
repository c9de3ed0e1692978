/*
 * Fills the root object it is handed with components and child objects to make up the game's
 * screens. The page builders go through MakePage first, then hang widgets under the root or its
 * safe-area child, and most store pointers to them in the page component's public fields, which is
 * how page code reaches its controls. Siblings created later are drawn on top, so the order of the
 * calls matters. A few values come from the "UI" tuning file while building, so a change there
 * needs TemplateTuning::Reload and a new build.
 */
#include "game/templates/ui_templates.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_sprites.h"
#include "game/board/ui_touch_handler.h"
#include "game/templates/template_tuning.h"
#include "game/templates/ui_widgets.h"
#include "game/ui/effects/emoji_item.h"
#include "game/ui/effects/emoji_page.h"
#include "game/ui/effects/fly_coin.h"
#include "game/ui/effects/fly_coin_page.h"
#include "game/ui/effects/ui_confetti.h"
#include "game/ui/pages/defeat_page.h"
#include "game/ui/pages/main_page.h"
#include "kit/localization/loc.h"
#include "game/ui/pages/settle_page.h"
#include "game/ui/ui_base_page.h"
#include "game/ui/ui_manager.h"

using namespace engine;
using namespace widgets;
namespace c = widgets::colors;

namespace templates {
namespace {
// Anchors are fractions of the parent with y pointing up, so offsets from the top or right edge
// are negative and those from the bottom or left are positive.
const Vector2 kCenter{0.5f, 0.5f}, kTop{0.5f, 1.f}, kTopLeft{0.f, 1.f}, kTopRight{1.f, 1.f}, kBottomLeft{0.f, 0.f};
constexpr float kRoundButton = 132.f;
const Color kOnYellow{0.45f, 0.25f, 0.02f, 1};
// With a 132-unit button the face starts 100 - 66 = 34 units from the edge.
constexpr float kMargin = 100.f;  // from a safe-area edge to a corner button's centre

// Looked up on each call instead of being kept in a static reference, because Reload forgets the
// files read and the next build has to fetch the new one.
const TemplateTuning& Tuning() { return TemplateTuning::Get("UI"); }


// A full-screen page with its opening and closing animation (scale and fade, real time).
template <class Page>
Page* MakePage(GameObject& root, bool popUp, bool animated = true) {
  EnsureRectTransform(&root)->Stretch();
  // Blocking is the default for a page; the coin and emoji builders find this group again after
  // MakePage and switch it off.
  auto* group = root.AddComponent<CanvasGroup>();
  group->blocksRaycasts = true;
  if (animated) {
    auto* anim = root.AddComponent<Animator>();
    anim->SetController(Tuning().String("pageAnimator", "Animators/Page"));
    // Unscaled time lets the opening and closing play even while game time is slowed or stopped.
    anim->updateMode = AnimatorUpdateMode::UnscaledTime;
  }
  // IsPopUp and the control pointers are set after AddComponent returns, so code the page runs
  // during its own creation cannot rely on them.
  auto* page = root.AddComponent<Page>();
  page->IsPopUp = popUp;
  return page;
}

// A card with a coloured ribbon across its top edge bearing the title.
Transform* Card(Transform* parent, Vector2 size, float y, const std::string& title, const Color& ribbon,
                const Color& ribbonRim) {
  // Returns the transform of the card's face, not of the outer node, so content is placed from the
  // face's centre. A card 760 high therefore runs from y = 380 at the top to -380 at the bottom.
  Image* card = Panel("Card", parent, {kCenter, {0, y}, size}, {c::kCard, c::kCardRim, 44.f, 8.f, true});
  Transform* body = card->transform();
  // Centred on the card's top edge, so 62 of its 124 units stand above the card. On a card 860
  // wide the ribbon is 653.6 wide and the title box 602.
  Image* band = Panel("Ribbon", body, {kTop, {0, 0}, {size.x * 0.76f, 124}}, {ribbon, ribbonRim, 56.f, 7.f, true});
  Label("Title", band->transform(), title, 62.f, {kCenter, {0, 4}, {size.x * 0.7f, 110}});
  return body;
}

// The player's coins on the result pages and during a coin flight: a dark pill with the
// coin icon at the top centre, over the main page's level caption (which the result pages
// dim), clear of the round buttons in the corners.
Text* CoinCounter(Transform* safe, GameObject** panelOut = nullptr, RectTransform** iconOut = nullptr) {
  // Same centre and height as the main page's level caption but 390 wide against 360, so it covers
  // the caption with 15 units to spare on either side.
  Image* panel = Panel("CoinCounter", safe, {kTop, {0, -kMargin}, {390, 112}},
                       {Color(0.07f, 0.09f, 0.2f, 0.94f), c::kYellowRim, 54.f, 5.f, true});
  // Anchored to the pill's left edge: a 100-unit icon centred at 62 spans 12 to 112. The number is
  // shifted 36 to the right to make room for it.
  Image* icon = Icon("CoinIcon", panel->transform(), "coin", {{0, 0.5f}, {62, 0}, {100, 100}});
  Text* text = Label("CoinText", panel->transform(), "0", 60.f, {kCenter, {36, 2}, {250, 100}}, c::kWhite,
                     TextAnchor::MiddleCenter);
  // Panel answers the face, whose parent is the node that also holds the shadow and rim. Handing
  // out that parent lets a caller hide the whole pill at once. Both out pointers may be null.
  if (panelOut) *panelOut = panel->transform()->parent()->gameObject();
  if (iconOut) *iconOut = RectTransformOf(icon->gameObject());
  return text;
}

// The present gauge: the gift, a bar and its percentage.
struct GiftGauge {
  Slider* slider = nullptr;
  Text* text = nullptr;
  // Left empty by Gauge, because one page puts a button here and another a plain icon.
  Transform* giftSlot = nullptr;
};
GiftGauge Gauge(Transform* parent, float y) {
  GiftGauge g;
  // The qualifier is needed: the function being defined hides the Gauge from widgets. The bar
  // spans x from -190 to 330 and the slot from -365 to -215, which leaves 25 units between them.
  g.slider = widgets::Gauge("RewardSlider", parent, {kCenter, {70, y}, {520, 62}});
  g.text = Label("RewardSliderText", g.slider->transform(), "0%", 44.f, {kCenter, {0, 2}, {500, 62}});
  g.giftSlot = Node("GiftSlot", parent, {kCenter, {-290, y}, {150, 150}})->transform();
  return g;
}

// Hides the button instead of leaving it out, so the page's pointer to it stays valid when test
// controls are off. A null button is ignored.
void TestControl(Button* button) {
  if (button) button->gameObject()->SetActive(Tuning().Bool("showTestControls", false));
}
}  // namespace

void BuildRootCanvas(GameObject& root) {
  const TemplateTuning& t = Tuning();
  EnsureRectTransform(&root);
  auto* canvas = root.AddComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceOverlay;
  auto* scaler = root.AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  // The tuning has no two-number getter, so the size is read as a Vec3 whose z is ignored.
  const Vector3 ref = t.Vec3("referenceResolution", {1080, 1920, 0});
  scaler->referenceResolution = {ref.x, ref.y};
  scaler->matchWidthOrHeight = t.Float("matchWidthOrHeight", 0.5f);

  // First child, so every page drawn after it is on top: the whole screen is the board's
  // touch surface (it sees presses, drags and releases no page takes).
  GameObject* touch = CreateUiObject("TouchArea", root.transform());
  touch->GetComponent<RectTransform>()->Stretch();
  auto* image = touch->AddComponent<Image>();
  // Fully transparent but still a raycast target, so it receives pointer events without being
  // seen.
  image->color = Color::clear();
  image->raycastTarget = true;
  touch->AddComponent<UITouchHandler>();
}

// Not a page: it gets no page component or animator, just a stretched image whose default alpha of
// 0.72 lets the screen behind show through.
void BuildPopUpBg(GameObject& root) {
  EnsureRectTransform(&root)->Stretch();
  auto* image = root.AddComponent<Image>();
  image->color = Tuning().Color("popUpBgColor", {0.02f, 0.04f, 0.12f, 0.72f});
  root.AddComponent<CanvasGroup>();
}

// The buttons sit in the corners of the safe area, one grid step apart. The caption and the coin
// counter of other pages share the top centre, so keep their positions in line when moving either.
void BuildMainPage(GameObject& root) {
  auto* page = MakePage<MainPage>(root, false);
  Transform* safe = SafeArea(root.transform())->transform();
  // The caption: a dark glass pill at the top centre.
  Image* caption = Panel("LevelCaption", safe, {kTop, {0, -kMargin}, {360, 112}}, {c::kGlass, {0, 0, 0, 0}, 54.f, 0, false});
  // The text is an initial value; the page gets the label's pointer to change it.
  page->levelText = Label("LevelText", caption->transform(), Loc::GetText("Level") + " 1", 60.f, {kCenter, {0, 2}, {340, 100}});
  // 132 + 24 = 156, so the second button in a row is centred at 100 + 156 = 256. That leaves 24
  // units between faces, or 12 once the two 6-unit rims are counted.
  const float step = kRoundButton + 24.f;
  // The grey gear reads best on a light face.
  page->settingsButton = RoundButton("SettingsButton", safe, "settings", kTopLeft, {kMargin, -kMargin}, kRoundButton,
                                     Color(0.93f, 0.95f, 1.f, 1), c::kBlueRim);
  page->resetButton = RoundButton("ResetButton", safe, "replay", kTopLeft, {kMargin + step, -kMargin}, kRoundButton,
                                  c::kYellow, c::kYellowRim);
  page->shopButton = RoundButton("ShopButton", safe, "shop", kTopRight, {-kMargin, -kMargin}, kRoundButton, c::kGreen,
                                 c::kGreenRim);
  // Right-anchored, so the step is subtracted: x = -256 puts it to the left of the shop button.
  page->signInButton = RoundButton("SignInButton", safe, "gift", kTopRight, {-kMargin - step, -kMargin}, kRoundButton,
                                   c::kRed, c::kRedRim);
  // Steps down instead of sideways, to y = -256, directly below the shop button.
  page->leisureGamesButton = RoundButton("LeisureGamesButton", safe, "star", kTopRight, {-kMargin, -kMargin - step},
                                         kRoundButton, Color(0.6f, 0.42f, 0.95f, 1), Color(0.35f, 0.2f, 0.6f, 1));
  page->dayAddButton = RoundButton("DayAddButton", safe, "arrow_right", kBottomLeft, {kMargin, kMargin}, 96.f);
  TestControl(page->dayAddButton);
}

// The result card is laid out from top to bottom around its centre: stars, coins, gauge, then the
// two offers. The coin counter hangs on the safe area instead of the card, and the mask comes last
// so that it lies over everything else.
void BuildSettlePage(GameObject& root) {
  auto* page = MakePage<SettlePage>(root, true);
  Transform* safe = SafeArea(root.transform())->transform();
  Transform* card = Card(safe, {860, 760}, -60, Loc::GetText("LevelComplete"), c::kBlue, c::kBlueRim);
  // Three stars under the ribbon, the middle one raised.
  const float starY[] = {230, 255, 230}, starX[] = {-140, 0, 140}, starSize[] = {104, 132, 104};
  // The three arrays are read together, left to right: the middle star is 132 units wide and 25
  // higher than its 104-unit neighbours.
  for (int i = 0; i < 3; ++i)
    Icon("Star", card, "star", {kCenter, {starX[i], starY[i]}, Vector2(starSize[i])});
  // The level's coins.
  Icon("RewardCoin", card, "coin", {kCenter, {-100, 105}, {120, 120}});
  // The last argument turns the label's shadow off, since dark ink on the light card needs none.
  page->normalCoinText =
      Label("NormalCoinText", card, "+10", 96.f, {kCenter, {90, 109}, {260, 120}}, c::kInk, TextAnchor::MiddleLeft, false);
  // The present gauge, with the gift button (and its video badge) at its left end.
  GiftGauge gauge = Gauge(card, -35);
  page->rewardSlider = gauge.slider;
  page->rewardSliderText = gauge.text;
  // The 140-unit button fits the 150-unit slot. Its badge is a child of the button, so it moves
  // and hides with it.
  page->presentBtn = RoundButton("PresentBtn", gauge.giftSlot, "gift", kCenter, {0, 0}, 140.f, c::kRed, c::kRedRim);
  page->ADImage = Icon("ADImage", page->presentBtn->transform(), "video", {kCenter, {52, -48}, {64, 64}});
  // The offers: five times the coins for a video, or the plain coins and on.
  page->moreCoinsBtn = PillButton("MoreCoinsBtn", card, {kCenter, {0, -175}, {600, 128}}, c::kGreen, c::kGreenRim);
  // Content goes on the button's outer object, after the shadow, rim and face that Panel created
  // there, and so is drawn above them.
  Transform* more = page->moreCoinsBtn->transform();
  Icon("Video", more, "video", {kCenter, {-170, 0}, {84, 84}});
  page->rewardCoinText = Label("RewardCoinText", more, "+50", 62.f, {kCenter, {10, 2}, {220, 110}});
  Icon("Coin", more, "coin", {kCenter, {170, 0}, {80, 80}});
  page->nextLevelBtn = PillButton("NextLevelBtn", card, {kCenter, {0, -310}, {600, 128}}, c::kYellow, c::kYellowRim);
  Label("Caption", page->nextLevelBtn->transform(), Loc::GetText("NextLevel"), 62.f, {kCenter, {-30, 2}, {360, 110}}, kOnYellow,
        TextAnchor::MiddleCenter, false);
  Icon("Arrow", page->nextLevelBtn->transform(), "arrow_right", {kCenter, {170, 0}, {72, 72}});
  page->coinText = CoinCounter(safe);
  // Sits in the same corner as the main page's test button and is hidden by the same setting.
  page->particleBtn = RoundButton("ParticleBtn", safe, "star", kBottomLeft, {kMargin, kMargin}, 96.f);
  TestControl(page->particleBtn);
  // Placed under the root, not the safe area, so it also covers the strips outside the safe area.
  // It must remain the last child to catch presses ahead of the buttons, and it leaves this
  // builder active.
  page->mask = Blocker("Mask", root.transform());
}

// Same arrangement as the level-complete card but 40 units shorter and without a mask. The lower
// button ends at -280 - 64 = -344, which leaves 16 units to the card's bottom edge at -360.
void BuildDefeatPage(GameObject& root) {
  auto* page = MakePage<DefeatPage>(root, true);
  Transform* safe = SafeArea(root.transform())->transform();
  Transform* card = Card(safe, {860, 720}, -60, Loc::GetText("LevelFailed"), c::kRed, c::kRedRim);
  Icon("Face", card, "crying", {kCenter, {0, 170}, {180, 180}});
  GiftGauge gauge = Gauge(card, 0);
  page->rewardSlider = gauge.slider;
  page->rewardSliderText = gauge.text;
  // A plain icon, which takes no presses, where the level-complete page has a button.
  Icon("Gift", gauge.giftSlot, "gift", {kCenter, {0, 0}, {120, 120}});
  page->retryLeftStepsBtn = PillButton("RetryLeftStepsBtn", card, {kCenter, {0, -140}, {600, 128}}, c::kGreen, c::kGreenRim);
  Icon("Video", page->retryLeftStepsBtn->transform(), "video", {kCenter, {-190, 0}, {84, 84}});
  Label("Caption", page->retryLeftStepsBtn->transform(), Loc::GetText("Continue"), 60.f, {kCenter, {40, 2}, {380, 110}});
  page->retryBtn = PillButton("RetryBtn", card, {kCenter, {0, -280}, {600, 128}}, c::kYellow, c::kYellowRim);
  Icon("Replay", page->retryBtn->transform(), "replay", {kCenter, {-190, 0}, {80, 80}});
  Label("Caption", page->retryBtn->transform(), Loc::GetText("Retry"), 60.f, {kCenter, {40, 2}, {380, 110}}, kOnYellow,
        TextAnchor::MiddleCenter, false);
  page->coinText = CoinCounter(safe);
}

void BuildFlyCoinPage(GameObject& root) {
  auto* page = MakePage<FlyCoinPage>(root, false, false);
  // Undoes the blocking MakePage set, so presses reach the pages below while coins fly.
  root.GetComponent<CanvasGroup>()->blocksRaycasts = false;
  page->flyCoinTemplate = Resources::LoadPrefab("UI/FlyCoin");
  // Created before the safe area, so the confetti is drawn behind the counter and its backdrop.
  GameObject* confetti = Fill("CompleteParticle", root.transform());
  page->completeParticle = confetti->AddComponent<UiConfetti>();
  Transform* safe = SafeArea(root.transform())->transform();
  // A translucent backdrop 480 by 150 around the 390 by 112 counter, showing 45 units at the sides
  // and 19 above and below. It has to be created before the counter to lie behind it.
  page->bg = Panel("Bg", safe, {kTop, {0, -kMargin}, {480, 150}}, {Color(1, 0.85f, 0.3f, 0.35f), {0, 0, 0, 0}, 60, 0, false})
                 ->transform()->parent()->gameObject();
  // Fills three page fields at once: the returned number, the pill's outer object and the icon's
  // rect.
  page->totalCoinCountText = CoinCounter(safe, &page->totalCoinObj, &page->totalCoinIcon);
}

// Builds a single sprite, not a page, so MakePage is not used; it takes no pointer hits.
void BuildFlyCoin(GameObject& root) {
  RectTransform* rt = EnsureRectTransform(&root);
  rt->SetSizeDelta({86, 86});
  auto* image = root.AddComponent<Image>();
  image->sprite = UiSprites::Get("coin");
  image->raycastTarget = false;
  root.AddComponent<FlyCoin>();
}

void BuildEmojiPage(GameObject& root) {
  auto* page = MakePage<EmojiPage>(root, false, false);
  root.GetComponent<CanvasGroup>()->blocksRaycasts = false;
  // The number of bubbles is fixed here. Zero or a negative number leaves the page's list empty.
  const int bubbles = Tuning().Int("emojiBubbles", 6);
  for (int i = 0; i < bubbles; ++i) {
    // Every bubble starts at the centre with an empty text, stacked on the others; nothing here
    // spreads them out.
    GameObject* item = Node("EmojiItem", root.transform(), {kCenter, {0, 0}, {150, 150}});
    auto* bubble = item->AddComponent<Image>();
    bubble->sprite = UiSprites::Get("bubble");
    bubble->raycastTarget = false;
    Text* text = Label("EmojiText", item->transform(), "", 92.f, {kCenter, {0, 12}, {120, 110}}, c::kWhite,
                       TextAnchor::MiddleCenter, false);
    auto* emoji = item->AddComponent<EmojiItem>();
    emoji->emojiText = text;
    emoji->rectTransform = RectTransformOf(item);
    page->emojiItems.push_back(emoji);
  }
}

// Uses UIBasePage itself, as there is no behaviour beyond closing.
void BuildPlaceholderPage(GameObject& root, const std::string& title, const std::string& path) {
  MakePage<UIBasePage>(root, true);
  Transform* safe = SafeArea(root.transform())->transform();
  Transform* card = Card(safe, {760, 460}, 0, title, c::kBlue, c::kBlueRim);
  Label("Text", card, Loc::GetText("ComingSoon"), 56.f, {kCenter, {0, -20}, {700, 120}}, c::kInk, TextAnchor::MiddleCenter, false);
  // The button's centre lies 20 units in from the card's right edge and 20 above its top, so it
  // overlaps the corner.
  Button* close = RoundButton("CloseButton", card, "close", kTopRight, {-20, 20}, 100.f, c::kRed, c::kRedRim);
  // The path is captured by value because the parameter is a reference that may be gone by the
  // time of the click. The template is looked up at the click, and it must be this page's own for
  // the right page to close.
  close->onClick.AddListener([path] { UIManager::Close(Resources::LoadPrefab(path)); });
}

}  // namespace templates
