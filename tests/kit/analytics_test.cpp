// Analytics reports as they reach the SDK (method, event id, parameter text), the
// development handler's log lines, and the emulator's record of a run that ends anywhere.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "kit/analytics/analytics_dummy_handler.h"
#include "kit/native/sdk_emulator.h"
#include "kit_services_fixture.h"
#include "recording_sdk.h"

namespace {
using nlohmann::json;

// Gives the analytics tests their own suite name on the shared fixture; each test picks the SDK or
// handler that receives its reports.
class AnalyticsTest : public KitServicesTest {};

TEST_F(AnalyticsTest, EachReportIsShapedIntoItsSdkCalls) {
  // Both maps are declared ahead of the table because its lambdas capture them by reference and
  // pass on their addresses; they have to outlive the loop that runs the rows.
  const AnalyticsParams none;
  const AnalyticsParams two{{"a", "1"}, {"b", "2"}};
  struct Case {
    const char* name;
    std::function<void()> report;
    // The complete list of SDK calls expected, in order. An empty list is a claim too: the report
    // must send nothing.
    std::vector<SdkCall> sent;
  };
  // Start, win and failure send two calls each: the plain one, then a parameter event with text
  // such as level_1_start_1. The replayed level passes true and gets a final 0 instead, in one
  // call only. A counted event is sent even when addressed to Adjust, while a parameter event for
  // Adjust is dropped. An empty level id, value or map sends nothing, but an empty guide step
  // still goes out as "guide_".
  const std::vector<Case> cases = {
      {"level start", [] { AnalyticsManager::OnLevelStart("1"); },
       {{"OnLevelStart", {"1", ""}}, {"CustomEventWithParams", {"level_Analytics", {{"level", "level_1_start_1"}}}}}},
      {"level win", [] { AnalyticsManager::OnLevelWin("1"); },
       {{"OnLevelFinish", {"1"}}, {"CustomEventWithParams", {"level_Analytics", {{"level", "level_1_success_1"}}}}}},
      {"level failed", [] { AnalyticsManager::OnLevelFailed("3"); },
       {{"OnLevelFailed", {"3"}}, {"CustomEventWithParams", {"level_Analytics", {{"level", "level_3_failed_1"}}}}}},
      {"level start without an id", [] { AnalyticsManager::OnLevelStart(""); }, {}},
      {"replayed level", [] { AnalyticsManager::OnUMengLevelEvent("2", "start", true); },
       {{"CustomEventWithParams", {"level_Analytics", {{"level", "level_2_start_0"}}}}}},
      {"unlock", [] { AnalyticsManager::OnUnlockLevel("5"); }, {{"OnUnlockLevel", {"5"}}}},
      {"give up", [] { AnalyticsManager::OnLevelGiveUp("5"); }, {{"OnLevelGiveUp", {"5"}}}},
      {"sign-in", [] { AnalyticsManager::Signin(3); }, {{"CustomEventWithParams", {"signin", {{"signin", "sign_3"}}}}}},
      {"guide with an empty step", [] { AnalyticsManager::Guide(""); },
       {{"CustomEventWithParams", {"guide", {{"guide", "guide_"}}}}}},
      {"rewarded button shown", [] { AnalyticsManager::OnRVButtonShow("RVDefeatRetry"); },
       {{"CustomEventWithParams", {"rewardAdPage_Analytics", {{"rewardAdPage", "clickBtn_RVDefeatRetry"}}}}}},
      {"rewarded button clicked", [] { AnalyticsManager::OnRVButtonClick("RVDefeatRetry"); },
       {{"CustomEventWithParams", {"rewardAdPage_Analytics", {{"rewardAdPage", "showPage_RVDefeatRetry"}}}}}},
      {"page opened by the player", [] { AnalyticsManager::OnUMengGamePageEvent("Setting", false); },
       {{"CustomEventWithParams", {"gamePage_Analytics", {{"gamePage_Analytics", "Setting_user"}}}}}},
      {"page opened by the game", [] { AnalyticsManager::OnUMengGamePageEvent("Main", true); },
       {{"CustomEventWithParams", {"gamePage_Analytics", {{"gamePage_Analytics", "Main_game"}}}}}},
      {"skin", [] { AnalyticsManager::OnUMengSkinUnlockEvent("CharacterSkin"); },
       {{"CustomEventWithParams", {"skin", {{"skin", "skin_CharacterSkin_click"}}}}}},
      {"counted event", [] { AnalyticsManager::OnCustomEvent("FirstOpenMenuUI"); },
       {{"CustomEvent", {"FirstOpenMenuUI"}}}},
      {"counted event for another service", [] { AnalyticsManager::OnCustomEvent("X", AnalyticsSDK::Adjust); },
       {{"CustomEvent", {"X"}}}},
      {"parameter event for Adjust", [] { AnalyticsManager::OnCustomEvent("Guide", "DragTimes", "2", AnalyticsSDK::Adjust); },
       {}},
      {"parameter event for UMeng", [] { AnalyticsManager::OnCustomEvent("Guide", "DragTimes", "2", AnalyticsSDK::UMeng); },
       {{"CustomEventWithParams", {"Guide", {{"DragTimes", "2"}}}}}},
      {"parameter event with an empty value", [] { AnalyticsManager::OnCustomEvent("Guide", "DragTimes", ""); }, {}},
      {"empty map", [&] { AnalyticsManager::OnCustomEvent("E", &none); }, {}},
      {"map", [&] { AnalyticsManager::OnCustomEvent("E", &two); },
       {{"CustomEventWithParams", {"E", {{"a", "1"}, {"b", "2"}}}}}},
      {"user level", [] { AnalyticsManager::OnUserLv(4); }, {}},
  };
  auto sdk = RecordingSdk::Install();
  AnalyticsManager::Init();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the calls of the previous row, and for the first row anything that Init sent.
    sdk->calls.clear();
    c.report();
    // Has to be an ASSERT: the loop below indexes sdk->calls by the expected length and would read
    // past the end of a shorter list.
    ASSERT_EQ(sdk->calls.size(), c.sent.size());
    for (size_t i = 0; i < c.sent.size(); ++i) {
      EXPECT_EQ(sdk->calls[i].method, c.sent[i].method);
      EXPECT_EQ(sdk->calls[i].args, c.sent[i].args);
    }
  }
}

