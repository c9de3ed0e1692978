#include "game/templates/ui_templates.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/board/ui_touch_handler.h"
#include "game/templates/template_tuning.h"

using namespace engine;

namespace templates {
namespace {
const TemplateTuning& Tuning() { return TemplateTuning::Get("UI"); }
}  // namespace

void BuildRootCanvas(GameObject& root) {
  const TemplateTuning& t = Tuning();
  EnsureRectTransform(&root);
  auto* canvas = root.AddComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceOverlay;
  auto* scaler = root.AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  // The tuning has no two-number getter, so the size is read as a Vec3 whose z is ignored.
  const Vector3 ref = t.Vec3("referenceResolution", {1080, 1920, 0});
  scaler->referenceResolution = {ref.x, ref.y};
  scaler->matchWidthOrHeight = t.Float("matchWidthOrHeight", 0.5f);

  // First child, so every page drawn after it is on top: the whole screen is the board's
  // touch surface (it sees presses, drags and releases no page takes).
  GameObject* touch = CreateUiObject("TouchArea", root.transform());
  touch->GetComponent<RectTransform>()->Stretch();
  auto* image = touch->AddComponent<Image>();
  // Fully transparent but still a raycast target, so it receives pointer events without being
  // seen.
  image->color = Color::clear();
  image->raycastTarget = true;
  touch->AddComponent<UITouchHandler>();
}

// Not a page: it gets no page component or animator, just a stretched image whose default alpha of
// 0.72 lets the screen behind show through.
void BuildPopUpBg(GameObject& root) {
  EnsureRectTransform(&root)->Stretch();
  auto* image = root.AddComponent<Image>();
  image->color = Tuning().Color("popUpBgColor", {0.02f, 0.04f, 0.12f, 0.72f});
  root.AddComponent<CanvasGroup>();
}

}  // namespace templates
