/*
 * Builds the in-game overlay in code and passes its button presses on to the level flow, the ads
 * and the store. RegisterTemplate creates the objects and stores pointers to them in the
 * controller's fields; Awake then hooks up replay and skip and decides whether the development
 * panel shows. The setters only change texts or slide buttons and ignore missing widgets. A
 * message is timed by messageLeft_, which ShowMessage sets and Update counts down.
 */
#include "game/ui/scenes/game_ui_controller.h"

#include <string>

#include "data/config_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/board/ui_touch_handler.h"
#include "game/level/page_flow.h"
#include "game/tween/tween.h"
#include "game/ui/pages/page_links.h"
#include "game/ui/scenes/ui_controller.h"
#include "kit/ads/ads_manager.h"
#include "kit/core/lumakit_manager.h"
#include "kit/native/screen_canvas.h"

using namespace engine;

namespace {
// Shared by the template and Slide, so a slide moves a button sideways only.
constexpr float kButtonY = 470.f;
constexpr float kHiddenX = 200.f;  // the replay button hides to the right, the skip button to the left
constexpr float kSlideSeconds = 0.5f;


Text* Label(GameObject* go, const std::string& s, float size, TextAnchor anchor) {
  auto* t = go->AddComponent<Text>();
  t->text = s;
  t->fontSize = size;
  t->alignment = anchor;
  // Text takes no presses, so a caption does not get between the pointer and its button.
  t->raycastTarget = false;
  return t;
}

Button* OverlayButton(const char* name, Transform* parent, const std::string& caption, Vector2 anchor, Vector2 position,
                      Vector2 size) {
  GameObject* go = CreateUiObject(name, parent);
  // Both anchors are the same point, which makes the size delta the button's real size and the
  // position an offset from that point.
  RectTransformOf(go)->SetAnchors(anchor, anchor);
  RectTransformOf(go)->SetPivot({0.5f, 0.5f});
  RectTransformOf(go)->SetSizeDelta(size);
  RectTransformOf(go)->SetAnchoredPosition(position);
  go->AddComponent<Image>()->color = Color(0.1f, 0.12f, 0.2f, 0.75f);
  GameObject* text = CreateUiObject("Text", go->transform());
  RectTransformOf(text)->Stretch();
  Label(text, caption, 30.f, TextAnchor::MiddleCenter);
  return go->AddComponent<Button>();
}

void Slide(Button* button, float x) {
  if (!button) return;
  KDOAnchoredPosition(RectTransformOf(button->gameObject()), Vector2(x, kButtonY), kSlideSeconds)
      ->SetEasing(Ease::Type::QuadOut);
}
}  // namespace

void GameUIController::RegisterTemplate() {
  // A repeated call finds the template and leaves it as it is.
  if (Resources::LoadPrefab(kTemplate)) return;
  Resources::RegisterTemplate(kTemplate, [](GameObject& root) {
    EnsureRectTransform(&root);
    // Over the pages' root canvas, under pop-ups of the kit.
    auto* canvas = AddScreenCanvas(root, 100);
    auto* ui = root.AddComponent<GameUIController>();
    ui->mainCanvas = canvas;
    ui->mainCanvasScaler = root.GetComponent<engine::CanvasScaler>();
    ui->mainPanel = RectTransformOf(&root);

    GameObject* safe = CreateUiObject("SafeAreaPanel", root.transform());
    RectTransformOf(safe)->Stretch();
    ui->safeAreaPanel = RectTransformOf(safe);
    // Not bound by this scene (the pages offer replay): both start at their hidden places.
    ui->replayButton = OverlayButton("ReplayButton", safe->transform(), "Replay", {0.5f, 0.5f}, {kHiddenX, kButtonY}, {160, 100});
    ui->skipButton = OverlayButton("SkipButton", safe->transform(), "Skip", {0.5f, 0.5f}, {-kHiddenX, kButtonY}, {160, 100});
    // Both buttons start inactive. The visibility setters only slide them, so a scene that wants
    // them must also activate their objects; the level and coin texts below likewise get new text
    // without being activated.
    ui->replayButton->gameObject()->SetActive(false);
    ui->skipButton->gameObject()->SetActive(false);
    GameObject* level = CreateUiObject("LevelText", safe->transform());
    level->SetActive(false);
    ui->levelText = Label(level, "", 40.f, TextAnchor::UpperCenter);
    GameObject* coins = CreateUiObject("CoinsAmountText", safe->transform());
    coins->SetActive(false);
    ui->coinsAmountText = Label(coins, "", 40.f, TextAnchor::UpperRight);

    // The development buttons: a narrow column at the left edge, over the middle.
    GameObject* dev = CreateUiObject("DevPanel", safe->transform());
    // Anchor and pivot both lie on the left edge at mid height, so the x of 8 below is the gap to
    // the edge.
    RectTransformOf(dev)->SetAnchors({0, 0.5f}, {0, 0.5f});
    RectTransformOf(dev)->SetPivot({0, 0.5f});
    RectTransformOf(dev)->SetSizeDelta({150, 560});
    RectTransformOf(dev)->SetAnchoredPosition({8, 0});
    ui->devPanel = dev;
    // One row per button, holding its handler as a member pointer, lets the loop below create and
    // bind them all alike.
    struct DevButton {
      const char* name;
      const char* caption;
      void (GameUIController::*handler)();
    };
    const DevButton buttons[] = {{"FirstLevelButton", "First", &GameUIController::FirstLevelButton},
                                 {"PreviousLevelButton", "Prev", &GameUIController::PreviousLevel},
                                 {"NextLevelButton", "Next", &GameUIController::NextLevelButton},
                                 {"ShopButton", "Shop", &GameUIController::ShopButton},
                                 {"HideButton", "Hide", &GameUIController::HideButton}};
    // Five buttons 96 high, 110 apart, sit at 220, 110, 0, -110 and -220. They span 536 of the
    // panel's 560, so a sixth needs a taller panel.
    float y = 220.f;
    for (const DevButton& b : buttons) {
      Button* button = OverlayButton(b.name, dev->transform(), b.caption, {0.5f, 0.5f}, {0, y}, {140, 96});
      // The handler is copied into the closure because b refers to a local array that is gone by
      // the time of a press.
      button->onClick.AddListener([ui, h = b.handler] { (ui->*h)(); });
      y -= 110.f;
    }
    GameObject* message = CreateUiObject("Message", safe->transform());
    // Anchors from 10% to 90% with a width delta of 0 make the message 80% as wide as its parent,
    // at 60% of its height.
    RectTransformOf(message)->SetAnchors({0.1f, 0.6f}, {0.9f, 0.6f});
    RectTransformOf(message)->SetSizeDelta({0, 120});
    ui->messageText = Label(message, "", 44.f, TextAnchor::MiddleCenter);
    message->SetActive(false);
  });
}

