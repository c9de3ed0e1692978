/*
 * Builds the pieces that the page templates share. A root is prepared first, then content goes
 * into its safe area: the coin counter at the top and, inside a CardArea, a card whose returned
 * body takes the page's own widgets. Functions hand back the objects that pages later change, such
 * as texts, the slider and the counter's outer panel.
 */
#include "game/ui/pages/page_parts.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/ui/fit_to_area.h"

using namespace engine;
using namespace widgets;
namespace c = widgets::colors;

namespace templates {

const TemplateTuning& UiTuning() { return TemplateTuning::Get("UI"); }

void PreparePageRoot(GameObject& root, bool animated) {
  EnsureRectTransform(&root)->Stretch();
  auto* group = root.AddComponent<CanvasGroup>();
  group->blocksRaycasts = true;
  if (animated) {
    auto* anim = root.AddComponent<Animator>();
    anim->SetController(UiTuning().String("pageAnimator", "Animators/Page"));
    // Unscaled time lets a page open and close while the game's time scale is zero.
    anim->updateMode = AnimatorUpdateMode::UnscaledTime;
  }
}

Transform* PopUpRoot(GameObject& root, bool animated, const Color& dim) {
  PreparePageRoot(root, animated);
  Blocker("Backdrop", root.transform())->GetComponent<Image>()->color = dim;
  return SafeArea(root.transform())->transform();
}

namespace {
// CoinCounter and CardArea both use the counter height, so changing it here moves the cards along
// with the counter.
constexpr float kCounterHeight = 112.f, kRibbonHeight = 124.f;
// Room at the bottom for the banner ad the main page shows under the pages it opens.
constexpr float kBannerRoom = 110.f;
}  // namespace

Transform* CardArea(Transform* safe) {
  GameObject* area = Fill("CardArea", safe);
  // The counter's centre lies kMargin below the top, so the inset is 100 + 56 for its lower half +
  // 20 of gap = 176. The bottom inset is 110 + 20 = 130, so a safe area 1000 high leaves 694 for
  // the card.
  RectTransformOf(area)->SetOffsetMax({0, -(kMargin + kCounterHeight * 0.5f + 20.f)});
  RectTransformOf(area)->SetOffsetMin({0, kBannerRoom + 20.f});
  return area->transform();
}

Transform* Card(Transform* area, Vector2 size, float y, const std::string& title, const Color& ribbon,
                const Color& ribbonRim, Text** titleOut) {
  Image* card = Panel("Card", area, {kCenter, {0, y}, size}, {c::kCard, c::kCardRim, 44.f, 8.f, true});
  // Half the ribbon stands above the card's top edge.
  card->transform()->parent()->gameObject()->AddComponent<FitToArea>()->padding = {12.f, kRibbonHeight * 0.5f + std::abs(y)};
  // Content hangs from the inner image, while FitToArea above sits on its parent, so rim, ribbon
  // and content are fitted together. The vertical padding also covers the offset: y = -40 gives 62
  // + 40 = 102.
  Transform* body = card->transform();
  Image* band = Panel("Ribbon", body, {kTop, {0, 0}, {size.x * 0.76f, kRibbonHeight}}, {ribbon, ribbonRim, 56.f, 7.f, true});
  Text* text = Label("Title", band->transform(), title, 62.f, {kCenter, {0, 4}, {size.x * 0.7f, 110}});
  if (titleOut) *titleOut = text;
  return body;
}

Text* CoinCounter(Transform* safe, GameObject** panelOut, RectTransform** iconOut) {
  Image* panel = Panel("CoinCounter", safe, {kTop, {0, -kMargin}, {390, kCounterHeight}},
                       {Color(0.07f, 0.09f, 0.2f, 0.94f), c::kYellowRim, 54.f, 5.f, true});
  Image* icon = Icon("CoinIcon", panel->transform(), "coin", {{0, 0.5f}, {62, 0}, {100, 100}});
  Text* text = Label("CoinText", panel->transform(), "0", 60.f, {kCenter, {36, 2}, {250, 100}}, c::kWhite,
                     TextAnchor::MiddleCenter);
  // The outer object is handed out, not the inner image, so that hiding it takes the rim away too.
  if (panelOut) *panelOut = panel->transform()->parent()->gameObject();
  if (iconOut) *iconOut = RectTransformOf(icon->gameObject());
  return text;
}

GiftGauge Gauge(Transform* parent, float y) {
  GiftGauge g;
  // The qualifier is needed because this function has the same name and would hide the widget's.
  // The bar spans -190 to 330 and the gift slot -365 to -215, which leaves 25 between them.
  g.slider = widgets::Gauge("RewardSlider", parent, {kCenter, {70, y}, {520, 62}});
  g.text = Label("RewardSliderText", g.slider->transform(), "0%", 44.f, {kCenter, {0, 2}, {500, 62}});
  g.giftSlot = Node("GiftSlot", parent, {kCenter, {-290, y}, {150, 150}})->transform();
  return g;
}

void TestControl(Button* button) {
  // Without the tuning entry the default hides the control.
  if (button) button->gameObject()->SetActive(UiTuning().Bool("showTestControls", false));
}

}  // namespace templates
