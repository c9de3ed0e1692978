#include "game/store/model_renderer.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/platform/file_store.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/png_writer.h"
#include "game/store/screen_shot_model.h"
#include "kit/core/build_config.h"
#include "kit/core/lumakit_manager.h"

using namespace engine;

namespace {
// Far below the lot: the main camera never looks here, and the render camera sees only
// the model on show.
const Vector3 kStage{0.f, -500.f, 0.f};
// The camera stands in front of the model and above it, looking down at its middle (the
// container's yaw then shows a three-quarter front view).
const Vector3 kCameraOffset{0.f, 3.2f, 6.f};
const Vector3 kLookAt{0.f, 0.5f, 0.f};
constexpr float kFieldOfView = 30.f;

std::string NameUpToParen(const std::string& name) { return name.substr(0, name.find('(')); }

bool DevelopmentSwitchesOn() {
  const BuildConfig* build = LumakitManager::BuildConfig();
  return build && build->GMEnabled();
}
}  // namespace

ModelRenderer* ModelRenderer::Create(const std::string& modelsAsset) {
  GameObject* root = GameObject::Create("ModelRenderer");
  root->SetActive(false);  // references first, then Awake
  root->transform()->SetPosition(kStage);
  GameObject* container = GameObject::Create("CarContainer", root->transform());
  container->transform()->SetLocalEulerAngles({0.f, -30.f, 0.f});
  GameObject* camObject = GameObject::Create("RenderCamera", root->transform());
  camObject->transform()->SetPosition(kStage + kCameraOffset);
  camObject->transform()->LookAt(kStage + kLookAt);
  auto* cam = camObject->AddComponent<Camera>();
  cam->fieldOfView = kFieldOfView;
  cam->aspectOverride = 1.f;
  // Drawn only on demand: disabled, it is never taken for the main camera.
  cam->set_enabled(false);

  auto* r = root->AddComponent<ModelRenderer>();
  r->carContainer = container->transform();
  r->renderCamera = cam;
  r->models = Resources::Load<ScreenShotModel>(modelsAsset);
  root->SetActive(true);
  return r;
}

std::string ModelRenderer::PictureName(const ScreenShotModel& list, int index) {
  const std::string& path = list.modelScreenShot[static_cast<size_t>(index)];
  auto nameOf = [](const std::string& p) { return NameUpToParen(p.substr(p.find_last_of('/') + 1)); };
  const std::string name = nameOf(path);
  for (int i = 0; i < list.modelCount(); ++i) {
    if (i == index || nameOf(list.modelScreenShot[static_cast<size_t>(i)]) != name) continue;
    std::string flat = NameUpToParen(path);
    for (char& c : flat)
      if (c == '/') c = '_';
    return flat;
  }
  return name;
}

void ModelRenderer::Start() {
  // Said and applied as a signed angle (-30, not 330).
  if (carContainer) carDefaultAngle = std::remainder(carContainer->localEulerAngles().y, 360.f);
}

void ModelRenderer::Update() {
  if (capturing_ || !carContainer || !renderCamera || !Input::GetKeyDown(KeyCode::P) || !DevelopmentSwitchesOn()) return;
  StartCoroutine(Capture());
}

void ModelRenderer::OnDisable() {
  if (shown_) shown_->SetActive(false);
}

Routine ModelRenderer::Capture() {
  capturing_ = true;
  Debug::Log(Str("截图时的汽车角度: ", carDefaultAngle));
  Debug::Log("start capture...");
  const std::string folder = Application::persistentDataPath() + "/" + kFolder;
  const int count = models ? models->modelCount() : 0;
  if (!models) Debug::LogError("ModelRenderer: no model list (ScreenShotModel.json); nothing to capture");
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < count; ++i) {
    const Prefab* model = models->Model(i);
    if (shown_) GameObject::DestroyImmediate(shown_);
    shown_ = nullptr;
    if (!model) {
      Debug::LogError(Str("ModelRenderer: ScreenShotModel.json: modelScreenShot[", i, "] \"",
                          models->modelScreenShot[static_cast<size_t>(i)], "\" is no template; skipped"));
      continue;
    }
    shown_ = Instantiate(model, carContainer);
    shown_->transform()->SetLocalPosition({0.f, 0.f, 0.f});
    carContainer->SetLocalEulerAngles({0.f, carDefaultAngle, 0.f});
    co_await WaitForSeconds(delayTime);
    if (!shown_) continue;
    const std::string path = folder + "/" + PictureName(*models, i) + ".png";
    if (!Graphics::RenderCameraToImage(*renderCamera, kPictureSize, kPictureSize, rgba)) {
      Debug::LogError(Str("ModelRenderer: no renderer to draw ", path, " (a run without graphics)"));
      continue;
    }
    int error = 0;
    if (!EnsureDirectory(folder, &error)) {
      Debug::LogError(Str("ModelRenderer: could not create ", folder, " (error ", error, ")"));
      continue;
    }
    if (WritePng(path, kPictureSize, kPictureSize, rgba)) Debug::Log(Str("ModelRenderer: wrote ", path));
  }
  Debug::Log("end capture.");
  capturing_ = false;
}
