#pragma once
// The lot around a level board: scenery blocks, curbs, parking marks and the four roads
// with their end points, laid out for any board size, at once or with a transition.
#include <array>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/render/game_shaders.h"

class Level;
namespace engine {
class Material;
class Transform;
}  // namespace engine

class EnvironmentController : public engine::MonoBehaviour {
 public:
  static constexpr const char* TILING_ID = GameShaders::kTiling;
  static constexpr const char* BLEND_ID = GameShaders::kBlendCoef;
  // End points: 0 left-out, 1 bottom, 2 right, 3 top; always of the latest layout.
  static inline std::array<engine::Vector3, 4> EndPos{};
  static void Reset() { EndPos = {}; }

  engine::Transform *topEnvironment = nullptr, *rightEnvironment = nullptr, *bottomEnvironment = nullptr,
                    *leftEnvironment = nullptr;
  engine::Transform *leftBorder = nullptr, *topBorder = nullptr, *rightBorder = nullptr, *bottomBorder = nullptr;
  engine::Transform *topRoad = nullptr, *rightRoad = nullptr, *bottomRoad = nullptr, *leftOutRoad = nullptr;
  engine::Transform *leftOutRoadEndPoint = nullptr, *bottomRoadEndPoint = nullptr, *rightRoadEndPoint = nullptr,
                    *topRoadEndPoint = nullptr;
  engine::Transform *bottomParking = nullptr, *middleParking = nullptr, *topParking = nullptr;
  engine::Transform *topFreeParking = nullptr, *bottomFreeParking = nullptr;
  engine::Material* parkingPatternMaterial = nullptr;
  float blendDuration = 0.5f;

  void Init(const Level* level, bool clear = false);
  void NewLevelTransition(const Level* level);
  engine::Routine BlendRoutine(float initial = 1.f, float final = 0.f);
  engine::Vector3 GetFinishPosition(const engine::Transform* roadTransform) const;
  // The exit barrier's place on the ground (the barrier stands in the scenery beyond the
  // lot's far edge); nothing when the environment has none.
  std::optional<engine::Vector3> BarrierPosition() const;
  void InitFieldFromRefference(const EnvironmentController* refference);
  void InitRoadsFromRefference(const EnvironmentController* refference);

  // The layout numbers for a W x H board (world positions unless named local).
  struct Layout {
    engine::Vector3 topEnvironment, rightEnvironment, bottomEnvironment;
    float leftBorderZ, topBorderX, rightBorderZ, bottomBorderX;  // local
    engine::Vector3 sideBorderScale, endBorderScale;
    engine::Vector3 topRoad, rightRoad, bottomRoad;
    engine::Vector3 bottomParking, middleParking, topParking;
    engine::Vector3 bottomParkingScale, middleParkingScale, topParkingScale;
    float topRoadEndZ, bottomRoadEndZ, rightRoadEndZ;  // local
    engine::Vector4 tiling;
  };
  // `transition` uses the transition's middle-strip margin (0.05 instead of 0.04).
  static Layout ComputeLayout(int w, int h, bool transition);

 private:
  void SetBlend(float value);
  void RefreshEndPos();
};
