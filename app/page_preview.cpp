/*
 * Checks a requested page name, then creates an object whose coroutine waits for
 * UITouchHandler::Enabled and opens that page once. Callers run the name check first, because the
 * coroutine has none of its own.
 */
#include "app/page_preview.h"

#include <array>
#include <iostream>

#include "data/config_manager.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/board/ui_touch_handler.h"
#include "game/ui/pages/page_links.h"
#include "game/ui/pages/present_page/present_page.h"
#include "game/ui/ui_manager.h"

namespace app {
namespace {
// A new name also needs a branch in PageNamed or OpenWhenPlayable, and a place in IsPreviewPage's
// message, which spells the list out again.
constexpr std::array<const char*, 6> kPages = {"Settings", "SignIn", "Present", "Settle", "Defeat", "Shop"};

const engine::Prefab* PageNamed(const UIConfig& ui, const std::string& name) {
  if (name == "Settings") return ui.Settings();
  if (name == "SignIn") return ui.SignIn();
  if (name == "Present") return ui.Present();
  if (name == "Settle") return ui.Settle();
  if (name == "Defeat") return ui.Defeat();
  // "Shop" ends here too, so OpenWhenPlayable must handle it before it calls this.
  return nullptr;
}

class PagePreview : public engine::MonoBehaviour {
 public:
  std::string page;
  void Start() override { StartCoroutine(OpenWhenPlayable()); }

 private:
  engine::Routine OpenWhenPlayable() {
    co_await engine::WaitUntil([] { return UITouchHandler::Enabled; });
    const UIConfig* ui = ConfigManager::UIConfig();
    if (!ui) co_return;
    if (page == "Present") PresentPage::ConfirmUnlockSkin();
    if (page == "Shop") {
      page_links::OpenStore();
      co_return;
    }
    UIManager::Open(PageNamed(*ui, page));
  }
};
}  // namespace

bool IsPreviewPage(const std::string& name) {
  for (const char* p : kPages)
    if (name == p) return true;
  std::cerr << "unpark: --page: '" << name << "' is no page; one of Settings, SignIn, Present, Settle, Defeat, Shop\n";
  return false;
}

void PreviewPageWhenPlayable(const std::string& name) {
  engine::GameObject* go = engine::GameObject::Create("PagePreview");
  // The wait spans the change from the splash scene to the game scene, which would otherwise
  // destroy this object before the page opens.
  engine::GameObject::DontDestroyOnLoad(go);
  go->AddComponent<PagePreview>()->page = name;
}
}  // namespace app