// The parameter map is refilled from event to event: no entry of one event may reach the
// next, and an SDK that holds on to a map it was handed must not see it change.
TEST_F(AnalyticsTest, EachEventSendsOnlyItsOwnParameters) {
  // Plays an SDK that holds on to its arguments. Only the latest call's values are kept, since
  // assign replaces the earlier ones, and every call is still recorded by the base class.
  struct KeepingSdk : RecordingSdk {
    bool keep = false;
    std::vector<engine::JavaValue> kept;
    std::optional<engine::JavaValue> CallStatic(const std::string& method, engine::JavaArgs args) override {
      if (keep) kept.assign(args.begin(), args.end());
      return RecordingSdk::CallStatic(method, args);
    }
  };
  // The first value is too long to be stored inside the string object itself, so the test also
  // covers text with storage of its own, which a refilled map might overwrite.
  const AnalyticsParams two{{"a", "a long first value, past the short-string size"}, {"b", "2"}};
  // The same events run both ways. With nothing kept, the map is free to be refilled, and no old
  // entry may show up in the next event; with a map still held, refilling it in place would alter
  // what the SDK holds.
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "the SDK keeps the maps" : "the SDK lets go");
    auto sdk = std::make_shared<KeepingSdk>();
    sdk->keep = keep;
    // Registered by hand under the activity's class name, because this test needs its own subclass
    // in that place.
    engine::AndroidBridge::RegisterClass("com.talvine.MainActivity", sdk);
    AnalyticsManager::Init();
    AnalyticsManager::OnCustomEvent("E", &two);
    // Taken right after the first event, since the next call overwrites sdk->kept.
    const std::vector<engine::JavaValue> first = sdk->kept;
    AnalyticsManager::OnCustomEvent("Guide", "DragTimes", "3", AnalyticsSDK::UMeng);
    AnalyticsManager::OnLevelStart("7");
    // One call for the map, one for the single parameter and two for the level start, which puts
    // the level's parameter event at index 3.
    ASSERT_EQ(sdk->calls.size(), 4u);
    EXPECT_EQ(sdk->calls[0].args, json({"E", {{"a", two.at("a")}, {"b", "2"}}}));
    EXPECT_EQ(sdk->calls[1].args, json({"Guide", {{"DragTimes", "3"}}}));
    EXPECT_EQ(sdk->calls[3].args, json({"level_Analytics", {{"level", "level_7_start_1"}}}));
    if (keep) {
      json kept = json::array();
      // Converted to JSON only now, after the later events have run, then compared with what was
      // recorded at the time of the first call. A map changed in the meantime would differ.
      for (const auto& v : first) kept.push_back(SdkCallJournal::ToJson(v));
      EXPECT_EQ(kept, sdk->calls[0].args) << "the map kept from the first event changed";
    }
  }
}

