#include "kit/ads/ads_inter_video_tip_canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "kit/native/ad_overlay_canvas.h"
#include "kit/native/screen_canvas.h"

using namespace engine;

void AdsInterVideoTipCanvas::RegisterTemplate() {
  if (Resources::LoadPrefab(kTemplate)) return;
  Resources::RegisterTemplate(kTemplate, [](GameObject& root) {
    EnsureRectTransform(&root);
    AddScreenCanvas(root, AdOverlayCanvas::kSortingOrder - 1);
    GameObject* panel = CreateUiObject("Panel", root.transform());
    auto* rt = static_cast<RectTransform*>(panel->transform());
    rt->SetAnchors({0.1f, 0.5f}, {0.9f, 0.5f});
    rt->SetSizeDelta({0, 200});
    panel->AddComponent<Image>()->color = Color(0, 0, 0, 0.85f);
    GameObject* label = CreateUiObject("Text", panel->transform());
    static_cast<RectTransform*>(label->transform())->Stretch();
    auto* text = label->AddComponent<Text>();
    text->text = "An ad is coming up";
    text->fontSize = 56.f;
    text->alignment = TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    root.AddComponent<AdsInterVideoTipCanvas>();
  });
}

AdsInterVideoTipCanvas* AdsInterVideoTipCanvas::Create() {
  RegisterTemplate();
  GameObject* go = Instantiate(Resources::LoadPrefab(kTemplate));
  return go ? go->GetComponent<AdsInterVideoTipCanvas>() : nullptr;
}

void AdsInterVideoTipCanvas::Awake() {
  GameObject::DontDestroyOnLoad(gameObject());
  gameObject()->SetActive(false);
}

void AdsInterVideoTipCanvas::Show(std::function<void()> onFullScreenVideoTipShowed) {
  // A second Show replaces an action still waiting, which then never runs, and restarts the clock.
  OnFullScreenVideoTipShowed = std::move(onFullScreenVideoTipShowed);
  openTime = Time::realtimeSinceStartup;
  gameObject()->SetActive(true);
}

void AdsInterVideoTipCanvas::Update() {
  const double shown = Time::realtimeSinceStartup - openTime;
  if (shown > 1.0 && OnFullScreenVideoTipShowed) {
    // Moved out and cleared before the call, so it cannot run twice and an action stored during
    // the call is not wiped.
    std::function<void()> action = std::move(OnFullScreenVideoTipShowed);
    OnFullScreenVideoTipShowed = nullptr;
    action();
  }
  // A long frame that jumps from 0.9 s to 1.6 s runs the action and hides the notice in the same
  // update.
  if (shown > 1.5) gameObject()->SetActive(false);
}
