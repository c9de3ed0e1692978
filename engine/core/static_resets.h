#pragma once
// Statics that go back to their start-up values between two runs in one process (tests,
// benchmarks, tools): a run after a reset plays as a fresh process does. A class with static
// state registers its reset in the source file that defines it, beside the statics:
//
//   UNPARK_STATIC_RESET(GameController, &GameController::Reset);
//
// so the registration is linked exactly when the class is, and no central list is kept.
#include <string_view>
#include <vector>

namespace engine {

class StaticResets {
 public:
  using ResetFn = void (*)();
  // Registers at static initialisation; `name` names the class in RegisteredNames().
  struct Registrar {
    Registrar(const char* name, ResetFn reset);
  };

  // Runs every registered reset, in the order of their names: static initialisation follows
  // the link order, which nothing should depend on.
  static void RunAll();
  // The names registered, in the order RunAll runs them.
  static std::vector<std::string_view> RegisteredNames();
};

}  // namespace engine

#define UNPARK_STATIC_RESET(Name, reset) \
  static const ::engine::StaticResets::Registrar unparkStaticReset_##Name { #Name, reset }
