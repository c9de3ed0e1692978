#include "game/templates/ui_widgets.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_sprites.h"
#include "game/templates/text_shadow.h"
#include "game/templates/ui_drawings.h"

namespace {
// The game's icons and emoji join the atlas before anything is built from it: every page
// and card is built from these widgets, so this file is linked wherever the game's UI is.
const bool kGameDrawingsAdded = (AddGameDrawings(), true);
}  // namespace

using namespace engine;

namespace widgets {
namespace {
// The pill sprite's round end is 29 of its pixels across, its slice border 31.
constexpr float kPillRadiusPixels = 29.f;


// Both anchors are the same point, so the size delta is the real size and not a margin relative to
// the parent.
void Put(GameObject* go, const Place& place) {
  RectTransform* rt = RectTransformOf(go);
  rt->SetAnchors(place.anchor, place.anchor);
  rt->SetSizeDelta(place.size);
  rt->SetAnchoredPosition(place.position);
}

// A rounded rectangle of `radius` through the pill sprite's slices.
Image* Rounded(const std::string& name, Transform* parent, Vector2 size, Vector2 offset, float radius, Color color,
               const char* sprite = "pill") {
  GameObject* go = CreateUiObject(name, parent);
  Put(go, {{0.5f, 0.5f}, offset, size});
  auto* image = go->AddComponent<Image>();
  image->sprite = UiSprites::Get(sprite);
  image->type = ImageType::Sliced;
  // Scales the sprite's corner to the wanted radius: 58 gives 0.5, drawing the corner at twice its
  // size, and 14.5 gives 2. The lower limit of 1 avoids dividing by zero.
  image->pixelsPerUnitMultiplier = kPillRadiusPixels / std::max(radius, 1.f);
  image->color = color;
  // Decoration must not swallow presses; PillButton adds its own hit area.
  image->raycastTarget = false;
  return image;
}
}  // namespace

GameObject* Node(const std::string& name, Transform* parent, const Place& place) {
  GameObject* go = CreateUiObject(name, parent);
  Put(go, place);
  return go;
}

GameObject* Fill(const std::string& name, Transform* parent) {
  GameObject* go = CreateUiObject(name, parent);
  RectTransformOf(go)->Stretch();
  return go;
}

GameObject* SafeArea(Transform* page) {
  GameObject* go = Fill("SafeArea", page);
  // The qualifier is needed because this function has the same name as the component.
  go->AddComponent<engine::SafeArea>();
  return go;
}

// The outer node draws nothing itself; it holds the layers, each centred on it.
Image* Panel(const std::string& name, Transform* parent, const Place& place, const Style& style) {
  GameObject* go = Node(name, parent, place);
  // Behind the face, in drawing order: the shadow, then the rim.
  if (style.shadow) {
    // The blur grows with the corner but is at least 14: a radius of 44 gives 39.6, while a radius
    // of 10 would give 9 and is raised to 14.
    const float spread = std::max(style.radius * 0.9f, 14.f);
    // For a spread of 39.6 the shadow is 55.4 larger and 17.8 lower than the face, so it reaches
    // about 45.5 below it but 9.9 above.
    Image* shadow = Rounded("Shadow", go->transform(), place.size + Vector2(spread * 1.4f), {0, -spread * 0.45f},
                            style.radius + spread, Color(0.02f, 0.04f, 0.1f, 0.45f), "shadow");
    // Replaces the scale Rounded worked out for the pill sprite: a spread of 39.6 gives about
    // 0.49.
    shadow->pixelsPerUnitMultiplier = 31.f / (spread * 1.6f);
  }
  // The rim is a larger filled shape, not an outline, so it also shows through a translucent face.
  // Its radius grows by the rim width to keep the ring even around the corners.
  if (style.rim.a > 0.f)
    Rounded("Rim", go->transform(), place.size + Vector2(style.rimWidth * 2), {0, 0}, style.radius + style.rimWidth,
            style.rim);
  Image* face = Rounded("Face", go->transform(), place.size, {0, 0}, style.radius, style.fill);
  if (style.fill.a < 1.f) return face;  // glass panels stay flat
  // A light band along the top edge gives the face some depth.
  Color gloss(1, 1, 1, 0.18f);
  // On a face 128 high the band is 53.8 high and starts 7.7 below the top edge. Its radius is
  // capped at 45% of its own height so the ends stay rounded.
  const float bandHeight = place.size.y * 0.42f;
  Rounded("Gloss", face->transform(), {place.size.x - style.radius * 0.8f, bandHeight},
          {0, place.size.y * 0.5f - bandHeight * 0.5f - place.size.y * 0.06f}, std::min(style.radius, bandHeight * 0.45f),
          gloss);
  return face;
}

Image* Icon(const std::string& name, Transform* parent, const std::string& sprite, const Place& place) {
  GameObject* go = Node(name, parent, place);
  auto* image = go->AddComponent<Image>();
  image->sprite = UiSprites::Get(sprite);
  // Sprites that are not square are fitted inside the place instead of being stretched.
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

Text* Label(const std::string& name, Transform* parent, const std::string& text, float size, const Place& place,
            const Color& color, TextAnchor alignment, bool shadow) {
  // The shadow is a sibling laid out just before the label, so it is drawn under it.
  Text* copy = nullptr;
  if (shadow) {
    GameObject* back = Node(name + "Shadow", parent, {place.anchor, place.position + Vector2(0, -size * 0.07f), place.size});
    auto* s = back->AddComponent<Text>();
    s->text = text;
    s->fontSize = size;
    s->alignment = alignment;
    s->horizontalOverflow = HorizontalWrapMode::Overflow;
    s->color = Color(0.05f, 0.07f, 0.15f, 0.45f);
    s->raycastTarget = false;
    copy = s;
  }
  GameObject* go = Node(name, parent, place);
  auto* label = go->AddComponent<Text>();
  label->text = text;
  label->fontSize = size;
  label->alignment = alignment;
  label->horizontalOverflow = HorizontalWrapMode::Overflow;
  label->color = color;
  label->raycastTarget = false;
  if (copy) {
    auto* follow = go->AddComponent<TextShadow>();
    follow->label = label;
    follow->shadow = copy;
  }
  return label;
}

Button* PillButton(const std::string& name, Transform* parent, const Place& place, const Color& fill, const Color& rim) {
  Image* face = Panel(name, parent, place, {fill, rim, place.size.y * 0.45f, 6.f, true});
  GameObject* go = face->transform()->parent()->gameObject();
  // The whole rectangle takes the press; the face shows the tint.
  auto* hit = go->AddComponent<Image>();
  hit->color = Color::clear();
  auto* button = go->AddComponent<Button>();
  button->targetGraphic = face;
  // Greyed, not faded: a caption on a disabled button stays readable.
  button->colors.disabledColor = Color(0.62f, 0.62f, 0.62f, 1.f);
  return button;
}

Button* RoundButton(const std::string& name, Transform* parent, const std::string& icon, Vector2 anchor,
                    Vector2 position, float diameter, const Color& fill, const Color& rim) {
  // Equal sides with a radius of 45% of the height give a near circle: 59.4 on a diameter of 132,
  // where a full one would be 66. The icon takes 58% of the diameter.
  Button* button = PillButton(name, parent, {anchor, position, {diameter, diameter}}, fill, rim);
  Icon("Icon", button->transform(), icon, {{0.5f, 0.5f}, {0, 0}, Vector2(diameter * 0.58f)});
  return button;
}

Slider* Gauge(const std::string& name, Transform* parent, const Place& place) {
  GameObject* go = Node(name, parent, place);
  const float r = place.size.y * 0.5f;
  Rounded("Rim", go->transform(), place.size + Vector2(8), {0, 0}, r + 4, colors::kCardRim);
  Rounded("Track", go->transform(), place.size, {0, 0}, r, Color(0.12f, 0.15f, 0.28f, 1));
  // The fill area keeps the rounded fill inside the track at every value.
  GameObject* area = Fill("FillArea", go->transform());
  // A track of 520 by 62 leaves 510 by 52 for the fill, whose radius drops from 31 to 26 to match.
  RectTransformOf(area)->SetOffsetMin({5, 5});
  RectTransformOf(area)->SetOffsetMax({-5, -5});
  Image* fill = Rounded("Fill", area->transform(), {0, 0}, {0, 0}, r - 5, colors::kYellow);
  // Rounded centres its piece, so the fill is re-anchored to the left edge at full height and zero
  // width, ready for the slider to widen.
  RectTransformOf(fill->gameObject())->SetAnchors({0, 0}, {0, 1});
  RectTransformOf(fill->gameObject())->SetSizeDelta({0, 0});
  auto* slider = go->AddComponent<Slider>();
  slider->fillRect = RectTransformOf(fill->gameObject());
  slider->SetInteractable(false);
  // Without a transition, the bar does not take on a disabled look for being non-interactable.
  slider->transition = Selectable::Transition::None;
  return slider;
}

GameObject* Blocker(const std::string& name, Transform* parent) {
  GameObject* go = Fill(name, parent);
  auto* image = go->AddComponent<Image>();
  image->color = Color::clear();
  // Set explicitly because the invisible image is there just to catch presses.
  image->raycastTarget = true;
  return go;
}

}  // namespace widgets