TEST_F(AnalyticsTest, DummyHandlerOnlyLogs) {
  auto sdk = RecordingSdk::Install();
  AnalyticsDummyHandler* dummy = AnalyticsDummyHandler::Instance();
  AnalyticsManager::SetHandler(dummy, dummy);
  // Drops the lines logged during set-up, so the comparison below holds just the three reports.
  logs.clear();
  AnalyticsManager::OnLevelStart("2");
  AnalyticsManager::Signin(4);
  AnalyticsManager::OnCustomEvent("Guide", "DragTimes", "1", AnalyticsSDK::Adjust);
  EXPECT_TRUE(sdk->calls.empty());
  // The comparison is exact, including the space after "OnLevelStart 2" and the runs of spaces in
  // the last line. The parameter event for Adjust, which never reaches the SDK in the table above,
  // is logged here.
  EXPECT_EQ(logs, (std::vector<std::string>{"OnLevelStart 2 ", "Signin 4",
                                            "OnCustomEvent Adjust eventId: Guide    Key: DragTimes    Value: 1"}));
}

// A run killed at an arbitrary frame leaves only whole, valid lines, and every call made
// before the kill is there.
TEST_F(AnalyticsTest, TheRecordKeepsEveryLineWhenTheRunEndsAtAnyFrame) {
  // A fixed seed makes each run of the test stop at the same frames, so a failure can be repeated.
  engine::Random::InitState(77);
  for (int run = 0; run < 3; ++run) {
    const int lastFrame = engine::Random::Range(1, 120);
    // Every run writes to a folder of its own, so the line count belongs to one child alone.
    const std::string folder = (dir / ("run" + std::to_string(run))).string();
    std::filesystem::create_directories(folder);
    // The run happens in a child process, so that it can end abruptly while the test lives on to
    // read the file.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Installed in the child only, so the parent holds no copy of the record it is about to
      // check.
      SdkEmulator::Install(folder);
      AnalyticsManager::Init();
      // There is no loop condition because _exit is the only way out; the child must never return
      // into the test runner and go on with the parent's tests.
      for (int frame = 1;; ++frame) {
        AnalyticsManager::OnLevelStart(std::to_string(frame));  // two SDK calls
        engine::Engine::Frame();
        if (frame == lastFrame) _exit(0);  // no destructors, no flushing on the way out
      }
    }
    int status = 0;
    // Waits for the child to end before the file is opened. A child stopped by a signal fails the
    // assertion below, so a crash is not mistaken for a short record.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    std::ifstream in(folder + "/analytics.jsonl");
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
      // Parsed without exceptions: a line cut off in the middle comes back as discarded, and the
      // failure message quotes it.
      const json j = json::parse(line, nullptr, false);
      ASSERT_FALSE(j.is_discarded()) << "line " << lines + 1 << ": " << line;
      EXPECT_TRUE(j.contains("time") && j.contains("method") && j["args"].is_array());
      ++lines;
    }
    // Two calls per frame make two lines, so a run that ends at frame 40 must leave 80. A file
    // that was never written counts as 0 and fails here as well, as there is at least one frame.
    EXPECT_EQ(lines, 2 * lastFrame) << "ended at frame " << lastFrame;
  }
}

}  // namespace
