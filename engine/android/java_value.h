#pragma once
// Values crossing the Java bridge, and AndroidJavaObject, a handle to a Java-side object.
//
// A value is one of: null (std::monostate), bool, int, 64-bit int (Java long), float,
// string, an object, or an array of 64-bit ints (Java long[]). Calls convert C++ arguments
// to values (ToJavaValue) and the answer back to the asked type (FromJavaValue); an answer
// of another type is logged and read as that type's default.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class JavaObjectImpl;

class AndroidJavaObject {
 public:
  AndroidJavaObject() = default;  // Java null
  // Constructs an object of a registered class; a null object (logged) when that fails.
  template <class... A>
  explicit AndroidJavaObject(const std::string& className, A&&... args);
  // Wraps an instance made by an implementation (classes answering with objects do this).
  static AndroidJavaObject Wrap(std::shared_ptr<JavaObjectImpl> instance);

  template <class R = void, class... A>
  R Call(const std::string& method, A&&... args) const;
  template <class R>
  R Get(const std::string& field) const;

  bool IsNull() const { return !impl_; }
  explicit operator bool() const { return impl_ != nullptr; }
  // The class name the instance reports; empty for null.
  const std::string& className() const;
  const std::shared_ptr<JavaObjectImpl>& Instance() const { return impl_; }
  // Same Java object (reference equality, as in Java's ==).
  bool operator==(const AndroidJavaObject& o) const { return impl_ == o.impl_; }

 private:
  std::shared_ptr<JavaObjectImpl> impl_;
};

using JavaValue = std::variant<std::monostate, bool, int, std::int64_t, float, std::string, AndroidJavaObject,
                               std::vector<std::int64_t>>;
using JavaArgs = std::span<const JavaValue>;

// An object's implementation: answers instance calls and field reads. `std::nullopt`
// means "no such method/field" (logged by the caller); a void method answers JavaValue{}.
class JavaObjectImpl {
 public:
  virtual ~JavaObjectImpl() = default;
  virtual const std::string& ClassName() const = 0;
  virtual std::optional<JavaValue> Call(const std::string& method, JavaArgs args) = 0;
  virtual std::optional<JavaValue> GetField(const std::string& field) {
    (void)field;
    return std::nullopt;
  }
};

// The Java-ish name of what a value holds: "null", "boolean", "int", "long", "float",
// "String", "Object", "long[]".
const char* JavaTypeName(const JavaValue& v);

template <class T>
JavaValue ToJavaValue(T&& value) {
  using D = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<D, JavaValue> || std::is_same_v<D, bool> || std::is_same_v<D, int> ||
                std::is_same_v<D, float> || std::is_same_v<D, std::string> || std::is_same_v<D, AndroidJavaObject> ||
                std::is_same_v<D, std::vector<std::int64_t>>) {
    return JavaValue(std::forward<T>(value));
  } else if constexpr (std::is_same_v<D, long> || std::is_same_v<D, long long>) {
    return JavaValue(static_cast<std::int64_t>(value));
  } else if constexpr (std::is_same_v<D, double>) {
    return JavaValue(static_cast<float>(value));
  } else if constexpr (std::is_convertible_v<T, std::string_view>) {
    return JavaValue(std::string(std::string_view(value)));
  } else {
    static_assert(sizeof(D) == 0, "the Java bridge passes bool, int, int64, float, string, objects and int64 arrays");
  }
}

namespace java_detail {
void LogTypeMismatch(std::string_view owner, std::string_view member, const JavaValue& got, const char* wanted);
template <class R> constexpr const char* WantedName() {
  if constexpr (std::is_same_v<R, bool>) return "boolean";
  else if constexpr (std::is_same_v<R, int>) return "int";
  else if constexpr (std::is_same_v<R, std::int64_t>) return "long";
  else if constexpr (std::is_same_v<R, float>) return "float";
  else if constexpr (std::is_same_v<R, std::string>) return "String";
  else if constexpr (std::is_same_v<R, AndroidJavaObject>) return "Object";
  else return "long[]";
}
// Both answer JavaValue{} after logging the failure.
JavaValue CallObject(const AndroidJavaObject& obj, const std::string& method, JavaArgs args);
JavaValue GetObjectField(const AndroidJavaObject& obj, const std::string& field);
std::shared_ptr<JavaObjectImpl> Construct(const std::string& className, JavaArgs args);
}  // namespace java_detail

// Reads an answer as R. Null reads as R's default without a message; another type is
// logged (naming owner.member, e.g. the class and method) and also reads as the default.
template <class R>
R FromJavaValue(JavaValue&& v, std::string_view owner, std::string_view member) {
  if constexpr (std::is_void_v<R>) {
    (void)v, (void)owner, (void)member;
  } else if constexpr (std::is_same_v<R, JavaValue>) {
    return std::move(v);
  } else {
    if (auto* p = std::get_if<R>(&v)) return std::move(*p);
    if (!std::holds_alternative<std::monostate>(v))
      java_detail::LogTypeMismatch(owner, member, v, java_detail::WantedName<R>());
    return R{};
  }
}

// Argument access for implementations: nullptr when the argument is missing or of another type.
template <class T>
const T* JavaArg(JavaArgs args, size_t index) {
  return index < args.size() ? std::get_if<T>(&args[index]) : nullptr;
}

// ---- templates ----

template <class... A>
AndroidJavaObject::AndroidJavaObject(const std::string& className, A&&... args) {
  std::array<JavaValue, sizeof...(A)> argv{ToJavaValue(std::forward<A>(args))...};
  impl_ = java_detail::Construct(className, JavaArgs(argv.data(), argv.size()));
}

template <class R, class... A>
R AndroidJavaObject::Call(const std::string& method, A&&... args) const {
  std::array<JavaValue, sizeof...(A)> argv{ToJavaValue(std::forward<A>(args))...};
  JavaValue out = java_detail::CallObject(*this, method, JavaArgs(argv.data(), argv.size()));
  return FromJavaValue<R>(std::move(out), className(), method);
}

template <class R>
R AndroidJavaObject::Get(const std::string& field) const {
  return FromJavaValue<R>(java_detail::GetObjectField(*this, field), className(), field);
}

}  // namespace engine
