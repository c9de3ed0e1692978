#include "engine/android/java_tables.h"

namespace engine {

JavaClassTable& JavaClassTable::Static(const std::string& name, JavaMethod fn) {
  methods_[name] = std::move(fn);
  return *this;
}
JavaClassTable& JavaClassTable::Field(const std::string& name, JavaField read) {
  fields_[name] = std::move(read);
  return *this;
}
JavaClassTable& JavaClassTable::Constructor(std::function<std::shared_ptr<JavaObjectImpl>(JavaArgs)> make) {
  make_ = std::move(make);
  return *this;
}

std::optional<JavaValue> JavaClassTable::CallStatic(const std::string& method, JavaArgs args) {
  auto it = methods_.find(method);
  if (it == methods_.end()) return std::nullopt;
  return it->second(args);
}
std::optional<JavaValue> JavaClassTable::GetStatic(const std::string& field) {
  auto it = fields_.find(field);
  if (it == fields_.end()) return std::nullopt;
  return it->second();
}
std::shared_ptr<JavaObjectImpl> JavaClassTable::New(JavaArgs args) { return make_ ? make_(args) : nullptr; }

JavaObjectTable& JavaObjectTable::Method(const std::string& name, JavaMethod fn) {
  methods_[name] = std::move(fn);
  return *this;
}
JavaObjectTable& JavaObjectTable::Field(const std::string& name, JavaField read) {
  fields_[name] = std::move(read);
  return *this;
}
std::optional<JavaValue> JavaObjectTable::Call(const std::string& method, JavaArgs args) {
  auto it = methods_.find(method);
  if (it == methods_.end()) return std::nullopt;
  return it->second(args);
}
std::optional<JavaValue> JavaObjectTable::GetField(const std::string& field) {
  auto it = fields_.find(field);
  if (it == fields_.end()) return std::nullopt;
  return it->second();
}

}  // namespace engine
