#pragma once
// What the pages' templates share: the layout's anchors and margins, a page root with its
// opening and closing animation, the card with its title ribbon, the player's coin counter
// and the present gauge. Numbers and colours are read from assets/Templates/UI.json.
#include <string>

#include "engine/core/game_object.h"
#include "game/templates/template_tuning.h"
#include "game/templates/ui_widgets.h"

namespace engine {
class Button;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace templates {
inline const engine::Vector2 kCenter{0.5f, 0.5f}, kTop{0.5f, 1.f}, kTopLeft{0.f, 1.f}, kTopRight{1.f, 1.f},
    kBottomLeft{0.f, 0.f};
inline constexpr float kRoundButton = 132.f;
inline const engine::Color kOnYellow{0.45f, 0.25f, 0.02f, 1};
inline constexpr float kMargin = 100.f;  // from a safe-area edge to a corner button's centre

// The tuning of every page ("Templates/UI").
const TemplateTuning& UiTuning();

// Makes `root` a full-screen page: stretched, one canvas group that takes presses, and
// (when `animated`) the page animator on unscaled time.
void PreparePageRoot(engine::GameObject& root, bool animated);

// A full-screen page with its opening and closing animation (scale and fade, real time).
template <class Page>
Page* MakePage(engine::GameObject& root, bool popUp, bool animated = true) {
  PreparePageRoot(root, animated);
  auto* page = root.AddComponent<Page>();
  page->IsPopUp = popUp;
  return page;
}

// A pop-up page's root (PreparePageRoot) with its own full-screen backdrop of `dim`, which
// takes every press so nothing under the pop-up reacts; answers the safe area for its content.
engine::Transform* PopUpRoot(engine::GameObject& root, bool animated, const engine::Color& dim);

// Where a page's card goes: the safe area below the coin counter and above the banner ad.
engine::Transform* CardArea(engine::Transform* safe);

// A card with a coloured ribbon across its top edge bearing the title, in the middle of
// `area` (a CardArea, offset by `y`), shrunk to fit it on a short screen; answers its body.
engine::Transform* Card(engine::Transform* area, engine::Vector2 size, float y, const std::string& title,
                        const engine::Color& ribbon, const engine::Color& ribbonRim, engine::Text** titleOut = nullptr);

// The player's coins on the result pages and during a coin flight: a dark pill with the
// coin icon at the top centre, over the main page's level caption (which the result pages
// dim), clear of the round buttons in the corners.
engine::Text* CoinCounter(engine::Transform* safe, engine::GameObject** panelOut = nullptr,
                          engine::RectTransform** iconOut = nullptr);

// The present gauge: the gift, a bar and its percentage.
struct GiftGauge {
  engine::Slider* slider = nullptr;
  engine::Text* text = nullptr;
  engine::Transform* giftSlot = nullptr;
};
GiftGauge Gauge(engine::Transform* parent, float y);

// A development control: shown only when the tuning asks for test controls.
void TestControl(engine::Button* button);
}  // namespace templates
