// Pages whose screens come later: a pop-up card with the page's title, "coming soon" and a
// close button. A page that gets its own folder leaves this table.
#include "engine/core/resources.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/ui/page_registry.h"
#include "game/ui/pages/page_links.h"
#include "game/ui/pages/page_parts.h"
#include "game/ui/ui_base_page.h"
#include "game/ui/ui_manager.h"
#include "kit/localization/loc.h"

using namespace engine;
using namespace widgets;
namespace c = widgets::colors;

namespace templates {
namespace {
struct ComingSoonPage {
  const char* path;
  const char* titleTerm;  // the localization term of the card's title
};
constexpr ComingSoonPage kComingSoon[] = {
    {page_links::kStorePlaceholder, "Shop"},
};

// The card closes its own template, `path`.
void BuildComingSoonPage(GameObject& root, const std::string& title, const std::string& path) {
  MakePage<UIBasePage>(root, true);
  Transform* safe = SafeArea(root.transform())->transform();
  Transform* card = Card(CardArea(safe), {760, 460}, 0, title, c::kBlueDeep, c::kBlueRim);
  Label("Text", card, Loc::GetText("ComingSoon"), 56.f, {kCenter, {0, -20}, {700, 120}}, c::kInk, TextAnchor::MiddleCenter, false);
  Button* close = RoundButton("CloseButton", card, "close", kTopRight, {-20, 20}, 100.f, c::kRed, c::kRedRim);
  close->onClick.AddListener([path] { UIManager::Close(Resources::LoadPrefab(path)); });
}
}  // namespace
}  // namespace templates

UNPARK_PAGE_FOLDER(coming_soon) {
  for (const templates::ComingSoonPage& page : templates::kComingSoon) {
    const std::string path = page.path, term = page.titleTerm;
    RegisterPage(path, [path, term](GameObject& root) { templates::BuildComingSoonPage(root, Loc::GetText(term), path); });
  }
}
