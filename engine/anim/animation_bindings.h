#pragma once
// Animatable properties beyond the transform's own (UI alpha, colours...). Modules above
// the animator register them by name, e.g. "CanvasGroup.alpha", so that clips can drive
// them without this module knowing their types.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"

namespace engine {

struct PropertyBinding {
  // The animated object on the bound game object (usually a component); nullptr if absent.
  std::function<Object*(GameObject&)> find;
  std::function<float(Object&)> get;
  std::function<void(Object&, float)> set;
};

class AnimationBindings {
 public:
  // Registering a name again replaces the earlier binding.
  static void Register(const std::string& property, PropertyBinding binding);

  // A float property of the first component of type T on the bound object.
  template <class T>
  static void Register(const std::string& property, std::function<float(T&)> get, std::function<void(T&, float)> set) {
    Register(property, PropertyBinding{
                           [](GameObject& go) -> Object* { return go.GetComponent<T>(); },
                           [get](Object& o) { return get(static_cast<T&>(o)); },
                           [set](Object& o, float v) { set(static_cast<T&>(o), v); },
                       });
  }

  // nullptr when nothing of that name is registered. Pointers stay valid for the run.
  static const PropertyBinding* Find(std::string_view property);
};

}  // namespace engine
