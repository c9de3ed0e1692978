#pragma once
// Screen templates: the root canvas (with the board's full-screen touch area first), the
// pop-up dimmer, and plain placeholder pages for every page the configuration names.
#include <string>

namespace engine {
class GameObject;
}

namespace templates {
void BuildRootCanvas(engine::GameObject& root);
void BuildPopUpBg(engine::GameObject& root);
// A full-screen page with a title; pop-ups take the input, other pages let it through.
void BuildPlaceholderPage(engine::GameObject& root, const std::string& title, bool popUp);
}  // namespace templates
