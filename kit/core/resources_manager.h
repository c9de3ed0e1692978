#pragma once
// The kit's lookup of its configuration assets: first in this variant's resource folder
// ("OrvexAndroid/<type name>"), then under the bare type name.
#include <string>

#include "engine/core/resources.h"
#include "kit/core/type_name.h"

class ResourcesManager {
 public:
  static constexpr const char* PLATFORM_FOLDER = "OrvexAndroid/";

  // nullptr when neither resource exists (or the one found is invalid, which is logged).
  template <class T>
  static T* GetAsset() {
    const std::string& name = SimpleTypeName<T>();
    if (T* asset = engine::Resources::Load<T>(PLATFORM_FOLDER + name)) return asset;
    return engine::Resources::Load<T>(name);
  }
};
