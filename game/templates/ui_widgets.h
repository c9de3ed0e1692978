#pragma once
// Procedural pieces the page templates are built from: rounded panels with an outline and
// a soft drop shadow, pill and round icon buttons, shadowed labels, icons and a gauge.
// Sizes are canvas units; every piece is placed by an anchor in its parent, a position
// from that anchor and a size. Only buttons (and a gauge asked to) take pointer hits.
#include <string>

#include "engine/core/math.h"
#include "engine/ui/text_anchor.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace widgets {

struct Place {
  engine::Vector2 anchor{0.5f, 0.5f};
  engine::Vector2 position{0, 0};
  engine::Vector2 size{100, 100};
};

struct Style {
  engine::Color fill{1, 1, 1, 1};
  engine::Color rim{0, 0, 0, 0};  // no outline when transparent
  float radius = 24.f;
  float rimWidth = 6.f;
  bool shadow = true;
};

// A colour theme shared by the pages.
namespace colors {
inline const engine::Color kCard{0.97f, 0.97f, 1.f, 1}, kCardRim{0.2f, 0.27f, 0.5f, 1};
inline const engine::Color kBlue{0.27f, 0.55f, 0.97f, 1}, kBlueRim{0.12f, 0.3f, 0.65f, 1};
inline const engine::Color kGreen{0.32f, 0.8f, 0.38f, 1}, kGreenRim{0.13f, 0.5f, 0.2f, 1};
inline const engine::Color kYellow{1.f, 0.78f, 0.2f, 1}, kYellowRim{0.78f, 0.5f, 0.05f, 1};
inline const engine::Color kRed{0.93f, 0.33f, 0.33f, 1}, kRedRim{0.6f, 0.14f, 0.14f, 1};
inline const engine::Color kInk{0.16f, 0.2f, 0.34f, 1}, kWhite{1, 1, 1, 1};
inline const engine::Color kGlass{0.05f, 0.08f, 0.16f, 0.55f};
// Faces that carry white text (ribbons, captioned buttons): deep enough for it to read.
inline const engine::Color kBlueDeep{0.13f, 0.36f, 0.82f, 1}, kGreenDeep{0.1f, 0.5f, 0.2f, 1};
inline const engine::Color kRedDeep{0.76f, 0.16f, 0.18f, 1}, kGreyDeep{0.38f, 0.41f, 0.5f, 1};
// The face of a day cell; a page's own dimmer.
inline const engine::Color kCellFace{0.88f, 0.92f, 1.f, 1};
inline const engine::Color kDimmer{0.02f, 0.04f, 0.12f, 0.6f};
}  // namespace colors

// An empty rectangle.
engine::GameObject* Node(const std::string& name, engine::Transform* parent, const Place& place);
// A child that fills its parent.
engine::GameObject* Fill(const std::string& name, engine::Transform* parent);
// A child fitted to the screen's safe area (put it straight under a full-screen page).
engine::GameObject* SafeArea(engine::Transform* page);
// A rounded panel; answers its face (the rim and shadow are children drawn behind it).
engine::Image* Panel(const std::string& name, engine::Transform* parent, const Place& place, const Style& style);
engine::Image* Icon(const std::string& name, engine::Transform* parent, const std::string& sprite, const Place& place);
engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, float size,
                    const Place& place, const engine::Color& color = colors::kWhite,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool shadow = true);
// A pill-shaped button; its content goes under the answered button's object.
engine::Button* PillButton(const std::string& name, engine::Transform* parent, const Place& place,
                           const engine::Color& fill, const engine::Color& rim);
// A round button with a white icon.
engine::Button* RoundButton(const std::string& name, engine::Transform* parent, const std::string& icon,
                            engine::Vector2 anchor, engine::Vector2 position, float diameter,
                            const engine::Color& fill = colors::kBlue, const engine::Color& rim = colors::kBlueRim);
// A read-only progress bar (value 0..1): a dark track and a bright fill.
engine::Slider* Gauge(const std::string& name, engine::Transform* parent, const Place& place);
// A full-screen clear image that takes every press (an input blocker).
engine::GameObject* Blocker(const std::string& name, engine::Transform* parent);


}  // namespace widgets
