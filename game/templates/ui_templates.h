#pragma once
// Screen templates: the root canvas (with the board's full-screen touch area first), the
// pop-up dimmer, the pages of the play loop (main, level complete, defeat, coins, emoji),
// the coin image of a coin flight, and a small "coming soon" card for pages not built yet.
#include <string>

namespace engine {
class GameObject;
}

namespace templates {
void BuildRootCanvas(engine::GameObject& root);
void BuildPopUpBg(engine::GameObject& root);
void BuildMainPage(engine::GameObject& root);
void BuildSettlePage(engine::GameObject& root);
void BuildDefeatPage(engine::GameObject& root);
void BuildFlyCoinPage(engine::GameObject& root);
void BuildFlyCoin(engine::GameObject& root);
void BuildEmojiPage(engine::GameObject& root);
// A pop-up card with a title and a close button; `path` is its own template, which the
// close button closes.
void BuildPlaceholderPage(engine::GameObject& root, const std::string& title, const std::string& path);
}  // namespace templates
