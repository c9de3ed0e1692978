#pragma once
// Readable names of C++ types, for messages and for objects named after their type.
#include <string>
#include <typeinfo>

// The demangled name, namespaces and template arguments included ("Callback<int>").
std::string TypeNameOf(const std::type_info& type);
// The name without its namespaces ("AppConfig" for "kit::AppConfig").
std::string SimpleTypeNameOf(const std::type_info& type);

template <class T>
const std::string& TypeName() {
  static const std::string name = TypeNameOf(typeid(T));
  return name;
}
template <class T>
const std::string& SimpleTypeName() {
  static const std::string name = SimpleTypeNameOf(typeid(T));
  return name;
}
