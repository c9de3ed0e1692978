#pragma once
// Frames the board: straight along the lot at level start, a slanted play angle for play,
// always at the distance at which a given width fills the view.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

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

  void Init(const Level* level);
  void ChangeAngleToGamePosition(const Level* level);
  static engine::Vector3 GetCameraPosition(const engine::Vector3& centerPoint, float width,
                                           const engine::Vector3& forward);
  // The same, and on a screen wider than tall (a desktop window) far enough back that a
  // span of `length` along the board also fits the view's height.
  engine::Vector3 GetCameraPosition(const engine::Vector3& centerPoint, float width, float length,
                                    const engine::Vector3& forward) const;
  engine::Routine DoRotate(engine::Vector3 finalRotation, float duration, int ease);

  // The width the play angle frames for a W x H board: the diagonal plus one.
  static float PlayWidth(int w, int h);

 private:
  void TakeCamera();
};
