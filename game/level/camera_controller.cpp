#include "game/level/camera_controller.h"

#include <cmath>

#include "data/level.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/progress/prefs_settings.h"
#include "engine/core/screen.h"
#include "game/level/environment_controller.h"
#include "game/level/environment_pole.h"
#include "game/level/level_controller.h"
#include "game/tween/tween.h"

UNPARK_STATIC_RESET(CameraController, &CameraController::Reset);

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

float CameraController::PlayWidth(int w, int h) { return std::hypot(static_cast<float>(w), static_cast<float>(h)) + 1.f; }

namespace {
constexpr float kCurb = 0.6f;       // curbs beyond the cells
constexpr float kCarHeight = 1.6f;  // roofs and the tutorial arrow above them
constexpr float kBarrierHeight = 2.5f;
// The UI's reference resolution; a canvas scaled to it between width and height.
constexpr float kRefWidth = 1080.f, kRefHeight = 1920.f;
}  // namespace

Rect CameraController::FreeViewport() const {
  const float w = static_cast<float>(std::max(Screen::width, 1)), h = static_cast<float>(std::max(Screen::height, 1));
  const float unit = std::sqrt((w / kRefWidth) * (h / kRefHeight));  // pixels per canvas unit
  const Rect safe = Screen::safeArea();
  const float x0 = safe.x + uiSides * unit, x1 = safe.x + safe.width - uiSides * unit;
  const float y0 = safe.y + uiBottom * unit, y1 = safe.y + safe.height - uiTop * unit;
  if (x1 <= x0 || y1 <= y0) return {0, 0, 1, 1};
  return {x0 / w, y0 / h, (x1 - x0) / w, (y1 - y0) / h};
}

namespace {
// The view of one camera pose: points in view space (+z ahead) and the free area's edges
// in normalised device units.
struct ViewFit {
  const Vector3* points;
  int count;
  Quaternion rotation;
  float tanH, tanV, left, right, bottom, top;

  Vector3 ToView(const Vector3& p, const Vector3& camera) const { return glm::inverse(rotation) * (p - camera); }

  // How far back along the view the camera must go for every point to lie inside, the
  // tightest point on its edge; negative when it may come closer.
  float BackOff(const Vector3& camera) const {
    float back = -1e9f;
    for (int i = 0; i < count; ++i) {
      const Vector3 v = ToView(points[i], camera);
      auto need = [&](float offset, float tanHalf, float lo, float hi) {
        const float edge = offset >= 0 ? hi : lo;
        if (edge * offset <= 0.f) return;  // on the side of the centre that always shows
        back = std::max(back, offset / (tanHalf * edge) - v.z);
      };
      need(v.x, tanH, left, right);
      need(v.y, tanV, bottom, top);
    }
    return back > -1e8f ? back : 0.f;
  }

  // The camera slid across the view so that the points' projected bounds sit in the middle
  // of the free area.
  Vector3 Centred(const Vector3& camera) const {
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f, depth = 0.f;
    for (int i = 0; i < count; ++i) {
      const Vector3 v = ToView(points[i], camera);
      const float z = std::max(v.z, 0.01f);
      x0 = std::min(x0, v.x / (z * tanH));
      x1 = std::max(x1, v.x / (z * tanH));
      y0 = std::min(y0, v.y / (z * tanV));
      y1 = std::max(y1, v.y / (z * tanV));
      depth += z;
    }
    depth /= static_cast<float>(count);
    const float dx = ((x0 + x1) - (left + right)) * 0.5f * depth * tanH;
    const float dy = ((y0 + y1) - (bottom + top)) * 0.5f * depth * tanV;
    return camera + rotation * Vector3(dx, dy, 0.f);
  }
};
}  // namespace

Vector3 CameraController::FitToView(const Level& level, const Vector3& position, const Quaternion& rotation) const {
  if (!MainCamera) return position;
  const float W = static_cast<float>(level.Size().x), H = static_cast<float>(level.Size().y);
  Vector3 points[10];
  int n = 0;
  for (float x : {-kCurb, W + kCurb})
    for (float z : {-kCurb, H + kCurb}) {
      points[n++] = {x, 0.f, z};
      points[n++] = {x, kCarHeight, z};
    }
  if (LevelController::Environment && LevelController::Environment->leftOutRoad) {
    if (const auto* pole = LevelController::Environment->leftOutRoad->gameObject()->GetComponentInChildren<EnvironmentPole>()) {
      points[n++] = pole->transform()->position();
      points[n++] = pole->transform()->position() + Vector3(0, kBarrierHeight, 0);
    }
  }
  const Rect area = FreeViewport();
  const float tanV = std::tan(MainCamera->fieldOfView * 0.5f * Mathf::Deg2Rad);
  const ViewFit fit{points, n, rotation, tanV * MainCamera->aspect(), tanV, area.x * 2 - 1, (area.x + area.width) * 2 - 1,
                    area.y * 2 - 1, (area.y + area.height) * 2 - 1};
  if (fit.BackOff(position) <= 0.f) return position;
  // Moving back alone would keep the board in the middle and the barrier far off to one
  // side: slide across to centre what must show, then back off, a few times over.
  const Vector3 forward = rotation * Vec3::forward;
  Vector3 p = position;
  for (int i = 0; i < 4; ++i) {
    p = fit.Centred(p);
    p -= forward * fit.BackOff(p);
  }
  return p;
}

void CameraController::Init(const Level* level) {
  if (!level) return;
  const float W = static_cast<float>(level->Size().x), H = static_cast<float>(level->Size().y);
  const Vector3 c(W / 2, 0, H / 2);
  const Vector3 e = Euler();
  const Vector3 straight(e.x, 0, e.z);
  const Vector3 f = Quat::Euler(straight) * Vec3::forward;
  if (MainCamera) MainCamera->fieldOfView = PrefsSettings::GetInt(PrefsSettings::Key::ActualLevelID) <= 3 ? 68.f : 55.f;
  SetPosition(FitToView(*level, GetCameraPosition(c, W + 5, H + 5, f), Quat::Euler(straight)));
  SetEuler(straight);
}

CameraController::Pose CameraController::GamePose(const Level& level) const {
  const int w = level.Size().x, h = level.Size().y;
  const Vector3 c(static_cast<float>(w) / 2, 0, static_cast<float>(h) / 2);
  const Vector3 e = Euler();
  const Vector3 target(e.x, -15.f, e.z);
  const Vector3 f = Quat::Euler(target) * Vec3::forward;
  const float width = PlayWidth(w, h);
  return {FitToView(level, GetCameraPosition(c, width, width, f), Quat::Euler(target)), target};
}

void CameraController::ChangeAngleToGamePosition(const Level* level) {
  if (!level) return;
  const Pose pose = GamePose(*level);
  KDOMove(transform(), pose.position, 0.5f)->SetEasing(Ease::Type::SineInOut);
  StartCoroutine(DoRotate(pose.euler, 0.5f, static_cast<int>(Ease::Type::SineInOut)));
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
