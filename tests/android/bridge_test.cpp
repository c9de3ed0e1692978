// The Java bridge stand-in: calls reaching registered implementations, value conversion,
// the built-in HashMap and activity, unknown names, and messages to scene objects.
#include <gtest/gtest.h>

#include <thread>

#include "engine/android/android_bridge.h"
#include "engine/android/android_java_class.h"
#include "engine/android/java_hash_map.h"
#include "engine/android/java_tables.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "tests/core/engine_fixture.h"

using namespace engine;

namespace {

// Registered anew for each test. The wrong-type message expected below spells this name out, so
// the two have to change together.
constexpr const char* kSdk = "com.talvine.MainActivity";

// Records every static call and answers from a table (null when not listed).
class RecordingClass : public JavaClassImpl {
 public:
  struct Call {
    std::string method;
    std::vector<JavaValue> args;
  };
  std::vector<Call> calls;
  std::unordered_map<std::string, JavaValue> answers;

  // Answers by method name alone; the arguments are recorded but do not affect the result.
  std::optional<JavaValue> CallStatic(const std::string& method, JavaArgs args) override {
    // Recorded before the lookup, so calls without a listed answer count too. The arguments are
    // copied into a vector of their own, which lets a test inspect them after the call has
    // returned.
    calls.push_back({method, {args.begin(), args.end()}});
    auto it = answers.find(method);
    // An unlisted name yields a present but null JavaValue, not an empty optional, so such a call
    // is answered with null instead of being left unanswered.
    return it == answers.end() ? JavaValue{} : it->second;
  }
};

// Gives each test a freshly reset bridge with one recording class on it and collects the log lines
// that are not plain Log, so a test can check for silence as well as for a given complaint.
class BridgeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The reset comes before the registration, so it cannot take the new fake with it.
    AndroidBridge::ResetClasses();
    fake_ = std::make_shared<RecordingClass>();
    AndroidBridge::RegisterClass(kSdk, fake_);
    listener_ = Debug::AddListener([this](LogType t, const std::string& m) {
      // Plain Log lines are skipped: an empty logs_ means no warnings or errors, not that nothing
      // was logged.
      if (t != LogType::Log) logs_.push_back(m);
    });
  }
  void TearDown() override {
    // The listener captures this fixture, so it has to go before the fixture does.
    Debug::RemoveListener(listener_);
    AndroidBridge::ResetClasses();
    EngineTest::TearDown();
  }
  // Looks for a part of any line kept so far, so neither the full wording nor the order of the
  // lines matters.
  bool Logged(const std::string& part) const {
    for (const auto& l : logs_)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  // The same object is registered with the bridge, so answers set here are seen by the next call.
  std::shared_ptr<RecordingClass> fake_;
  std::vector<std::string> logs_;
  int listener_ = 0;
};

// One call carries ten arguments, and std::get accepts only the alternative actually stored, so
// this checks the chosen Java type as well as the value. Both string forms arrive as a string, and
// the double arrives as a float.
TEST_F(BridgeTest, ArgumentsArriveAsJavaTypes) {
  AndroidJavaObject map("java.util.HashMap");
  AndroidJavaClass sdk(kSdk);
  // 9000000000 does not fit in 32 bits, so a long squeezed through an int would show.
  sdk.CallStatic("Everything", true, 7, std::int64_t{9000000000}, 2.5f, "text", std::string("str"), map,
                 std::vector<std::int64_t>{0, 20, 50}, 20L, 0.5);
  ASSERT_EQ(fake_->calls.size(), 1u);
  const auto& a = fake_->calls[0].args;
  // Asserted because a[0] to a[9] are read next.
  ASSERT_EQ(a.size(), 10u);
  EXPECT_EQ(std::get<bool>(a[0]), true);
  EXPECT_EQ(std::get<int>(a[1]), 7);
  EXPECT_EQ(std::get<std::int64_t>(a[2]), 9000000000);
  EXPECT_EQ(std::get<float>(a[3]), 2.5f);
  EXPECT_EQ(std::get<std::string>(a[4]), "text");
  EXPECT_EQ(std::get<std::string>(a[5]), "str");
  EXPECT_EQ(std::get<AndroidJavaObject>(a[6]), map);
  EXPECT_EQ(std::get<std::vector<std::int64_t>>(a[7]), (std::vector<std::int64_t>{0, 20, 50}));
  EXPECT_EQ(std::get<std::int64_t>(a[8]), 20);  // a long literal is a Java long
  EXPECT_EQ(std::get<float>(a[9]), 0.5f);
  EXPECT_EQ(fake_->calls[0].method, "Everything");
  EXPECT_TRUE(logs_.empty());
}