void GameUIController::Awake() {
  UICanvasAbstract::Awake();
  if (replayButton) replayButton->onClick.AddListener([this] { ReplayButton(); });
  if (skipButton) skipButton->onClick.AddListener([this] { SkipButton(); });
  const BuildConfig* build = LumakitManager::BuildConfig();
  // Without a build configuration the development panel stays hidden.
  if (devPanel) devPanel->SetActive(build && build->GMEnabled());
  // A negative y moves the panel down by the top offset.
  if (safeAreaPanel) safeAreaPanel->SetAnchoredPosition({0, -UIController::SafeAreaTopOffset()});
}

void GameUIController::Update() {
  // Zero or less means no message is showing. The time becomes positive only in ShowMessage, after
  // its null check, so messageText needs no check here.
  if (messageLeft_ <= 0.f) return;
  // Unscaled time lets a message run out even when the game's time scale is 0.
  messageLeft_ -= Time::unscaledDeltaTime;
  if (messageLeft_ <= 0.f) messageText->gameObject()->SetActive(false);
}

void GameUIController::ReplayButton() {
  if (!UITouchHandler::CanReplay) return;
  PageFlow::ReplayLevel();
  SetReplayButtonVisibility(false);
}

void GameUIController::SkipButton() {
  // The kit's ads facade serves the template's own ad module here.
  const AdKeyConfig* keys = ConfigManager::AdKeyConfig();
  const AdSceneConfig* scenes = ConfigManager::AdSceneConfig();
  // Without the config, the name itself serves as the scene, and likewise as the key below.
  const std::string scene = scenes ? scenes->RVSettleMoreCoins : "RVSettleMoreCoins";
  if (!AdsManager::IsRewardVideoReady()) {
    ShowMessage("Network error. Please try again later");
    return;
  }
  // The level is skipped only from the callback, not on the press itself.
  AdsManager::ShowRewardVideo(keys ? keys->RVSettleMoreCoins : "RVSettleMoreCoins", scene,
                              [] { PageFlow::SkipLevel(); });
}

void GameUIController::FirstLevelButton() {
  // The first, previous and next level buttons do nothing while PageFlow reports the win stage.
  if (PageFlow::WinStage()) return;
  PageFlow::FirstLevelDev();
}

void GameUIController::PreviousLevel() {
  if (PageFlow::WinStage()) return;
  PageFlow::PrevLevelDev();
}

void GameUIController::NextLevelButton() {
  if (PageFlow::WinStage()) return;
  PageFlow::NextLevel(false);
}

void GameUIController::HideButton() {
  // The button sits inside the panel it hides, and nothing in this class turns the panel on again
  // after Awake.
  if (devPanel) devPanel->SetActive(false);
}

void GameUIController::ShopButton() { page_links::OpenStore(); }

void GameUIController::SetCoinsAmount(int amount) {
  if (coinsAmountText) coinsAmountText->text = std::to_string(amount);
}

void GameUIController::SetLevelText(int levelIndex) {
  // The index counts from 0 and the caption from 1: index 0 reads "LEVEL 1".
  if (levelText) levelText->text = "LEVEL " + std::to_string(levelIndex + 1);
}

void GameUIController::SetReplayButtonVisibility(bool isShown) { Slide(replayButton, isShown ? 0.f : kHiddenX); }
void GameUIController::SetSkipButtonVisibility(bool isShown) { Slide(skipButton, isShown ? 0.f : -kHiddenX); }

void GameUIController::ShowMessage(const std::string& text) {
  if (!messageText) return;
  messageText->text = text;
  messageText->gameObject()->SetActive(true);
  // Two seconds from now; a new message replaces the old one and restarts the count.
  messageLeft_ = 2.f;
}
