/*
 * Builds the store-review prompt in code, registers it as a template and carries one showing from
 * opening to closing. Open makes a copy and hands the action to OnOpen, which pauses the game and
 * keeps the action until a button is clicked. Both button listeners end in Close, which lifts that
 * pause, so an opened prompt must reach Close. The constructor and destructor maintain the
 * instance list that Showing searches.
 */
#include "kit/app/rate_canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/instance_list.h"
#include "engine/core/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "kit/time/time_manager.h"
#include "kit/native/screen_canvas.h"

using namespace engine;

namespace {
Text* Caption(Transform* parent, const std::string& s, float size) {
  GameObject* go = CreateUiObject("Text", parent);
  RectTransformOf(go)->Stretch();
  auto* t = go->AddComponent<Text>();
  t->text = s;
  t->fontSize = size;
  t->alignment = TextAnchor::MiddleCenter;
  // The caption stretches over its whole parent, so it must let clicks through to the button under
  // it.
  t->raycastTarget = false;
  return t;
}

// x is the offset from the panel's bottom centre: at 180 and -180, with a width of 320, the inner
// edges lie at 20 and -20, a gap of 40.
Button* RateButton(const char* name, Transform* parent, const std::string& caption, float x, const Color& color) {
  GameObject* go = CreateUiObject(name, parent);
  RectTransformOf(go)->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
  RectTransformOf(go)->SetSizeDelta({320, 130});
  RectTransformOf(go)->SetAnchoredPosition({x, 120});
  go->AddComponent<Image>()->color = color;
  Caption(go->transform(), caption, 48.f);
  return go->AddComponent<Button>();
}
}  // namespace

void RateCanvas::RegisterTemplate() {
  if (Resources::LoadPrefab(kTemplate)) return;
  Resources::RegisterTemplate(kTemplate, [](GameObject& root) {
    EnsureRectTransform(&root);
    AddScreenCanvas(root, 20000);
    GameObject* shade = CreateUiObject("Shade", root.transform());
    RectTransformOf(shade)->Stretch();
    shade->AddComponent<Image>()->color = Color(0, 0, 0, 0.6f);
    GameObject* panel = CreateUiObject("Panel", root.transform());
    RectTransformOf(panel)->SetSizeDelta({860, 560});
    panel->AddComponent<Image>()->color = Color(0.16f, 0.2f, 0.3f, 1);
    Caption(panel->transform(), "Enjoying the game?\nRate it in the store", 56.f);
    auto* canvas = root.AddComponent<RateCanvas>();
    canvas->marketBtn = RateButton("MarketBtn", panel->transform(), "Rate", 180, Color(0.2f, 0.65f, 0.3f, 1));
    canvas->closeBtn = RateButton("CloseBtn", panel->transform(), "Later", -180, Color(0.4f, 0.4f, 0.45f, 1));
  });
}

RateCanvas::RateCanvas() { InstanceList<RateCanvas>::Add(this); }
RateCanvas::~RateCanvas() { InstanceList<RateCanvas>::Remove(this); }
RateCanvas* RateCanvas::Showing() { return InstanceList<RateCanvas>::FirstActive(); }

RateCanvas* RateCanvas::Open(std::function<void()> gotoMarket) {
  RegisterTemplate();
  GameObject* go = Instantiate(Resources::LoadPrefab(kTemplate));
  RateCanvas* canvas = go ? go->GetComponent<RateCanvas>() : nullptr;
  // The pause happens in OnOpen, so a failed instantiation returns nullptr without pausing the
  // game.
  if (canvas) canvas->OnOpen(std::move(gotoMarket));
  return canvas;
}

void RateCanvas::Awake() {
  if (marketBtn)
    marketBtn->onClick.AddListener([this] {
      std::function<void()> action = std::move(GoToMarket);
      // A moved-from std::function may still hold something; clearing it before the call leaves a
      // second click nothing to run.
      GoToMarket = nullptr;
      if (action) action();
      Close();
    });
  if (closeBtn)
    closeBtn->onClick.AddListener([this] {
      GoToMarket = nullptr;
      Close();
    });
}

void RateCanvas::OnOpen(std::function<void()> gotoMarket) {
  TimeManager::PauseGame();
  GoToMarket = std::move(gotoMarket);
}

void RateCanvas::Close() {
  TimeManager::StartGame();
  // Hidden at once, so Showing skips it while it waits to be destroyed.
  gameObject()->SetActive(false);
  GameObject::Destroy(gameObject(), 1.f);
}
