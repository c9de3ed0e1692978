// The coin flight's page (the confetti, the glow behind the counter, the counter the coins
// fly to) and the coin image one flight moves.
#include "engine/core/resources.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_sprites.h"
#include "game/ui/effects/ui_confetti.h"
#include "game/ui/page_registry.h"
#include "game/ui/pages/fly_coin_page/fly_coin.h"
#include "game/ui/pages/fly_coin_page/fly_coin_page.h"
#include "game/ui/pages/page_parts.h"

using namespace engine;
using namespace widgets;

namespace templates {
namespace {
void BuildFlyCoinPage(GameObject& root) {
  auto* page = MakePage<FlyCoinPage>(root, false, false);
  // PreparePageRoot has just added this group with raycasts blocked. The overlay stays open above
  // the other pages, so it must let presses through to them.
  root.GetComponent<CanvasGroup>()->blocksRaycasts = false;
  // The path must match the name registered for BuildFlyCoin below.
  page->flyCoinTemplate = Resources::LoadPrefab("UI/FlyCoin");
  GameObject* confetti = Fill("CompleteParticle", root.transform());
  page->completeParticle = confetti->AddComponent<UiConfetti>();
  Transform* safe = SafeArea(root.transform())->transform();
  // Panel answers an inner image, so the parent is stored: switching that object off hides the
  // whole panel.
  page->bg = Panel("Bg", safe, {kTop, {0, -kMargin}, {480, 150}}, {Color(1, 0.85f, 0.3f, 0.35f), {0, 0, 0, 0}, 60, 0, false})
                 ->transform()->parent()->gameObject();
  page->totalCoinCountText = CoinCounter(safe, &page->totalCoinObj, &page->totalCoinIcon);
}

// FlyCoinPage::Fly looks for the FlyCoin component on each pooled object and skips those without
// it. The image takes no raycasts, so a coin passing over a button does not catch the press.
void BuildFlyCoin(GameObject& root) {
  RectTransform* rt = EnsureRectTransform(&root);
  rt->SetSizeDelta({86, 86});
  auto* image = root.AddComponent<Image>();
  image->sprite = UiSprites::Get("coin");
  image->raycastTarget = false;
  root.AddComponent<FlyCoin>();
}
}  // namespace
}  // namespace templates

UNPARK_PAGE_FOLDER(fly_coin_page) {
  RegisterPage("UI/Pages/FlyCoinPage", templates::BuildFlyCoinPage);
  RegisterPage("UI/FlyCoin", templates::BuildFlyCoin);
}
