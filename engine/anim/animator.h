#pragma once
// Plays an AnimatorController on this object and its descendants. Evaluated once per
// frame after Update (scaled or unscaled time, times `speed`), or by hand with Update(dt).
// Enabling it (or activating its object) starts over: parameters at their defaults, the
// animated properties back at the values they had when first bound, the default state.
// Animation events call GameObject::SendMessage(function, argument) on this object.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct PropertyBinding;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Behaviour {
 public:
  Animator() = default;
  ~Animator() override;

  // Binds the controller (shared by many animators; it must outlive them or be a cached
  // resource: an unloaded controller simply stops the animator).
  void SetController(AnimatorController* controller);
  // Loads "<path>" through Resources (e.g. "Animators/Page"); logs and answers false if missing.
  bool SetController(const std::string& resourcePath);
  AnimatorController* controller() const { return controller_.Get(); }

  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  float speed = 1.f;

  static int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

  // Parameters; an unknown name logs a warning and does nothing.
  void SetTrigger(std::string_view name) { SetParam(StringToHash(name), 1.f, name); }
  void SetTrigger(int nameHash);
  void ResetTrigger(std::string_view name) { SetParam(StringToHash(name), 0.f, name); }
  void ResetTrigger(int nameHash);
  void SetBool(std::string_view name, bool value) { SetParam(StringToHash(name), value ? 1.f : 0.f, name); }
  bool GetBool(std::string_view name) const { return GetParam(StringToHash(name)) != 0.f; }
  void SetFloat(std::string_view name, float value) { SetParam(StringToHash(name), value, name); }
  float GetFloat(std::string_view name) const { return GetParam(StringToHash(name)); }
  bool IsTriggerSet(std::string_view name) const { return GetParam(StringToHash(name)) != 0.f; }

  // Jumps to a state at once (its pose is applied now); unknown names are logged.
  void Play(std::string_view stateName, float normalizedTime = 0);
  std::string_view GetCurrentStateName() const;
  bool IsInState(std::string_view stateName) const { return GetCurrentStateName() == stateName && !stateName.empty(); }
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex = 0) const;

  // Finds the animated objects again and takes their current values as the defaults.
  void Rebind();
  // Advances by `deltaTime` seconds (before `speed`); the frame hook calls this.
  void Update(float deltaTime);

  template <class T>
  T* GetBehaviour() const {
    for (const auto& list : behaviours_)
      for (const auto& b : list)
        if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }

  // Internal: the frame hook.
  static void TickAll();

 protected:
  void Internal_SetLive(bool live) override;

 private:
  struct PathSlot {
    Ref<Transform> transform;
    bool found = false;
    unsigned char posMask = 0, eulerMask = 0, scaleMask = 0;
    Vector3 pos{0}, euler{0}, scale{1};
    Vector3 lastEuler{0};
    Quaternion lastRotation{1, 0, 0, 0};
    bool hasLastEuler = false;
  };
  struct PropertySlot {
    const PropertyBinding* binding = nullptr;
    Ref<Object> target;
    float defaultValue = 0;
    bool bound = false;
  };

  bool Ready();
  void Bind(bool createBehaviours);
  void Restart();
  float GetParam(int nameHash) const;
  void SetParam(int nameHash, float value, std::string_view nameForLog);
  bool ConditionsHold(const AnimatorTransition& t) const;
  void ConsumeTriggers(const AnimatorTransition& t);
  int FindConditionTransition();
  int FindExitTransition(double prev, double next, double& crossTime);
  // Returns false when a callback disabled, destroyed or redirected this animator.
  bool ChangeState(int to, float normalizedTime);
  bool FireEvents(double from, double to, bool inclusiveFrom);
  void Evaluate(double time);
  void WriteValue(int property, float value);
  void Flush();
  AnimatorStateInfo InfoOf(int state, double time) const;
  // Static on purpose: it runs after callbacks that may have destroyed the animator, so it
  // must not be a member call on a possibly dead object.
  static bool StillCurrent(const Ref<Animator>& self, std::uint32_t serial);

  Ref<AnimatorController> controller_;
  std::uint32_t boundVersion_ = 0;
  bool bound_ = false;
  bool live_ = false;
  int current_ = -1;
  double time_ = 0;  // seconds into the current state, at the state's speed
  bool justEntered_ = false;
  // The last search for a transition on conditions found none, and neither the state nor
  // a parameter has changed since: the next search is skipped.
  bool noConditionMet_ = false;
  std::uint32_t serial_ = 0;  // bumped on every state change
  std::vector<float> params_;
  std::vector<PathSlot> paths_;
  std::vector<PropertySlot> props_;
  std::vector<unsigned char> marks_;
  std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;
  std::vector<unsigned char> eventWarned_;  // per state: one "no receiver" warning is enough
  int liveSlot_ = -1;
};

}  // namespace engine
