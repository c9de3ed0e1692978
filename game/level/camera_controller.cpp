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
  authoredFov_ = MainCamera->fieldOfView;
  FollowScreenShape();
  MainCamera->fieldOfView = 45.f;
}

void CameraController::FollowScreenShape() {
  if (!MainCamera) return;
  const float v = authoredFov_ * Mathf::Deg2Rad;
  hfov = 2.f * std::atan(std::tan(v / 2.f) * MainCamera->aspect());
  framedWidth_ = Screen::width;
  framedHeight_ = Screen::height;
}

bool CameraController::Landscape() const { return MainCamera && MainCamera->aspect() > 1.f; }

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
// An area of the view in normalised device units (-1..1).
struct ViewArea {
  float left, right, bottom, top;
};
ViewArea DeviceArea(const Rect& viewport) {
  return {viewport.x * 2 - 1, viewport.xMax() * 2 - 1, viewport.y * 2 - 1, viewport.yMax() * 2 - 1};
}

// The view of one camera pose: points in view space (+z ahead), each to be kept inside its
// area of the view (the board inside the free area, the barrier on the screen).
struct ViewFit {
  const Vector3* points;
  const ViewArea* areas;  // one per point
  int count;
  Quaternion rotation;
  float tanH, tanV;

  Vector3 ToView(const Vector3& p, const Vector3& camera) const { return glm::inverse(rotation) * (p - camera); }

  // How far back along the view the camera must go for every point to lie inside, the
  // tightest point on its edge; negative when it may come closer.
  float BackOff(const Vector3& camera) const {
    float back = -1e9f;
    for (int i = 0; i < count; ++i) {
      const Vector3 v = ToView(points[i], camera);
      const ViewArea& a = areas[i];
      auto need = [&](float offset, float tanHalf, float lo, float hi) {
        const float edge = offset >= 0 ? hi : lo;
        if (edge * offset <= 0.f) return;  // on the side of the centre that always shows
        back = std::max(back, offset / (tanHalf * edge) - v.z);
      };
      need(v.x, tanH, a.left, a.right);
      need(v.y, tanV, a.bottom, a.top);
    }
    return back > -1e8f ? back : 0.f;
  }

  // The camera slid across the view so that the points sit as well inside their areas as
  // they can: the room left at both ends of each axis made even.
  Vector3 Centred(const Vector3& camera) const {
    float roomLeft = 1e9f, roomRight = 1e9f, roomBottom = 1e9f, roomTop = 1e9f, depth = 0.f;
    for (int i = 0; i < count; ++i) {
      const Vector3 v = ToView(points[i], camera);
      const float z = std::max(v.z, 0.01f);
      const float x = v.x / (z * tanH), y = v.y / (z * tanV);
      const ViewArea& a = areas[i];
      roomLeft = std::min(roomLeft, x - a.left);
      roomRight = std::min(roomRight, a.right - x);
      roomBottom = std::min(roomBottom, y - a.bottom);
      roomTop = std::min(roomTop, a.top - y);
      depth += z;
    }
    depth /= static_cast<float>(count);
    const float dx = (roomRight - roomLeft) * -0.5f * depth * tanH;
    const float dy = (roomTop - roomBottom) * -0.5f * depth * tanV;
    return camera + rotation * Vector3(dx, dy, 0.f);
  }
};
}  // namespace

Vector3 CameraController::FitToView(const Level& level, const Vector3& position, const Quaternion& rotation,
                                    bool closeIn) const {
  if (!MainCamera) return position;
  const float W = static_cast<float>(level.Size().x), H = static_cast<float>(level.Size().y);
  const ViewArea free = DeviceArea(FreeViewport());
  const Rect safe = Screen::safeArea();
  const float sw = static_cast<float>(std::max(Screen::width, 1)), sh = static_cast<float>(std::max(Screen::height, 1));
  // On a wide screen the barrier may stand beside the pages' bars, inside the safe area:
  // only the lot needs the free middle.
  const ViewArea screen = closeIn ? DeviceArea({safe.x / sw, safe.y / sh, safe.width / sw, safe.height / sh}) : free;
  Vector3 points[10];
  ViewArea areas[10];
  int n = 0;
  for (float x : {-kCurb, W + kCurb})
    for (float z : {-kCurb, H + kCurb})
      for (float y : {0.f, kCarHeight}) {
        areas[n] = free;
        points[n++] = {x, y, z};
      }
  if (const auto barrier = LevelController::Environment ? LevelController::Environment->BarrierPosition() : std::nullopt)
    for (float y : {0.f, kBarrierHeight}) {
      areas[n] = screen;
      points[n++] = *barrier + Vector3(0, y, 0);
    }
  const float tanV = std::tan(MainCamera->fieldOfView * 0.5f * Mathf::Deg2Rad);
  const ViewFit fit{points, areas, n, rotation, tanV * MainCamera->aspect(), tanV};
  if (!closeIn && fit.BackOff(position) <= 0.f) return position;
  // Moving back alone would keep the board in the middle and the barrier far off to one
  // side: slide across to centre what must show, then back off (or come closer), a few
  // times over.
  const Vector3 forward = rotation * Vec3::forward;
  Vector3 p = position;
  for (int i = 0; i < 8; ++i) {
    p = fit.Centred(p);
    p -= forward * fit.BackOff(p);
  }
  return p;
}

void CameraController::Init(const Level* level) {
  if (!level) return;
  if (framedWidth_ != Screen::width || framedHeight_ != Screen::height) FollowScreenShape();
  playAngle_ = false;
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
  const bool wide = Landscape();
  const Vector3 target(wide ? landscapePitch : e.x, wide ? landscapeYaw : -15.f, e.z);
  const Vector3 f = Quat::Euler(target) * Vec3::forward;
  const float width = PlayWidth(w, h);
  return {FitToView(level, GetCameraPosition(c, width, width, f), Quat::Euler(target), wide), target};
}

void CameraController::ChangeAngleToGamePosition(const Level* level) {
  if (!level) return;
  if (framedWidth_ != Screen::width || framedHeight_ != Screen::height) FollowScreenShape();
  const Pose pose = GamePose(*level);
  swing_ = KDOMove(transform(), pose.position, 0.5f)->SetEasing(Ease::Type::SineInOut)->Share();
  StartCoroutine(DoRotate(pose.euler, 0.5f, static_cast<int>(Ease::Type::SineInOut)));
  playAngle_ = true;
}

// A window resized or turned full screen: the view's shape, the distance that fills it and
// the lot's place in the free area all change, and the new framing shows in this frame.
void CameraController::LateUpdate() {
  if (framedWidth_ == Screen::width && framedHeight_ == Screen::height) return;
  FollowScreenShape();
  const Level* level = LevelController::CurrentLevel;
  if (!level) return;
  if (!playAngle_) {
    Init(level);
    return;
  }
  if (swing_) swing_->Kill();
  swing_.reset();
  StopAllCoroutines();
  const Pose pose = GamePose(*level);
  SetEuler(pose.euler);
  SetPosition(pose.position);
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
