#pragma once
// The live instances of one component class, in the order they were made, kept by the
// class itself: it adds itself when constructed and drops itself when destroyed. Finding
// the one that is showing then walks that class's few instances, not every loaded object
// and every component on each.
//
//   class Prompt : public engine::MonoBehaviour {
//    public:
//     Prompt() { engine::InstanceList<Prompt>::Add(this); }
//     ~Prompt() override { engine::InstanceList<Prompt>::Remove(this); }
//   };
#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

template <class T>
class InstanceList {
 public:
  static void Add(T* instance) { Items().push_back(instance); }
  static void Remove(T* instance) { std::erase(Items(), instance); }
  static const std::vector<T*>& All() { return Items(); }

  // The first whose object is active in the hierarchy and not being destroyed: what a
  // look over the loaded objects for an active one finds.
  static T* FirstActive() {
    for (T* t : Items()) {
      const GameObject* go = t->gameObject();
      if (go && go->activeInHierarchy() && !go->IsDestroyed()) return t;
    }
    return nullptr;
  }

 private:
  // Never destroyed: instances held by other statics are deleted during exit in no useful
  // order, and each of them still drops itself here.
  static std::vector<T*>& Items() {
    static auto* items = new std::vector<T*>();
    return *items;
  }
};

}  // namespace engine
