#pragma once
// A clip: float curves on properties of the animator's object or its descendants (by a
// '/'-separated path relative to it, "" for the object itself), and timed events that
// call a message on the animator's object.
#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"

namespace engine {

struct ClipCurve {
  std::string path;      // "" = the animator's own object
  std::string property;  // "localPosition.x", "localEulerAngles.z", "localScale.y", or a registered binding
  AnimationCurve curve;
  int propertyIndex = -1;  // into the controller's property table, set when it is compiled
};

struct AnimationEvent {
  float time = 0;
  std::string functionName;
  std::string stringParameter;
};

struct AnimationClip {
  std::string name;
  float length = 0;  // at least the last key's and the last event's time
  std::vector<ClipCurve> curves;
  std::vector<AnimationEvent> events;  // sorted by time when compiled

  ClipCurve& AddCurve(std::string path, std::string property, AnimationCurve curve);
  void AddEvent(float time, std::string functionName, std::string stringParameter = "");
};

}  // namespace engine
