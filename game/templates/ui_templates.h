#pragma once
// The screen templates every page sits on: the root canvas (with the board's full-screen
// touch area first) and the pop-up dimmer. The pages' own templates are in their folders
// under game/ui/pages/.

namespace engine {
class GameObject;
}

namespace templates {
void BuildRootCanvas(engine::GameObject& root);
void BuildPopUpBg(engine::GameObject& root);
}  // namespace templates
