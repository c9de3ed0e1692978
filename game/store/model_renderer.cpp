#include "game/store/model_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/file_store.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/png_writer.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "game/store/screen_shot_model.h"
#include "game/store/store_controller.h"
#include "game/store/store_picture_shots.h"
#include "game/store/store_product.h"
#include "game/store/store_sprites.h"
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
// A shop picture is rendered this large, then cropped to what it shows and averaged down.
constexpr int kStoreRenderSize = 768;
// Where the camera stands for a shop picture, from the model's middle: a lone car or a
// pedestrian as for the listed models; a theme's still (wide) farther; a trail (long) farther
// and higher, so the trail is not hidden behind the car. Each picture is cropped afterwards.
Vector3 StoreCameraOffset(StoreProductType type) {
  switch (type) {
    case StoreProductType::EnvironmentSkin: return kCameraOffset * 1.6f;
    case StoreProductType::CharacterParticleSkin: return Vector3{0.f, 8.f, 7.f};
    default: return kCameraOffset;
  }
}
// A trail's puffs are drawn larger, denser and more opaque and last longer in its shop
// picture (a long exposure), so that faint or short trails (exhaust, sparks, flames) read at
// tile size too; the board's trail stays as authored.
constexpr float kTrailPuffScale = 3.f, kTrailLifetimeScale = 1.5f, kTrailRateScale = 2.5f, kTrailOpacityScale = 1.8f;
void ExposeForPicture(ParticleSystem& ps) {
  ps.startSize.min *= kTrailPuffScale;
  ps.startSize.max *= kTrailPuffScale;
  ps.startLifetime.min *= kTrailLifetimeScale;
  ps.startLifetime.max *= kTrailLifetimeScale;
  ps.rateOverTime *= kTrailRateScale;
  ps.startColor.a = std::min(1.f, ps.startColor.a * kTrailOpacityScale);
}
void PlaceCamera(Camera& cam, Vector3 offset = kCameraOffset, Vector3 lookAt = kLookAt) {
  cam.transform()->SetPosition(kStage + lookAt + offset);
  cam.transform()->LookAt(kStage + lookAt);
}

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
  auto* cam = camObject->AddComponent<Camera>();
  PlaceCamera(*cam);
  cam->backgroundColor = {0, 0, 0, 0};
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

void ModelRenderer::Show(const Prefab* model) {
  if (shown_) GameObject::DestroyImmediate(shown_);
  shown_ = model ? Instantiate(model, carContainer) : nullptr;
  if (shown_) shown_->transform()->SetLocalPosition({0.f, 0.f, 0.f});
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
    Show(nullptr);
    if (!model) {
      Debug::LogError(Str("ModelRenderer: ScreenShotModel.json: modelScreenShot[", i, "] \"",
                          models->modelScreenShot[static_cast<size_t>(i)], "\" is no template; skipped"));
      continue;
    }
    Show(model);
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
  co_await CaptureStorePictures();
  Debug::Log("end capture.");
  capturing_ = false;
}

Routine ModelRenderer::CaptureStorePictures() {
  const StoreDatabase* db = StoreController::Database();
  if (!db) {
    Debug::LogError("ModelRenderer: no shop catalogue; no shop pictures captured");
    co_return;
  }
  const std::string root = Application::persistentDataPath() + "/Assets/";
  std::vector<std::uint8_t> rgba;
  for (const StorePictureShot& shot : StorePictureShots(*db)) {
    const StoreProduct& product = *shot.product;
    const Prefab* model = Resources::LoadPrefab(shot.model);
    Show(model);
    if (!shown_) {
      Debug::LogError(Str("ModelRenderer: product ", product.id, ": \"", shot.model, "\" is no template; skipped"));
      continue;
    }
    carContainer->SetLocalEulerAngles({0.f, shot.yaw, 0.f});
    const bool person = shot.appearance >= 0;
    PlaceCamera(*renderCamera, StoreCameraOffset(product.type), person ? Vector3{0.f, 0.8f, 0.f} : kLookAt);
    if (person) {
      Transform* t = shown_->transform();
      for (int c = 0; c < t->childCount(); ++c) t->GetChild(c)->gameObject()->SetActive(c == shot.appearance);
    }
    co_await WaitForSeconds(storeDelayTime);
    if (!shot.trail.empty()) {
      // The car drives along the container's forward with its trail as the board gives it
      // (at the car's origin, puffs left in the world) and stops a little past the middle,
      // where it is taken at once, before the trail fades.
      const float start = -4.f, end = 0.8f;
      shown_->transform()->SetLocalPosition({0.f, 0.f, start});
      if (const Prefab* trail = Resources::LoadPrefab(shot.trail)) {
        GameObject* puffs = Instantiate(trail, shown_->transform());
        puffs->transform()->SetLocalPosition({0.f, 0.f, 0.f});
        if (auto* ps = puffs->GetComponent<ParticleSystem>()) {
          ExposeForPicture(*ps);
          ps->Play();
        }
      } else {
        Debug::LogError(Str("ModelRenderer: product ", product.id, ": \"", shot.trail, "\" is no template"));
      }
      for (float t = 0.f; t < trailDriveTime && shown_; t += Time::deltaTime) {
        shown_->transform()->SetLocalPosition({0.f, 0.f, start + (end - start) * t / trailDriveTime});
        co_await WaitForNextFrame();
      }
      if (shown_) shown_->transform()->SetLocalPosition({0.f, 0.f, end});
    }
    if (!shown_) continue;
    if (!Graphics::RenderCameraToImage(*renderCamera, kStoreRenderSize, kStoreRenderSize, rgba)) {
      Debug::LogError("ModelRenderer: no renderer to draw the shop pictures (a run without graphics)");
      break;
    }
    for (const std::string& name : shot.Names()) {
      const std::string file = store_sprites::PictureFile(name);
      if (file.empty()) {
        Debug::LogError(Str("ModelRenderer: product ", product.id, ": \"", name, "\" is not a path inside the assets folder; skipped"));
        continue;
      }
      const int size = store_sprites::PictureSize(product, name);
      Texture2D picture(size, size);
      picture.pixels = FitToSquare(rgba, kStoreRenderSize, kStoreRenderSize, size);
      const bool locked = name == product.lockedIcon && name != product.unlockedIcon;
      const std::unique_ptr<Texture2D> lockedPicture = locked ? store_sprites::Locked(picture) : nullptr;
      const std::string path = root + file;
      const std::string folder = path.substr(0, path.find_last_of('/'));
      int error = 0;
      if (!EnsureDirectory(folder, &error)) {
        Debug::LogError(Str("ModelRenderer: could not create ", folder, " (error ", error, ")"));
        continue;
      }
      if (WritePng(path, size, size, locked ? lockedPicture->pixels : picture.pixels)) Debug::Log(Str("ModelRenderer: wrote ", path));
    }
  }
  Show(nullptr);
  PlaceCamera(*renderCamera);
}
