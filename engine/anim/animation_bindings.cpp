/*
 * Keeps one map from property names to accessors, filled by Register and searched by Find.
 */
#include "engine/anim/animation_bindings.h"

#include <map>

namespace engine {
namespace {
// The transparent std::less<> lets Find search by string_view without building a string.
std::map<std::string, PropertyBinding, std::less<>>& Table() {
  static std::map<std::string, PropertyBinding, std::less<>> table;
  return table;
}
}  // namespace

void AnimationBindings::Register(const std::string& property, PropertyBinding binding) {
  Table()[property] = std::move(binding);
}

const PropertyBinding* AnimationBindings::Find(std::string_view property) {
  auto& t = Table();
  auto it = t.find(property);
  return it == t.end() ? nullptr : &it->second;
}

}  // namespace engine
