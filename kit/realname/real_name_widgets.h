#pragma once
// The pieces the real-name screen and the age notice are built from, in the reference
// resolution of their canvases (1080 x 1920).
#include <string>

#include "engine/core/math.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
class Transform;
}  // namespace engine

namespace realname_widgets {

// A screen-space canvas over everything but the debug panel, with a dark backdrop that
// takes every press so nothing under it reacts.
engine::GameObject* ModalRoot(engine::GameObject& root, int sortingOrder);
// A panel of `size` centred at `position` in its parent.
engine::GameObject* Panel(const char* name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 position,
                          const engine::Color& color);
// A text of `size` centred at `position`; it takes no presses.
engine::Text* Label(const char* name, engine::Transform* parent, const std::string& text, float fontSize,
                    engine::Vector2 size, engine::Vector2 position, const engine::Color& color);
// A captioned button; white text on a deep face.
engine::Button* CaptionButton(const char* name, engine::Transform* parent, const std::string& caption,
                              engine::Vector2 position, const engine::Color& face);
// A one-line entry with a placeholder.
engine::InputField* Field(const char* name, engine::Transform* parent, const std::string& placeholder,
                          engine::Vector2 position, int characterLimit);

}  // namespace realname_widgets
