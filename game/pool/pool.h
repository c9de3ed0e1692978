#pragma once
// Pools of reusable objects built from one template. Copies are made inactive; handing one
// out activates it; returning deactivates it where it stands.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"

enum class PoolType { Single = 0, Multi = 1 };

struct PoolSettings {
  std::string name;
  PoolType type = PoolType::Single;
  const engine::Prefab* objectTemplate = nullptr;
  int size = 5;
  bool autoSizeIncrement = true;
  engine::Transform* objectsContainer = nullptr;  // nullptr: copies stand at the scene root
};

class Pool {
 public:
  explicit Pool(PoolSettings settings);
  ~Pool();

  const std::string& name() const { return settings_.name; }
  const PoolSettings& settings() const { return settings_; }

  // Creates `size` inactive copies of the template.
  void Initialize();
  // The first copy, in creation order, that is not active itself; grows by one copy
  // (named with " e" appended) when all are in use and the pool may grow.
  engine::GameObject* GetPooledObject(bool activateObject = true);
  // Grows to at least `count` copies now (inactive), so that taking up to that many later
  // creates none: for a need known when a level loads.
  void Reserve(int count);
  // Deactivates every copy; with resetParent they also go back under the container.
  void ReturnToPoolEverything(bool resetParent = false);
  // Destroys every copy.
  void Clear();

  int Count() const { return static_cast<int>(objects_.size()); }
  engine::GameObject* At(int index) const { return objects_[static_cast<size_t>(index)].Get(); }

 private:
  engine::GameObject* MakeCopy(bool grown);
  PoolSettings settings_;
  std::vector<engine::Ref<engine::GameObject>> objects_;
};

// Pools by unique name.
class PoolManager {
 public:
  // Creates, registers and initialises a pool; a name already taken logs an error and
  // registers nothing (nullptr).
  static Pool* AddPool(const PoolSettings& settings);
  static Pool* GetPoolByName(const std::string& name);
  // Destroys the pool's copies and frees its name.
  static void DestroyPool(Pool* pool);
  static void DestroyAll();
};
