#include "kit/gm/gm_canvas.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "kit/core/gm_manager.h"
#include "kit/gm/gm_window.h"
#include "kit/native/screen_canvas.h"

using namespace engine;

namespace {
constexpr int kSortingOrder = 30100;  // over every page and the ad overlays, under the notch
// White on this backing stays above 4.5:1 over anything behind it, white included.
const Color kBacking(0.05f, 0.06f, 0.1f, 0.78f);

// A pill in the safe area's upper-left corner, `top` units down.
GameObject* CornerItem(const char* name, Transform* parent, const std::string& caption, float top, Vector2 size) {
  GameObject* go = CreateUiObject(name, parent);
  RectTransform* rect = RectTransformOf(go);
  rect->SetAnchors({0, 1}, {0, 1});
  rect->SetPivot({0, 1});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition({12, -top});
  auto* backing = go->AddComponent<Image>();
  backing->color = kBacking;
  GameObject* label = CreateUiObject("Text", go->transform());
  RectTransformOf(label)->Stretch();
  auto* text = label->AddComponent<Text>();
  text->text = caption;
  text->fontSize = size.y >= 60 ? 34.f : 28.f;
  text->alignment = TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  return go;
}
}  // namespace

void GMCanvas::RegisterTemplate() {
  if (Resources::LoadPrefab(GMManager::kTemplate)) return;
  Resources::RegisterTemplate(GMManager::kTemplate, [](GameObject& root) {
    EnsureRectTransform(&root);
    AddScreenCanvas(root, kSortingOrder);
    GameObject* safe = CreateUiObject("SafeArea", root.transform());
    RectTransformOf(safe)->Stretch();
    safe->AddComponent<SafeArea>();
    // The texts sit below the GM button: the button is what a finger looks for.
    GameObject* button = CornerItem("GMButton", safe->transform(), "GM", 12, {128, 64});
    button->GetComponent<Image>()->color = Color(0.12f, 0.2f, 0.45f, 0.92f);
    auto* gm = root.AddComponent<GMManager>();
    gm->gmButton = button;
    button->AddComponent<Button>()->onClick.AddListener([gm] { gm->OnGMClick(); });
    gm->gm = CornerItem("GMText", safe->transform(), "GM on", 86, {180, 44});
    gm->adDebug = CornerItem("AdDebugText", safe->transform(), "Ad debug", 138, {180, 44});
    gm->analyticDebug = CornerItem("AnalyticDebugText", safe->transform(), "Analytics debug", 190, {240, 44});
    for (GameObject* text : {gm->gm, gm->adDebug, gm->analyticDebug})
      text->GetComponent<Image>()->raycastTarget = false;  // texts only: the board below takes the touch
    auto* window = root.AddComponent<GMWindow>();
    window->set_enabled(false);
    gm->window = window;
  });
}
