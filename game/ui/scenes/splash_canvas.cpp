/*
 * Builds the start-up scene in code and holds it on screen until the first game scene may take
 * over. Awake initialises the kit, after which Start can read the configuration, begin the
 * background load and fill in the logo, background and registration text. Update counts down the
 * minimum time and, once the loader also reports readiness, sets the shared status that lets the
 * new scene in.
 */
#include "game/ui/scenes/splash_canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_sprites.h"
#include "game/ui/scenes/scenes_manager.h"
#include "kit/ads/ads_manager.h"
#include "kit/app/app_manager.h"
#include "kit/core/lumakit_manager.h"
#include "kit/localization/localization_package.h"
#include "kit/realname/real_name_auth_manager.h"
#include "kit/native/screen_canvas.h"

using namespace engine;

namespace {

Text* AddText(GameObject* go, const std::string& s, float size, TextAnchor anchor, const Color& color) {
  auto* t = go->AddComponent<Text>();
  t->text = s;
  t->fontSize = size;
  t->alignment = anchor;
  t->color = color;
  // Texts take no presses, so the age-notice button's caption does not cover the button.
  t->raycastTarget = false;
  return t;
}

// Where the two anchors differ on an axis, the size is added to the span between them: anchors 0
// to 1 with width 0 give the parent's full width.
GameObject* Placed(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                   Vector2 size, Vector2 position) {
  GameObject* go = CreateUiObject(name, parent);
  RectTransformOf(go)->SetAnchors(anchorMin, anchorMax);
  RectTransformOf(go)->SetPivot(pivot);
  RectTransformOf(go)->SetSizeDelta(size);
  RectTransformOf(go)->SetAnchoredPosition(position);
  return go;
}

void BuildSplash(Scene&) {
  GameObject* root = CreateUiObject("SplashCanvas");
  root->SetActive(false);  // references first, then the splash wakes
  // Over the pages' root canvas, which the kit's start-up makes meanwhile: its full-screen
  // touch surface would otherwise take the age-notice button's presses.
  auto* canvas = AddScreenCanvas(*root, SplashCanvas::kSortingOrder);
  canvas->renderMode = RenderMode::ScreenSpaceOverlay;
  auto* splash = root->AddComponent<SplashCanvas>();

  GameObject* bg = CreateUiObject("SplashBg", root->transform());
  RectTransformOf(bg)->Stretch();
  splash->splashBg = bg->AddComponent<Image>();

  // The background fills the screen; what must be read or pressed keeps inside the safe
  // area, clear of a phone's notch and home bar.
  GameObject* safe = CreateUiObject("SafeArea", root->transform());
  RectTransformOf(safe)->Stretch();
  safe->AddComponent<engine::SafeArea>();
  Transform* inside = safe->transform();

  GameObject* logo = Placed("Logo", inside, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 600}, {0, 120});
  splash->logoImage = logo->AddComponent<Image>();
  // The title takes the logo's place, centred at the same height; UpdateInfo leaves only one of
  // the two visible.
  GameObject* title = Placed("Title", inside, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 300}, {0, 120});
  splash->logoText = AddText(title, "Unpark", 180.f, TextAnchor::MiddleCenter, Color(1, 0.85f, 0.25f, 1));

  GameObject* info = Placed("SupervisionInfo", inside, {0, 0}, {1, 0}, {0.5f, 0}, {0, 260}, {0, 40});
  splash->supervisionInfo = info;
  GameObject* reg = Placed("SoftwareRegistration", info->transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {0, 0});
  splash->softwareRegistration = AddText(reg, "", 40.f, TextAnchor::MiddleCenter, Color(0.85f, 0.85f, 0.85f, 1));
  // Stands 90 above the panel's bottom, leaving 10 over the registration line, which is 80 high.
  GameObject* notice = Placed("HealthNotice", info->transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {0, 90});
  AddText(notice, "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。", 34.f, TextAnchor::MiddleCenter,
          Color(0.7f, 0.7f, 0.7f, 1));

  // Anchors and pivot are all the top right corner, so the negative offsets move the button
  // inwards, 40 from the side and 60 from the top.
  GameObject* btn = Placed("CADPABtn", inside, {1, 1}, {1, 1}, {1, 1}, {170, 210}, {-40, -60});
  btn->AddComponent<Image>()->color = Color(0.2f, 0.62f, 0.3f, 1);
  AddText(CreateUiObject("Text", btn->transform()), "8+\n适龄提示", 44.f, TextAnchor::MiddleCenter, Color(1, 1, 1, 1));
  // Child 0 is the text created on the line above; it is stretched to centre the caption over the
  // whole button.
  RectTransformOf(btn->transform()->GetChild(0)->gameObject())->Stretch();
  splash->CADPABtn = btn->AddComponent<Button>();

  root->SetActive(true);
}
}  // namespace

