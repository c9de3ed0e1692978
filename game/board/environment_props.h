#pragma once
// Tappable scenery placed in the environment: an arrow sign, a building sign and a traffic
// light. Each reacts to taps through its animator and has an idle life of its own.
#include "engine/core/component.h"
#include "game/board/ui_touch_handler.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

class ArrowSign : public engine::MonoBehaviour, public EnvironmentProp {
 public:
  static constexpr const char* kTopTriggers[4] = {"Top Arrow First Trigger", "Top Arrow Second Trigger",
                                                  "Top Arrow Third Trigger", "Top Arrow Fourth Trigger"};
  int arrowState = 0;
  double lastTime = 0, lastTimeBottomArrows = 0;
  void Awake() override;
  void Update() override;
  void Tap() override;

 private:
  engine::Animator* animator_ = nullptr;
};

class BuildingSign : public engine::MonoBehaviour, public EnvironmentProp {
 public:
  bool hasFallen = false;
  void Awake() override;
  void Tap() override;

 private:
  engine::Animator* animator_ = nullptr;
};

class TrafficLight : public engine::MonoBehaviour, public EnvironmentProp {
 public:
  // Coloured and grey version of the top, middle and bottom lights.
  engine::GameObject* lights[3] = {nullptr, nullptr, nullptr};
  engine::GameObject* greyLights[3] = {nullptr, nullptr, nullptr};
  double lastTimeLightFlicked = 0, lastTimeSlightRotation = 0, lastTimeTap = 0;
  void Awake() override;
  void Update() override;
  void Tap() override;

 private:
  void Flicker(int light);
  engine::Animator* animator_ = nullptr;
};