TEST_F(BridgeTest, AnswersConvertToTheAskedType) {
  AndroidJavaObject map("java.util.HashMap");
  fake_->answers = {{"GetBool", true},
                    {"GetInt", 42},
                    {"GetLong", std::int64_t{1} << 40},
                    {"GetFloat", 0.25f},
                    {"GetString", std::string("oppo")},
                    {"GetObject", map},
                    {"GetArray", std::vector<std::int64_t>{3, 4}}};
  AndroidJavaClass sdk(kSdk);
  EXPECT_TRUE(sdk.CallStatic<bool>("GetBool"));
  EXPECT_EQ(sdk.CallStatic<int>("GetInt", "end_fre"), 42);
  // 2 to the power of 40 needs more than 32 bits, so the answer must stay a long all the way.
  EXPECT_EQ(sdk.CallStatic<std::int64_t>("GetLong"), std::int64_t{1} << 40);
  EXPECT_EQ(sdk.CallStatic<float>("GetFloat"), 0.25f);
  EXPECT_EQ(sdk.CallStatic<std::string>("GetString"), "oppo");
  EXPECT_EQ(sdk.CallStatic<AndroidJavaObject>("GetObject"), map);
  EXPECT_EQ(sdk.CallStatic<std::vector<std::int64_t>>("GetArray"), (std::vector<std::int64_t>{3, 4}));
  // A null answer reads as the default without complaint (a void method, a Java null).
  EXPECT_EQ(sdk.CallStatic<std::string>("Unlisted"), "");
  EXPECT_TRUE(logs_.empty());

  // Another type is an error naming class and method, and reads as the default.
  EXPECT_EQ(sdk.CallStatic<std::string>("GetInt"), "");
  EXPECT_TRUE(Logged("com.talvine.MainActivity.GetInt: answered int where String was expected"));
}

TEST_F(BridgeTest, HashMapPutGetSize) {
  AndroidJavaObject map("java.util.HashMap");
  ASSERT_FALSE(map.IsNull());
  EXPECT_EQ(map.className(), "java.util.HashMap");
  EXPECT_EQ(map.Call<int>("size"), 0);
  EXPECT_EQ(map.Call<std::string>("put", "level", "3"), "");  // no previous value
  // Asking for JavaValue takes the answer as it is, with no conversion to a C++ type.
  map.Call<JavaValue>("put", "coins", 120);
  EXPECT_EQ(map.Call<std::string>("put", "level", "4"), "3");  // answers the replaced value
  // Three puts but two keys: the second put of "level" replaced its value and added no entry.
  EXPECT_EQ(map.Call<int>("size"), 2);
  EXPECT_EQ(map.Call<std::string>("get", "level"), "4");
  EXPECT_EQ(map.Call<int>("get", "coins"), 120);
  EXPECT_EQ(map.Call<std::string>("get", "missing"), "");
  EXPECT_TRUE(map.Call<bool>("containsKey", "coins"));
  EXPECT_FALSE(map.Call<bool>("containsKey", 120));  // keys of another type are other keys

  // An implementation receiving the map can read its entries in insertion order.
  AndroidJavaClass(kSdk).CallStatic("CustomEventWithParams", "level_start", map);
  // Calls on the map itself do not reach the fake, so the event is its first recorded call, with
  // the map as second argument after the event name.
  const JavaHashMap* seen = JavaHashMap::Of(std::get<AndroidJavaObject>(fake_->calls.at(0).args.at(1)));
  ASSERT_NE(seen, nullptr);
  ASSERT_EQ(seen->entries().size(), 2u);
  // "level" still comes first although it was put again after "coins": replacing a value keeps the
  // key's place.
  EXPECT_EQ(std::get<std::string>(seen->entries()[0].first), "level");
  EXPECT_EQ(std::get<std::string>(seen->entries()[0].second), "4");

  EXPECT_EQ(map.Call<int>("remove", "coins"), 120);
  EXPECT_EQ(map.Call<int>("size"), 1);
  map.Call("clear");
  EXPECT_TRUE(map.Call<bool>("isEmpty"));
  EXPECT_TRUE(logs_.empty());
}

