#include "game/templates/ui_templates.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/board/ui_touch_handler.h"
#include "game/templates/template_tuning.h"
#include "game/ui/ui_base_page.h"

using namespace engine;

namespace templates {

void BuildRootCanvas(GameObject& root) {
  const TemplateTuning& t = TemplateTuning::Get("UI");
  EnsureRectTransform(&root);
  auto* canvas = root.AddComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceOverlay;
  auto* scaler = root.AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  const Vector3 ref = t.Vec3("referenceResolution", {1080, 1920, 0});
  scaler->referenceResolution = {ref.x, ref.y};
  scaler->matchWidthOrHeight = t.Float("matchWidthOrHeight", 0.5f);

  // First child, so every page drawn after it is on top: the whole screen is the board's
  // touch surface (it sees presses, drags and releases no page takes).
  GameObject* touch = CreateUiObject("TouchArea", root.transform());
  touch->GetComponent<RectTransform>()->Stretch();
  auto* image = touch->AddComponent<Image>();
  image->color = Color::clear();
  image->raycastTarget = true;
  touch->AddComponent<UITouchHandler>();
}

void BuildPopUpBg(GameObject& root) {
  const TemplateTuning& t = TemplateTuning::Get("UI");
  EnsureRectTransform(&root)->Stretch();
  auto* image = root.AddComponent<Image>();
  image->color = t.Color("popUpBgColor", {0, 0, 0, 0.7f});
  root.AddComponent<CanvasGroup>();
}

void BuildPlaceholderPage(GameObject& root, const std::string& title, bool popUp) {
  const TemplateTuning& t = TemplateTuning::Get("UI");
  EnsureRectTransform(&root)->Stretch();
  auto* group = root.AddComponent<CanvasGroup>();
  group->blocksRaycasts = popUp;
  auto* text = root.AddComponent<Text>();
  text->text = title;
  text->fontSize = t.Float("pageTitleSize", 64.f);
  text->alignment = popUp ? TextAnchor::MiddleCenter : TextAnchor::UpperCenter;
  text->color = t.Color("pageTitleColor", {1, 1, 1, 1});
  // A pop-up's full-screen title rectangle is what keeps presses off the board.
  text->raycastTarget = popUp;
  root.AddComponent<Animator>()->SetController(t.String("pageAnimator", "Animators/Page"));
  auto* page = root.AddComponent<UIBasePage>();
  page->IsPopUp = popUp;
}

}  // namespace templates
