#pragma once
// Conversions for the native bridge.
#include <string>

#include "engine/android/java_value.h"

class AndroidUtils {
 public:
  // A "java.util.HashMap" holding the entries in the map's own order (any range of
  // string pairs); the Java null object when there is no map.
  template <class Map>
  static engine::AndroidJavaObject ToAndroidMap(const Map* dictionary) {
    if (!dictionary) return {};
    engine::AndroidJavaObject map("java.util.HashMap");
    for (const auto& [key, value] : *dictionary) map.Call("put", std::string(key), std::string(value));
    return map;
  }
};
