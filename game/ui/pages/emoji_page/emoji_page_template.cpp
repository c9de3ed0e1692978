// The emoji page's object tree: a few bubbles the page lends to the cars that bump.
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_sprites.h"
#include "game/ui/page_registry.h"
#include "game/ui/pages/emoji_page/emoji_item.h"
#include "game/ui/pages/emoji_page/emoji_page.h"
#include "game/ui/pages/page_parts.h"

using namespace engine;
using namespace widgets;
namespace c = widgets::colors;

namespace templates {
namespace {
// Builds every bubble up front and wires it to the page, so showing an emoji creates no objects.
void BuildEmojiPage(GameObject& root) {
  auto* page = MakePage<EmojiPage>(root, false, false);
  // The overlay stays open over the game, so it must let touches through to what lies beneath.
  root.GetComponent<CanvasGroup>()->blocksRaycasts = false;
  // This is also the limit on bubbles seen at once, as ShowEmoji only reuses the items made here.
  const int bubbles = UiTuning().Int("emojiBubbles", 6);
  for (int i = 0; i < bubbles; ++i) {
    // The width of 150 is what BoardScale compares with the lot.
    GameObject* item = Node("EmojiItem", root.transform(), {kCenter, {0, 0}, {150, 150}});
    auto* bubble = item->AddComponent<Image>();
    bubble->sprite = UiSprites::Get("bubble");
    bubble->raycastTarget = false;
    // Left empty because Init writes the sprite tag on each use.
    Text* text = Label("EmojiText", item->transform(), "", 92.f, {kCenter, {0, 12}, {120, 110}}, c::kWhite,
                       TextAnchor::MiddleCenter, false);
    auto* emoji = item->AddComponent<EmojiItem>();
    // With both pointers set here, Init has no need to search for them.
    emoji->emojiText = text;
    emoji->rectTransform = RectTransformOf(item);
    page->emojiItems.push_back(emoji);
  }
}
}  // namespace
}  // namespace templates

UNPARK_PAGE_FOLDER(emoji_page) { RegisterPage("UI/Pages/EmojiPage", templates::BuildEmojiPage); }
