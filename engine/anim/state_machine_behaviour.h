#pragma once
// Scripts attached to animator states by name: they hear when a state is entered and
// left. Each animator gets its own instances, created when its controller is bound.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Animator;

struct AnimatorStateInfo {
  std::string_view name;  // the controller's own string: valid while the controller lives
  int nameHash = 0;
  float length = 0;          // seconds of one pass at the state's speed
  float normalizedTime = 0;  // passes played, 1 = the end of the first
  float speed = 1;
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {
    (void)animator, (void)state, (void)layerIndex;
  }
  virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {
    (void)animator, (void)state, (void)layerIndex;
  }

  using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
  // States name their behaviours; the name maps to a factory registered here.
  static void Register(const std::string& name, Factory factory);
  template <class T>
  static void Register(const std::string& name) {
    Register(name, [] { return std::make_unique<T>(); });
  }
  // nullptr when the name is not registered.
  static std::unique_ptr<StateMachineBehaviour> Create(std::string_view name);
};

}  // namespace engine
