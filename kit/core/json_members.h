#pragma once
// Helpers for the to_json / from_json pairs of saved objects. Saved objects are written
// with every public field and property in declaration order; reading fills the fields and
// every property that has a setter of any access (a property with a private setter reads
// back), and skips properties without a setter (written, never read). Members missing from
// the text keep the object's own values; a member of the wrong JSON type throws.
#include <nlohmann/json.hpp>
#include <string_view>

using SaveJson = nlohmann::ordered_json;

// Throws std::invalid_argument unless `j` is an object (an object type is read from nothing else).
void RequireJsonObject(const SaveJson& j, std::string_view typeName);

template <class T>
void WriteMember(SaveJson& j, const char* name, const T& value) {
  j[name] = value;
}

template <class T>
void ReadMember(const SaveJson& j, const char* name, T& out) {
  if (auto it = j.find(name); it != j.end()) out = it->template get<T>();
}

// A property with a setter: the value read goes through `set`.
template <class T, class Set>
void ReadProperty(const SaveJson& j, const char* name, Set&& set) {
  if (auto it = j.find(name); it != j.end()) set(it->template get<T>());
}
