#pragma once
// A Java class by name, for its static methods and fields. The class is looked up in the
// bridge's registry at each call, so a class registered after this handle was made is found.
// An unknown class or member logs an error naming it and answers the type's default.
//
//   AndroidJavaClass sdk("com.talvine.MainActivity");
//   bool ready = sdk.CallStatic<bool>("IsRewardVideoReady");
//   sdk.CallStatic("ShowRewardVideo", sceneId);
#include <string>

#include "engine/android/java_value.h"

namespace engine {

class AndroidJavaClass {
 public:
  explicit AndroidJavaClass(std::string className);

  template <class R = void, class... A>
  R CallStatic(const std::string& method, A&&... args) const {
    std::array<JavaValue, sizeof...(A)> argv{ToJavaValue(std::forward<A>(args))...};
    return FromJavaValue<R>(Invoke(method, JavaArgs(argv.data(), argv.size())), className_, method);
  }
  // The same with the arguments already made as values (a caller keeping them from call to
  // call): nothing is copied on the way.
  JavaValue CallStaticWith(const std::string& method, JavaArgs args) const { return Invoke(method, args); }
  template <class R>
  R GetStatic(const std::string& field) const {
    return FromJavaValue<R>(ReadField(field), className_, field);
  }

  const std::string& className() const { return className_; }
  // Whether an implementation is registered for the class right now.
  bool IsKnown() const;

 private:
  JavaValue Invoke(const std::string& method, JavaArgs args) const;
  JavaValue ReadField(const std::string& field) const;
  std::string className_;
};

}  // namespace engine
