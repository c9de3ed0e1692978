#pragma once
// The built-in "java.util.HashMap": put, get, size, containsKey, remove, clear, isEmpty.
// Keys compare as Java's equals would for these value types (objects by reference).
// Entries keep insertion order, so a stand-in reading the map (analytics parameters)
// sees them as they were put.
#include <string>
#include <utility>
#include <vector>

#include "engine/android/java_value.h"

namespace engine {

class JavaHashMap : public JavaObjectImpl {
 public:
  static constexpr const char* kClassName = "java.util.HashMap";

  const std::string& ClassName() const override;
  std::optional<JavaValue> Call(const std::string& method, JavaArgs args) override;

  const std::vector<std::pair<JavaValue, JavaValue>>& entries() const { return entries_; }
  // The map behind an object, or nullptr when the object is not a HashMap.
  static const JavaHashMap* Of(const AndroidJavaObject& obj);

 private:
  std::vector<std::pair<JavaValue, JavaValue>> entries_;
};

}  // namespace engine
