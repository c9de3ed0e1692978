#pragma once
// The Java bridge stand-in: the registry of class implementations and the queue of
// messages from the native side to scene objects.
//
// Built in: "java.util.HashMap" (JavaHashMap) and the player class kPlayerClass
// ("com.unpark.player.Player") whose static field "currentActivity" is the current activity;
// the built-in activity answers getSystemService("vibrator") with a vibrator that does
// nothing on the desktop. The desktop SDK emulator and tests register their own classes
// (replacing any of the same name) and may replace the activity.
#include <memory>
#include <string>

#include "engine/android/java_value.h"

namespace engine {

// A class's implementation: static methods, static fields and construction.
// `std::nullopt` means "no such member"; a void method answers JavaValue{}.
class JavaClassImpl {
 public:
  virtual ~JavaClassImpl() = default;
  virtual std::optional<JavaValue> CallStatic(const std::string& method, JavaArgs args) = 0;
  virtual std::optional<JavaValue> GetStatic(const std::string& field) {
    (void)field;
    return std::nullopt;
  }
  // A new instance; nullptr when the class cannot be constructed (with these arguments).
  virtual std::shared_ptr<JavaObjectImpl> New(JavaArgs args) {
    (void)args;
    return nullptr;
  }
};

class AndroidBridge {
 public:
  static constexpr const char* kPlayerClass = "com.unpark.player.Player";

  // Main thread only. Registering also installs the bridge on the frame loop.
  static void RegisterClass(const std::string& name, std::shared_ptr<JavaClassImpl> impl);
  static void UnregisterClass(const std::string& name);
  static std::shared_ptr<JavaClassImpl> FindClass(const std::string& name);
  // Back to the built-in classes and activity only (tests).
  static void ResetClasses();

  static AndroidJavaObject CurrentActivity();
  static void SetCurrentActivity(AndroidJavaObject activity);

  // Any thread: queues a message for the scene object of that name. Queued messages are
  // delivered on the main thread at the start of the next frame through
  // GameObject::Find(objectName)->SendMessage(method, argument); a missing object or an
  // unanswered message logs a warning.
  static void SendMessageToObject(const std::string& objectName, const std::string& method,
                                  const std::string& argument = "");
  static size_t PendingMessages();

  // Hooks delivery into the frame loop (start-up, main thread; idempotent). Messages sent
  // before it wait for it. Engine::Reset drops undelivered messages.
  static void Install();
  // Delivers the messages queued so far; the frame loop calls it.
  static void DeliverMessages();
};

}  // namespace engine
