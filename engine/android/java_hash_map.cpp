/*
 * Implements the map as a vector of pairs searched from the front by key, with Java method names
 * dispatched by string and argument count. Lookups take linear time, and put searches before it
 * appends so that a key stays unique.
 */
#include "engine/android/java_hash_map.h"

#include <algorithm>

namespace engine {

const std::string& JavaHashMap::ClassName() const {
  static const std::string name = kClassName;
  return name;
}

void JavaHashMap::SetText(JavaValue& slot, std::string_view text) {
  // Reuses the string's buffer; emplacing would destroy it and allocate again.
  if (auto* s = std::get_if<std::string>(&slot)) {
    s->assign(text);
    return;
  }
  // Room past the short-string size, so texts of a few words fit the next time too.
  constexpr std::size_t kTextRoom = 64;
  std::string& made = slot.emplace<std::string>();
  made.reserve(std::max(kTextRoom, text.size()));
  made.assign(text);
}

const JavaHashMap* JavaHashMap::Of(const AndroidJavaObject& obj) {
  return dynamic_cast<const JavaHashMap*>(obj.Instance().get());
}

std::optional<JavaValue> JavaHashMap::Call(const std::string& method, JavaArgs args) {
  auto find = [this](const JavaValue& key) {
    // Variant equality compares the held type first, so an int 1 and a long 1 are different keys.
    return std::find_if(entries_.begin(), entries_.end(), [&key](const auto& e) { return e.first == key; });
  };
  if (method == "put" && args.size() == 2) {
    auto it = find(args[0]);
    if (it == entries_.end()) {
      entries_.emplace_back(args[0], args[1]);
      return JavaValue{};
    }
    return std::exchange(it->second, args[1]);  // Java answers the previous value
  }
  if (method == "get" && args.size() == 1) {
    auto it = find(args[0]);
    return it == entries_.end() ? JavaValue{} : it->second;
  }
  if (method == "containsKey" && args.size() == 1) return JavaValue(find(args[0]) != entries_.end());
  if (method == "remove" && args.size() == 1) {
    auto it = find(args[0]);
    if (it == entries_.end()) return JavaValue{};
    // Moved out before erase destroys the slot; erase shifts later entries down, keeping their
    // order.
    JavaValue old = std::move(it->second);
    entries_.erase(it);
    return old;
  }
  if (method == "size" && args.empty()) return JavaValue(static_cast<int>(entries_.size()));
  if (method == "isEmpty" && args.empty()) return JavaValue(entries_.empty());
  if (method == "clear" && args.empty()) {
    entries_.clear();
    return JavaValue{};
  }
  // A known name with the wrong argument count ends here too, so put with one argument reads as no
  // such method.
  return std::nullopt;
}

}  // namespace engine
