/*
 * Keeps one process-wide table from names to factories; registering a name again replaces its
 * factory.
 */
#include "engine/anim/state_machine_behaviour.h"

#include <map>

namespace engine {
namespace {
// Built on first use, so a static initializer in another source file can register before this one
// has run.
std::map<std::string, StateMachineBehaviour::Factory, std::less<>>& Factories() {
  static std::map<std::string, StateMachineBehaviour::Factory, std::less<>> f;
  return f;
}
}  // namespace

void StateMachineBehaviour::Register(const std::string& name, Factory factory) { Factories()[name] = std::move(factory); }

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(std::string_view name) {
  auto& f = Factories();
  auto it = f.find(name);
  return it == f.end() || !it->second ? nullptr : it->second();
}

}  // namespace engine
