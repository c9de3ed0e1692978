#pragma once
// Frames the board: straight along the lot at level start, a slanted play angle for play,
// always at the distance at which a given width fills the view.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/screen.h"
#include "kit/tween/tween_ref.h"

class Level;
namespace engine {
class Camera;
}

class CameraController : public engine::MonoBehaviour {
 public:
  static inline CameraController* instance = nullptr;
  static inline engine::Camera* MainCamera = nullptr;
  static inline float hfov = 0.f;  // radians, fixed at start
  static void Reset();

  engine::Vector3 Position() const;
  void SetPosition(const engine::Vector3& p);
  engine::Quaternion Rotation() const;
  engine::Vector3 Euler() const;
  void SetEuler(const engine::Vector3& e);
  engine::Vector3 Forward() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void LateUpdate() override;

  void Init(const Level* level);
  void ChangeAngleToGamePosition(const Level* level);
  // Where the play angle puts the camera for a level (the end of ChangeAngleToGamePosition).
  struct Pose {
    engine::Vector3 position;
    engine::Vector3 euler;
  };
  Pose GamePose(const Level& level) const;
  static engine::Vector3 GetCameraPosition(const engine::Vector3& centerPoint, float width,
                                           const engine::Vector3& forward);
  // The same, and on a screen wider than tall (a desktop window) far enough back that a
  // span of `length` along the board also fits the view's height.
  engine::Vector3 GetCameraPosition(const engine::Vector3& centerPoint, float width, float length,
                                    const engine::Vector3& forward) const;
  engine::Routine DoRotate(engine::Vector3 finalRotation, float duration, int ease);

  // The width the play angle frames for a W x H board: the diagonal plus one.
  static float PlayWidth(int w, int h);

  // Room the pages take at the screen's edges, in canvas units of the UI's 1080 x 1920
  // reference: the main page's top row of buttons, the banner ad the main page asks for at
  // the bottom (160 high), a little air at the sides.
  float uiTop = 210.f, uiBottom = 190.f, uiSides = 30.f;
  // The part of the screen the board may use, in viewport units (0..1, y up): the safe
  // area less the pages' room.
  engine::Rect FreeViewport() const;
  // `position` moved back along the view of `rotation` just far enough that the board (its
  // cells, curbs and the cars' height) and the exit barrier lie inside FreeViewport; a view
  // that already shows them is kept.
  // With `closeIn` the camera also comes closer until the lot meets the free area's edge,
  // and the barrier may stand anywhere inside the safe area.
  engine::Vector3 FitToView(const Level& level, const engine::Vector3& position, const engine::Quaternion& rotation,
                            bool closeIn = false) const;

  // The play angle on a screen wider than tall: the lot is framed as large as the free area
  // allows, seen from this pitch and yaw (degrees), the exit barrier beside it.
  float landscapePitch = 65.f, landscapeYaw = 25.f;
  bool Landscape() const;
  // The field of view across (hfov) and the framing follow a screen that changed shape.
  void FollowScreenShape();

 private:
  void TakeCamera();
  float authoredFov_ = 60.f;
  int framedWidth_ = 0, framedHeight_ = 0;
  bool playAngle_ = false;  // framed for play (else straight along the lot)
  TweenRef swing_;          // the move to the play angle while it runs
};
