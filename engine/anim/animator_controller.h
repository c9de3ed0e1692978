#pragma once
// An animator controller as data: parameters, states (a clip, its speed, a loop flag and
// state behaviours by registered name) and transitions, from one state or from any state,
// on conditions over the parameters and/or on the clip's exit time.
//
// Loaded from assets/Animators/<name>.json with Resources::Load<AnimatorController>, or
// built in code (AddParameter, AddState, AddTransition, then Compile). The JSON form:
//   { "parameters": [{"name": "Open", "type": "Trigger"}, {"name": "Speed", "type": "Float", "default": 1}],
//     "defaultState": "Idle",
//     "states": [{"name": "In", "speed": 1, "loop": false, "behaviours": ["PageState"],
//                 "clip": {"length": 0.3,
//                          "curves": [{"path": "", "property": "localScale", "interpolation": "smooth",
//                                      "keys": [[0, [0.8, 0.8, 1]], [0.3, [1, 1, 1]]]}],
//                          "events": [{"time": 0.3, "function": "OnShown", "argument": ""}]},
//                 "transitions": [{"to": "Shown", "exitTime": 1}]}],
//     "anyState": [{"to": "In", "trigger": "Open"}] }
// A curve's keys are [time, value] or [time, value, inTangent, outTangent] for a float
// property, [time, [x, y, z]] for "localPosition", "localEulerAngles" or "localScale".
// Conditions: "trigger": name, or "conditions": [{"parameter": p, "mode": "If" | "IfNot" |
// "Greater" | "Less", "threshold": t}].
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/resources.h"

namespace engine {

enum class AnimatorParameterType { Float, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less };

struct AnimatorParameter {
  std::string name;
  int nameHash = 0;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultValue = 0;
};

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
  int parameterIndex = -1;
};

struct AnimatorTransition {
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // normalized time of the source state
  bool canTransitionToSelf = false;  // any-state transitions only
  int toIndex = -1;

  AnimatorTransition& When(std::string parameter, AnimatorConditionMode mode = AnimatorConditionMode::If,
                           float threshold = 0);
  AnimatorTransition& AtExitTime(float normalizedTime = 1);
};

struct AnimatorState {
  std::string name;
  int nameHash = 0;
  std::optional<AnimationClip> clip;
  float speed = 1;
  bool loop = false;
  std::vector<std::string> behaviours;  // names registered with StateMachineBehaviour::Register
  std::vector<AnimatorTransition> transitions;
  std::vector<int> animatedProperties;  // set when compiled

  // Seconds of one pass of the clip at speed 1; a state without a clip counts as 1 s.
  float ClipLength() const;
  bool HasExitTimeTransition() const {
    for (const AnimatorTransition& t : transitions)
      if (t.hasExitTime) return true;
    return false;
  }
};

// A property some clip animates, shared by every animator using the controller.
struct AnimatedProperty {
  enum class Channel : std::uint8_t { Position, Euler, Scale, Custom };
  std::string path;
  Channel channel = Channel::Custom;
  int component = 0;     // x, y, z for the transform channels
  std::string custom;    // binding name for Channel::Custom
  int pathIndex = 0;     // into paths()
};

class AnimatorController : public ScriptableObject {
 public:
  static std::unique_ptr<AnimatorController> FromJson(const nlohmann::json& j, const std::string& file);

  // Building in code; Compile() afterwards (the animator compiles a changed controller too).
  int AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
  AnimatorState& AddState(std::string name, std::optional<AnimationClip> clip = std::nullopt, bool loop = false);
  AnimatorTransition& AddTransition(const std::string& from, std::string to);
  AnimatorTransition& AddAnyStateTransition(std::string to);
  // For editing a built state; marks the controller for compiling again.
  AnimatorState* GetState(std::string_view name);
  void SetDefaultState(std::string name) { defaultState_ = std::move(name); dirty_ = true; }

  // Resolves names to indices and builds the property table; logs "<file>: <field>: ..."
  // and answers false when something does not resolve.
  bool Compile(const std::string& file = "");
  bool compiled() const { return !dirty_ && ok_; }

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorTransition>& anyStateTransitions() const { return anyState_; }
  const std::vector<AnimatedProperty>& properties() const { return properties_; }
  const std::vector<std::string>& paths() const { return paths_; }
  int defaultStateIndex() const { return defaultIndex_; }
  int FindState(std::string_view name) const;
  int FindStateByHash(int hash) const;
  int FindParameter(int nameHash) const;
  // Bumped by every compile, so animators know to bind again.
  std::uint32_t version() const { return version_; }

 private:
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> anyState_;
  std::vector<AnimatedProperty> properties_;
  std::vector<std::string> paths_;
  std::vector<AnimatorTransition> orphans_;  // added from a state that does not exist
  std::vector<std::string> orphanSources_;
  std::string defaultState_;
  int defaultIndex_ = -1;
  bool dirty_ = true;
  bool ok_ = false;
  std::uint32_t version_ = 0;
};

// The hash animators use for state and parameter names (stable across runs).
int AnimatorStringToHash(std::string_view name);

}  // namespace engine
