#pragma once
// Helpers for the to_json / from_json pairs of saved objects. Saved objects are written
// with every public field and property in declaration order; reading fills the fields and
// every property that has a setter of any access (a property with a private setter reads
// back), and skips properties without a setter (written, never read). Members missing from
// the text keep the object's own values; a member of the wrong JSON type throws; a number
// the member's type cannot hold keeps the object's own value and is warned about.
#include <nlohmann/json.hpp>
#include <string_view>
#include <type_traits>

#include "engine/core/json_number.h"

#include "kit/core/save_json.h"

// Throws std::invalid_argument unless `j` is an object (an object type is read from nothing else).
void RequireJsonObject(const SaveJson& j, std::string_view typeName);

template <class T>
void WriteMember(SaveJson& j, const char* name, const T& value) {
  j[name] = value;
}

template <class T>
void ReadMember(const SaveJson& j, const char* name, T& out) {
  auto it = j.find(name);
  if (it == j.end()) return;
  if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
    if (it->is_number()) {
      engine::ReadFittingNumber(*it, name, out);
      return;
    }
  }
  out = it->template get<T>();
}

// A property with a setter: the value read goes through `set`.
template <class T, class Set>
void ReadProperty(const SaveJson& j, const char* name, Set&& set) {
  if (j.find(name) == j.end()) return;
  T value{};
  bool fits = true;
  if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
    if (j.at(name).is_number()) fits = engine::ReadFittingNumber(j.at(name), name, value);
    else value = j.at(name).template get<T>();
  } else {
    value = j.at(name).template get<T>();
  }
  if (fits) set(value);
}