void SplashCanvas::RegisterScene() { SceneManager::RegisterScene(kSceneName, BuildSplash); }

// An empty number gives an empty text, so the label does not appear with nothing after it.
std::string SplashCanvas::RegistrationText(const std::string& number) {
  return number.empty() ? std::string() : "软著登记号: " + number;
}

std::string SplashCanvas::ChooseLogo(const AppConfig& config, const std::string& languageName,
                                     const std::string& appName) {
  std::string logo = config.Logo;
  // Traditional is tested first because a name such as "ChineseTraditional" also contains
  // "Chinese". An empty variant is passed over: "English" takes LogoEn when it is set and
  // otherwise keeps Logo.
  if (languageName.find("Traditional") != std::string::npos && !config.LogoTW.empty()) logo = config.LogoTW;
  else if (languageName.find("Chinese") == std::string::npos && !config.LogoEn.empty()) logo = config.LogoEn;
  // Comes last, so a matching app name overrides the language's choice. AppName2 must not be
  // empty, because an empty string is found in every name and would always select Logo2.
  if (!appName.empty() && !config.AppName2.empty() && appName.find(config.AppName2) != std::string::npos)
    logo = config.Logo2;
  return logo;
}

void SplashCanvas::Awake() {
  // Has to precede Start, which reads the build and app configurations from the kit.
  LumakitManager::Init();
  if (CADPABtn) CADPABtn->onClick.AddListener([this] { OnCADPAClick(); });
}

void SplashCanvas::Start() {
  const BuildConfig* build = LumakitManager::BuildConfig();
  // Only starts the load; the scene stays held back until Update approves it. "Game" stands in
  // when there is no build configuration.
  ScenesManager::LoadScene(build ? build->FirstSceneName : "Game");
  UpdateInfo();
}

void SplashCanvas::Update() {
  duration -= Time::deltaTime;
  nowProgress = ScenesManager::LoadingProgress;
  // Both conditions must hold, so the slower of the minimum time and the load decides when the
  // splash ends.
  if (duration <= 0.f && ScenesManager::SceneLoadStatus == SceneLoadStatus::WaitForActivation) {
    ScenesManager::SceneLoadStatus = SceneLoadStatus::Activate;
    AdsManager::ShowSplash();
  }
}

void SplashCanvas::UpdateInfo() {
  const AppConfig* config = LumakitManager::AppConfig();
  // Without a configuration the screen stays as BuildSplash made it, with the text title showing.
  if (!config) return;
  if (softwareRegistration) softwareRegistration->text = RegistrationText(config->SoftwareRegistration);
  if (splashBg) {
    // With no background named, the image has no sprite and only the configured colour is left to
    // show.
    splashBg->sprite = config->SplashBg.empty() ? nullptr : UiSprites::Get(config->SplashBg);
    splashBg->color = config->SplashBgColor;
  }
  const std::string logo = ChooseLogo(*config, LocalizationPackage::CurrentLanguage(), AppManager::GetAppName());
  // Null both for an empty name and for a picture that is not found; in either case the logo is
  // hidden and the text title takes its place.
  Sprite* picture = logo.empty() ? nullptr : UiSprites::Get(logo);
  if (logoImage) logoImage->gameObject()->SetActive(picture != nullptr);
  if (logoImage && picture) logoImage->sprite = picture;
  if (logoText) logoText->gameObject()->SetActive(picture == nullptr);
}

void SplashCanvas::OnCADPAClick() { RealNameAuthManager::ShowCADPACanvas(); }
