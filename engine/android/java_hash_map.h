#pragma once
// The built-in "java.util.HashMap": put, get, size, containsKey, remove, clear, isEmpty.
// Keys compare as Java's equals would for these value types (objects by reference).
// Entries keep insertion order, so a stand-in reading the map (analytics parameters)
// sees them as they were put.
#include <cstddef>
#include <string>
#include <string_view>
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
  // Makes the map hold exactly these text entries (any range of pairs of text; the keys
  // differ), in their order. The entries' storage is reused, so a map refilled for every
  // call of one shape allocates nothing once its texts have fitted.
  template <class Range>
  void AssignTexts(const Range& texts) {
    std::size_t n = 0;
    for (const auto& [key, value] : texts) {
      if (n == entries_.size()) entries_.emplace_back();
      SetText(entries_[n].first, key);
      SetText(entries_[n].second, value);
      ++n;
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(n), entries_.end());
  }

  // The map behind an object, or nullptr when the object is not a HashMap.
  static const JavaHashMap* Of(const AndroidJavaObject& obj);

 private:
  // `slot` holds `text`, in the string it holds already when it is one.
  static void SetText(JavaValue& slot, std::string_view text);
  std::vector<std::pair<JavaValue, JavaValue>> entries_;
};

}  // namespace engine
