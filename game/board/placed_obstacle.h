#pragma once
// What obstacles and the pedestrian share: an obstacle record placed on the board by the
// placement rule, its pose, and the wobble flag.
#include "data/level.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

class PlacedObstacle : public engine::MonoBehaviour {
 public:
  engine::Vector3 offset{0, 0, 0};  // half the rotated footprint vector

  bool IsTilting() const { return isTilting_; }
  const ObstacleData& Data() const { return data_; }
  engine::Vector3 Position() const;
  void SetPosition(const engine::Vector3& p);
  engine::Vector3 EulerAngles() const;
  void SetEulerAngles(const engine::Vector3& e);
  engine::Quaternion Rotation() const;

 protected:
  // Stores the record and puts the object on its cells, facing its heading.
  void Place(const ObstacleData& record);

  ObstacleData data_{};
  bool isTilting_ = false;
};