TEST_F(BridgeTest, UnknownNamesLogAndAnswerDefaults) {
  // A known class with no members, which sets the missing-member cases apart from the
  // unknown-class ones.
  AndroidBridge::RegisterClass("com.example.Empty", std::make_shared<JavaClassTable>());
  // Each row pairs a call that must fall back to a default with the text it must log.
  struct Case {
    const char* what;
    std::function<bool()> answersDefault;
    const char* logged;
  };
  const Case cases[] = {
      {"unknown class", [] { return AndroidJavaClass("com.example.Missing").CallStatic<int>("GetInt") == 0; },
       "unknown class 'com.example.Missing'"},
      {"unknown static method", [] { return AndroidJavaClass("com.example.Empty").CallStatic<bool>("Nope") == false; },
       "com.example.Empty: no static method 'Nope'"},
      {"unknown static field", [] { return AndroidJavaClass("com.example.Empty").GetStatic<int>("VERSION") == 0; },
       "com.example.Empty: no static field 'VERSION'"},
      {"object of unknown class", [] { return AndroidJavaObject("com.example.Gone").IsNull(); },
       "unknown class 'com.example.Gone'"},
      {"class without constructor", [] { return AndroidJavaObject("com.example.Empty").IsNull(); },
       "class 'com.example.Empty' has no constructor"},
      {"call on null object", [] { return AndroidJavaObject().Call<std::string>("toString").empty(); },
       "call of 'toString' on a null object"},
      {"unknown instance method",
       [] { return AndroidJavaObject("java.util.HashMap").Call<int>("frobnicate", 1) == 0; },
       "java.util.HashMap: no method 'frobnicate'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each row, so a message from an earlier one cannot satisfy a later check.
    logs_.clear();
    EXPECT_TRUE(c.answersDefault());
    EXPECT_TRUE(Logged(c.logged)) << (logs_.empty() ? "(nothing logged)" : logs_.back());
  }
}

TEST_F(BridgeTest, CurrentActivityGivesTheVibrator) {
  AndroidJavaObject activity = AndroidJavaClass(AndroidBridge::kPlayerClass).GetStatic<AndroidJavaObject>("currentActivity");
  ASSERT_FALSE(activity.IsNull());
  AndroidJavaObject vibrator = activity.Call<AndroidJavaObject>("getSystemService", "vibrator");
  ASSERT_FALSE(vibrator.IsNull());
  vibrator.Call("vibrate", std::int64_t{20});
  // Android reads the pattern as alternating off and on times in milliseconds: no wait, 200 on,
  // 100 off, 200 on, 500 in all. The -1 means it is not repeated.
  vibrator.Call("vibrate", std::vector<std::int64_t>{0, 200, 100, 200}, -1);
  vibrator.Call("cancel");
  EXPECT_TRUE(logs_.empty());

  // A platform stand-in puts its own activity in place.
  auto mine = std::make_shared<JavaObjectTable>("com.example.Activity");
  int asked = 0;
  mine->Method("getSystemService", [&asked](JavaArgs) {
    ++asked;
    return JavaValue{};
  });
  AndroidBridge::SetCurrentActivity(AndroidJavaObject::Wrap(mine));
  // The field is read again because `activity` was fetched before the swap.
  AndroidJavaClass(AndroidBridge::kPlayerClass).GetStatic<AndroidJavaObject>("currentActivity").Call("getSystemService", "vibrator");
  EXPECT_EQ(asked, 1);
}

// Keeps the text of all messages, but thread and frame only of the latest one.
class Receiver : public MonoBehaviour {
 public:
  std::vector<std::string> args;
  std::thread::id thread;
  std::uint64_t frame = 0;
  void Awake() override {
    RegisterMessage("OnRewardVideoWatched", [this](const std::string& a) {
      args.push_back(a);
      thread = std::this_thread::get_id();
      frame = Time::frameCount;
    });
  }
};

TEST_F(BridgeTest, MessageFromAnotherThreadIsDeliveredNextFrameOnMainThread) {
  AndroidBridge::Install();
  auto* receiver = GameObject::Create("AdsOrvexAndroidHandler")->AddComponent<Receiver>();
  Engine::RunFrames(1);
  std::thread native([] { AndroidBridge::SendMessageToObject("AdsOrvexAndroidHandler", "OnRewardVideoWatched", ""); });
  // Joining first means the send has finished, so the empty args below show that the message was
  // queued and not merely late.
  native.join();
  EXPECT_TRUE(receiver->args.empty());
  EXPECT_EQ(AndroidBridge::PendingMessages(), 1u);
  // Taken before the frame runs, to pin delivery to the very next frame.
  const std::uint64_t next = Time::frameCount + 1;
  Engine::RunFrames(1);
  ASSERT_EQ(receiver->args.size(), 1u);
  EXPECT_EQ(receiver->thread, std::this_thread::get_id());
  EXPECT_EQ(receiver->frame, next);
  Engine::RunFrames(2);
  EXPECT_EQ(receiver->args.size(), 1u);  // delivered once
}

TEST_F(BridgeTest, MessageToMissingObjectWarnsAndResetDropsPending) {
  AndroidBridge::Install();
  AndroidBridge::SendMessageToObject("Nobody", "OnRewardVideoWatched", "x");
  // This object exists but registers no message, which leads to the second kind of warning.
  GameObject::Create("Mute");
  AndroidBridge::SendMessageToObject("Mute", "OnSomething", "");
  Engine::RunFrames(1);
  EXPECT_TRUE(Logged("no object named 'Nobody' for message 'OnRewardVideoWatched'"));
  EXPECT_TRUE(Logged("'Mute' has no receiver for message 'OnSomething'"));

  // No frame runs between this send and the reset, so the message is still waiting when the engine
  // is reset.
  AndroidBridge::SendMessageToObject("Nobody", "Late", "");
  Engine::Reset();
  EXPECT_EQ(AndroidBridge::PendingMessages(), 0u);
}

}  // namespace
