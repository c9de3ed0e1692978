/*
 * Answers class and object calls from maps of name to function. Registration methods return the
 * table itself so that calls can be chained, and a repeated name replaces the earlier function.
 * Lookup goes by name alone: a method's function receives the arguments as given and must check
 * their number and types itself.
 */
#include "engine/android/java_tables.h"

namespace engine {
namespace {

// The answer of the named entry, or "no such member" when the table has none.
template <class Map, class... A>
std::optional<JavaValue> Answer(const Map& table, const std::string& name, A&&... args) {
  auto it = table.find(name);
  // Absent differs from a function that answers null: this becomes a logged error in the bridge,
  // while JavaValue{} passes quietly.
  if (it == table.end()) return std::nullopt;
  return it->second(std::forward<A>(args)...);
}

}  // namespace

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
  return Answer(methods_, method, args);
}
std::optional<JavaValue> JavaClassTable::GetStatic(const std::string& field) { return Answer(fields_, field); }
// No constructor function means nullptr, which java_detail::Construct logs as a failed
// construction.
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
  return Answer(methods_, method, args);
}
std::optional<JavaValue> JavaObjectTable::GetField(const std::string& field) { return Answer(fields_, field); }

}  // namespace engine
