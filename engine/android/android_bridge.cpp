/*
 * Routes Java-style calls made from C++ to registered implementations, and carries messages back
 * to scene objects. Both share one BridgeState, created on first use with the built-in classes. A
 * call finds its class or instance, asks it for an answer, and turns std::nullopt into a logged
 * error and a null value. Messages take a separate path: senders append to a locked queue, and a
 * frame hook added by Install empties it on the main thread. Only the queue is locked; the class
 * registry and the activity are not.
 */
#include "engine/android/android_bridge.h"

#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/android/android_java_class.h"
#include "engine/android/java_hash_map.h"
#include "engine/android/java_tables.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {
namespace {

struct Message {
  std::string object, method, argument;
};

struct BridgeState {
  // Shared ownership lets a call in progress keep its class while the entry is replaced or erased.
  std::unordered_map<std::string, std::shared_ptr<JavaClassImpl>> classes;
  AndroidJavaObject activity;
  bool installed = false;
  std::mutex queueLock;
  std::vector<Message> queue;       // guarded by queueLock
  std::vector<Message> delivering;  // main thread only; swapped with queue, capacity kept

  BridgeState() { AddBuiltIns(); }

  // Runs from the constructor, so nothing here may call Bridge() directly: the static it returns
  // is still being built. Wrap, unlike construction by class name, does not go through Bridge().
  void AddBuiltIns() {
    auto map = std::make_shared<JavaClassTable>();
    map->Constructor([](JavaArgs) { return std::make_shared<JavaHashMap>(); });
    classes[JavaHashMap::kClassName] = std::move(map);

    auto player = std::make_shared<JavaClassTable>();
    // Reads the activity when the field is asked for, so a later SetCurrentActivity shows through;
    // an eager read would re-enter Bridge() during its construction.
    player->Field("currentActivity", [] { return JavaValue(AndroidBridge::CurrentActivity()); });
    classes[AndroidBridge::kPlayerClass] = std::move(player);

    activity = AndroidJavaObject::Wrap(MakeActivity());
  }

  static std::shared_ptr<JavaObjectImpl> MakeActivity() {
    // On the desktop there is no motor: the vibrator takes the calls and does nothing.
    auto vibrator = std::make_shared<JavaObjectTable>("android.os.Vibrator");
    vibrator->Method("vibrate", [](JavaArgs) { return JavaValue{}; })
        .Method("cancel", [](JavaArgs) { return JavaValue{}; })
        .Method("hasVibrator", [](JavaArgs) { return JavaValue(false); });
    auto activity = std::make_shared<JavaObjectTable>("android.app.Activity");
    AndroidJavaObject vib = AndroidJavaObject::Wrap(vibrator);
    // `vib` is captured by value, so the lambda keeps the vibrator alive and each lookup hands out
    // the same object, equal under operator==.
    activity->Method("getSystemService", [vib](JavaArgs args) -> JavaValue {
      // Null when the argument is missing or not a string; the warning then prints an empty name.
      const std::string* name = JavaArg<std::string>(args, 0);
      if (name && *name == "vibrator") return vib;
      Debug::LogWarning(Str("android.app.Activity.getSystemService: no service '", name ? *name : "", "'"));
      return JavaValue{};
    });
    return activity;
  }
};

BridgeState& Bridge() {
  static BridgeState s;
  return s;
}

const std::string& EmptyName() {
  static const std::string empty;
  return empty;
}

}  // namespace

// ---- values ----

const char* JavaTypeName(const JavaValue& v) {
  // Indexed by the variant's alternative, so the order must match JavaValue's declaration: an
  // int64 is alternative 3 and gives "long". A new alternative needs its name here, or the read
  // runs past the array.
  static const char* const names[] = {"null", "boolean", "int", "long", "float", "String", "Object", "long[]"};
  return names[v.index()];
}

namespace java_detail {

void LogTypeMismatch(std::string_view owner, std::string_view member, const JavaValue& got, const char* wanted) {
  Debug::LogError(Str(owner, ".", member, ": answered ", JavaTypeName(got), " where ", wanted, " was expected"));
}

JavaValue CallObject(const AndroidJavaObject& obj, const std::string& method, JavaArgs args) {
  // Own copy of the pointer, so the instance survives the call even if the method drops the last
  // handle to it.
  std::shared_ptr<JavaObjectImpl> impl = obj.Instance();
  if (!impl) {
    Debug::LogError(Str("AndroidJavaObject: call of '", method, "' on a null object"));
    return {};
  }
  // An empty optional means no such method; a void method returns a filled optional holding null,
  // which passes without an error.
  std::optional<JavaValue> out = impl->Call(method, args);
  if (!out) {
    Debug::LogError(Str(impl->ClassName(), ": no method '", method, "' taking ", args.size(), " argument(s)"));
    return {};
  }
  return std::move(*out);
}

JavaValue GetObjectField(const AndroidJavaObject& obj, const std::string& field) {
  std::shared_ptr<JavaObjectImpl> impl = obj.Instance();
  if (!impl) {
    Debug::LogError(Str("AndroidJavaObject: read of '", field, "' on a null object"));
    return {};
  }
  std::optional<JavaValue> out = impl->GetField(field);
  if (!out) {
    Debug::LogError(Str(impl->ClassName(), ": no field '", field, "'"));
    return {};
  }
  return std::move(*out);
}

std::shared_ptr<JavaObjectImpl> Construct(const std::string& className, JavaArgs args) {
  AndroidBridge::Install();
  std::shared_ptr<JavaClassImpl> cls = AndroidBridge::FindClass(className);
  if (!cls) {
    Debug::LogError(Str("AndroidJavaObject: unknown class '", className, "'"));
    return nullptr;
  }
  std::shared_ptr<JavaObjectImpl> made = cls->New(args);
  if (!made) Debug::LogError(Str("AndroidJavaObject: class '", className, "' has no constructor taking ", args.size(),
                                 " argument(s)"));
  return made;
}

}  // namespace java_detail

