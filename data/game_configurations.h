#pragma once
// Tuning shared by the board: the wobble a hit object plays, stage by stage.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/resources.h"

// One wobble stage: tilt the hit object's collidable part by `offset` degrees toward
// the hit over `duration` seconds with ease `easeFunction`; stages run in array order.
struct CollisionData {
  static constexpr int kEaseTypes = 31;  // ease kinds are numbered 0..30

  int easeFunction = 0;
  float duration = 0.f;
  float offset = 0.f;

  int EaseFunction() const { return easeFunction; }
  float Duration() const { return duration; }
  float Offset() const { return offset; }
};

class GameConfigurations : public engine::ScriptableObject {
 public:
  // Car speed and acceleration are tuned on each car template; these two are kept only
  // because authored assets carry them.
  float maxSpeed = 0.f;
  float acceleration = 0.f;
  std::vector<::CollisionData> collisionData;

  float MaxSpeed() const { return maxSpeed; }
  float Acceleration() const { return acceleration; }
  const std::vector<::CollisionData>& CollisionData() const { return collisionData; }

  static std::unique_ptr<GameConfigurations> FromJson(const nlohmann::json& j, const std::string& file);
};
