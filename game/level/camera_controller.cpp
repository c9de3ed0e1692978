#include "game/level/camera_controller.h"

#include <cmath>

#include "data/level.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/progress/prefs_settings.h"
#include "game/tween/tween.h"

using namespace engine;

Vector3 CameraController::Position() const { return transform()->position(); }
void CameraController::SetPosition(const Vector3& p) { transform()->SetPosition(p); }
Quaternion CameraController::Rotation() const { return transform()->rotation(); }
Vector3 CameraController::Euler() const { return transform()->eulerAngles(); }
void CameraController::SetEuler(const Vector3& e) { transform()->SetEulerAngles(e); }
Vector3 CameraController::Forward() const { return transform()->forward(); }

void CameraController::TakeCamera() {
  if (instance == this && MainCamera) return;
  instance = this;
  MainCamera = GetComponent<Camera>();
  if (!MainCamera) return;
  const float v = MainCamera->fieldOfView * Mathf::Deg2Rad;
  hfov = 2.f * std::atan(std::tan(v / 2.f) * MainCamera->aspect());
  MainCamera->fieldOfView = 45.f;
}

void CameraController::Reset() {
  instance = nullptr;
  MainCamera = nullptr;
  hfov = 0.f;
}

// The game flow frames the first level from its own first frame, which may come before
// this component's Start: take the camera as soon as the component exists.
void CameraController::Awake() { TakeCamera(); }
void CameraController::Start() { TakeCamera(); }

void CameraController::OnDestroy() {
  if (instance == this) {
    instance = nullptr;
    MainCamera = nullptr;
  }
}

Vector3 CameraController::GetCameraPosition(const Vector3& centerPoint, float width, const Vector3& forward) {
  const float d = width / (2.f * std::tan(hfov / 2.f));
  return centerPoint - forward * d;
}

Vector3 CameraController::GetCameraPosition(const Vector3& centerPoint, float width, float length,
                                            const Vector3& forward) const {
  Vector3 p = GetCameraPosition(centerPoint, width, forward);
  if (!MainCamera || MainCamera->aspect() <= 1.f) return p;
  // The board's length seen across the view: its extent perpendicular to the view axis.
  const float across = length * std::sqrt(std::max(0.f, 1.f - forward.z * forward.z));
  const float d = across / (2.f * std::tan(MainCamera->fieldOfView * 0.5f * Mathf::Deg2Rad));
  const float dWidth = glm::length(centerPoint - p);
  return d > dWidth ? centerPoint - forward * d : p;
}

float CameraController::PlayWidth(int w, int h) { return std::sqrt(static_cast<float>(w * w + h * h)) + 1.f; }

void CameraController::Init(const Level* level) {
  if (!level) return;
  const float W = static_cast<float>(level->Size().x), H = static_cast<float>(level->Size().y);
  const Vector3 c(W / 2, 0, H / 2);
  const Vector3 e = Euler();
  const Vector3 straight(e.x, 0, e.z);
  const Vector3 f = Quat::Euler(straight) * Vec3::forward;
  if (MainCamera) MainCamera->fieldOfView = PrefsSettings::GetInt(PrefsSettings::Key::ActualLevelID) <= 3 ? 68.f : 55.f;
  SetPosition(GetCameraPosition(c, W + 5, H + 5, f));
  SetEuler(straight);
}

void CameraController::ChangeAngleToGamePosition(const Level* level) {
  if (!level) return;
  const int w = level->Size().x, h = level->Size().y;
  const Vector3 c(static_cast<float>(w) / 2, 0, static_cast<float>(h) / 2);
  const Vector3 e = Euler();
  const Vector3 target(e.x, -15.f, e.z);
  const Vector3 f = Quat::Euler(target) * Vec3::forward;
  const float width = PlayWidth(w, h);
  KDOMove(transform(), GetCameraPosition(c, width, width, f), 0.5f)->SetEasing(Ease::Type::SineInOut);
  StartCoroutine(DoRotate(target, 0.5f, static_cast<int>(Ease::Type::SineInOut)));
}

Routine CameraController::DoRotate(Vector3 finalRotation, float duration, int ease) {
  Vector3 start = Euler();
  if (start.y > 180.f) start.y -= 360.f;
  // Pitch and roll read back in [0, 360) too; keep them on the side of the target.
  if (start.x - finalRotation.x > 180.f) start.x -= 360.f;
  if (start.z - finalRotation.z > 180.f) start.z -= 360.f;
  float t = 0.f;
  for (;;) {
    co_await WaitForNextFrame();
    t += Time::deltaTime;
    if (t >= duration) break;
    const float k = Ease::Interpolate(t / duration, static_cast<Ease::Type>(ease));
    SetEuler(start + (finalRotation - start) * k);
  }
  SetEuler(finalRotation);
}
