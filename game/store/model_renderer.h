#pragma once
// An authoring aid kept in the game: with the development switches on, the P key pictures
// every model of `models` on the render camera against a transparent background and writes
// one PNG per model into "Assets/Sprites/ModelScreenShot" in the data folder (never the
// source tree); then it pictures every product of the shop's catalogue (StorePictureShots)
// and writes its icon, locked icon and preview under the catalogue's names into
// "Assets/Sprites/" in the data folder ("Assets/Sprites/Store/Icon_3.png"), the files the
// shop loads from the assets folder once copied there. It stands far from the board, so
// neither camera sees what the other draws.
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class Camera;
class Prefab;
class GameObject;
class Transform;
}  // namespace engine
class ScreenShotModel;

class ModelRenderer : public engine::MonoBehaviour {
 public:
  static constexpr const char* kFolder = "Assets/Sprites/ModelScreenShot";
  static constexpr int kPictureSize = 512;

  engine::Transform* carContainer = nullptr;
  engine::Camera* renderCamera = nullptr;
  const ScreenShotModel* models = nullptr;
  float delayTime = 4.f;
  float carDefaultAngle = -30.f;
  // How long a shop picture's model settles before it is taken; a trail's car drives for
  // `trailDriveTime` first.
  float storeDelayTime = 1.f;
  float trailDriveTime = 2.f;

  // The renderer with its container and camera, listing the models of `modelsAsset`.
  static ModelRenderer* Create(const std::string& modelsAsset = "ScreenShotModel");

  bool Capturing() const { return capturing_; }
  // The file a model's picture goes to: its name up to the first "(", or, when another
  // listed model has the same name, its template path with "/" made "_".
  static std::string PictureName(const ScreenShotModel& list, int index);

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Routine Capture();
  engine::Routine CaptureStorePictures();
  void Show(const engine::Prefab* model);

  engine::GameObject* shown_ = nullptr;
  bool capturing_ = false;
};