AndroidJavaObject AndroidJavaObject::Wrap(std::shared_ptr<JavaObjectImpl> instance) {
  AndroidJavaObject o;
  o.impl_ = std::move(instance);
  return o;
}

const std::string& AndroidJavaObject::className() const { return impl_ ? impl_->ClassName() : EmptyName(); }

// ---- classes ----

AndroidJavaClass::AndroidJavaClass(std::string className) : className_(std::move(className)) {
  AndroidBridge::Install();
}

bool AndroidJavaClass::IsKnown() const { return AndroidBridge::FindClass(className_) != nullptr; }

JavaValue AndroidJavaClass::Invoke(const std::string& method, JavaArgs args) const {
  std::shared_ptr<JavaClassImpl> cls = AndroidBridge::FindClass(className_);  // kept alive for the call
  if (!cls) {
    Debug::LogError(Str("AndroidJavaClass: unknown class '", className_, "' (calling '", method, "')"));
    return {};
  }
  std::optional<JavaValue> out = cls->CallStatic(method, args);
  if (!out) {
    Debug::LogError(Str(className_, ": no static method '", method, "' taking ", args.size(), " argument(s)"));
    return {};
  }
  return std::move(*out);
}

JavaValue AndroidJavaClass::ReadField(const std::string& field) const {
  std::shared_ptr<JavaClassImpl> cls = AndroidBridge::FindClass(className_);
  if (!cls) {
    Debug::LogError(Str("AndroidJavaClass: unknown class '", className_, "' (reading '", field, "')"));
    return {};
  }
  std::optional<JavaValue> out = cls->GetStatic(field);
  if (!out) {
    Debug::LogError(Str(className_, ": no static field '", field, "'"));
    return {};
  }
  return std::move(*out);
}

// ---- registry ----

void AndroidBridge::RegisterClass(const std::string& name, std::shared_ptr<JavaClassImpl> impl) {
  Install();
  // A null entry would look unknown to callers of FindClass, yet still replace a working one; it
  // is refused and an earlier entry stays.
  if (!impl) {
    Debug::LogError(Str("AndroidBridge: no implementation given for class '", name, "'"));
    return;
  }
  Bridge().classes[name] = std::move(impl);
}

void AndroidBridge::UnregisterClass(const std::string& name) { Bridge().classes.erase(name); }

std::shared_ptr<JavaClassImpl> AndroidBridge::FindClass(const std::string& name) {
  auto& c = Bridge().classes;
  auto it = c.find(name);
  return it == c.end() ? nullptr : it->second;
}

// Refilling also puts back a fresh built-in activity, dropping one set through SetCurrentActivity.
// Queued messages and installed hooks stay.
void AndroidBridge::ResetClasses() {
  Bridge().classes.clear();
  Bridge().AddBuiltIns();
}

AndroidJavaObject AndroidBridge::CurrentActivity() { return Bridge().activity; }
void AndroidBridge::SetCurrentActivity(AndroidJavaObject activity) { Bridge().activity = std::move(activity); }

// ---- messages ----

void AndroidBridge::SendMessageToObject(const std::string& objectName, const std::string& method,
                                        const std::string& argument) {
  BridgeState& s = Bridge();
  std::lock_guard<std::mutex> lock(s.queueLock);
  s.queue.push_back({objectName, method, argument});
}

size_t AndroidBridge::PendingMessages() {
  BridgeState& s = Bridge();
  std::lock_guard<std::mutex> lock(s.queueLock);
  return s.queue.size();
}

void AndroidBridge::Install() {
  BridgeState& s = Bridge();
  // Class handles and registrations call this too, so without the guard the hooks would be added
  // many times over.
  if (s.installed) return;
  s.installed = true;
  Engine::AddHook(FramePhase::FrameBegin, [] { DeliverMessages(); });
  Engine::AddHook(FramePhase::Reset, [] {
    BridgeState& st = Bridge();
    std::lock_guard<std::mutex> lock(st.queueLock);
    st.queue.clear();
  });
}

void AndroidBridge::DeliverMessages() {
  BridgeState& s = Bridge();
  {
    std::lock_guard<std::mutex> lock(s.queueLock);
    if (s.queue.empty()) return;
    // `delivering` was left empty by the last run, so the swap leaves an empty queue that has its
    // capacity. The lock ends with this block: a receiver that sends a message takes the same
    // non-recursive mutex and would deadlock if it were still held.
    s.queue.swap(s.delivering);
  }
  // Messages sent while delivering (by a receiver) wait for the next frame.
  for (const Message& m : s.delivering) {
    GameObject* target = GameObject::Find(m.object);
    if (!target) {
      Debug::LogWarning(Str("AndroidBridge: no object named '", m.object, "' for message '", m.method, "'"));
    } else if (!target->SendMessage(m.method, m.argument)) {
      Debug::LogWarning(Str("AndroidBridge: '", m.object, "' has no receiver for message '", m.method, "'"));
    }
  }
  // clear() keeps the capacity, which the next swap hands back to the queue; the two buffers
  // alternate between deliveries.
  s.delivering.clear();
}

}  // namespace engine
