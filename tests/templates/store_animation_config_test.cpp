// Reading the shop's opening and closing stages: the shipped file plays exactly the
// built-in stages, and a file with a bad field is refused with the file and field named,
// the built-in stages taking its place.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../core/engine_fixture.h"
#include "engine/core/log.h"
#include "game/ui/pages/shop/store_animation_config.h"

using namespace engine;

namespace {

// The lengths are asserted first because the loop indexes `b` by `a`'s size. A failed ASSERT
// returns from this helper alone, so the caller still goes on to compare the other lists.
template <class Value>
void ExpectSameStages(const std::vector<StoreAnimationStage<Value>>& a, const std::vector<StoreAnimationStage<Value>>& b,
                      const char* name) {
  ASSERT_EQ(a.size(), b.size()) << name;
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_FLOAT_EQ(a[i].delay, b[i].delay) << name << "[" << i << "]";
    EXPECT_FLOAT_EQ(a[i].duration, b[i].duration) << name << "[" << i << "]";
    EXPECT_EQ(a[i].ease, b[i].ease) << name << "[" << i << "]";
    EXPECT_EQ(a[i].minValue, b[i].minValue) << name << "[" << i << "]";
    EXPECT_EQ(a[i].maxValue, b[i].maxValue) << name << "[" << i << "]";
  }
}

// Passes each list with its own name, which the failure message prints beside the stage's index. A
// list added to the config goes unchecked until it gets a line here.
void ExpectSame(const StoreAnimationConfig& a, const StoreAnimationConfig& b) {
  ExpectSameStages(a.circleScale, b.circleScale, "circleScale");
  ExpectSameStages(a.circleScaleBack, b.circleScaleBack, "circleScaleBack");
  ExpectSameStages(a.circleColor, b.circleColor, "circleColor");
  ExpectSameStages(a.circleColorBack, b.circleColorBack, "circleColorBack");
  ExpectSameStages(a.panelPosition, b.panelPosition, "panelPosition");
  ExpectSameStages(a.panelPositionBack, b.panelPositionBack, "panelPositionBack");
  ExpectSameStages(a.panelFade, b.panelFade, "panelFade");
  ExpectSameStages(a.panelFadeBack, b.panelFadeBack, "panelFadeBack");
  ExpectSameStages(a.previewPosition, b.previewPosition, "previewPosition");
  ExpectSameStages(a.previewPositionBack, b.previewPositionBack, "previewPositionBack");
  ExpectSameStages(a.previewFade, b.previewFade, "previewFade");
  ExpectSameStages(a.previewFadeBack, b.previewFadeBack, "previewFadeBack");
  EXPECT_FLOAT_EQ(a.backDuration, b.backDuration);
}

class StoreAnimationConfigTest : public EngineTest {
 protected:
  // The listener is added after the base set-up, so what the engine logs while starting is not
  // held against a test.
  void SetUp() override {
    EngineTest::SetUp();
    listener_ = Debug::AddListener([this](LogType type, const std::string& message) {
      if (type == LogType::Error || type == LogType::Warning) logged.push_back(message);
    });
  }
  // Undoes SetUp in reverse: the listener captures `this`, so it has to be gone before the fixture
  // is destroyed.
  void TearDown() override {
    Debug::RemoveListener(listener_);
    EngineTest::TearDown();
  }
  std::vector<std::string> logged;

 private:
  int listener_ = 0;
};

TEST_F(StoreAnimationConfigTest, TheShippedFilePlaysTheBuiltInStages) {
  const StoreAnimationConfig read = StoreAnimationConfig::Load();
  // Load gives the built-in stages for a file it can't use, so equal stages alone would prove
  // nothing; the empty log shows that the file itself was read. The streamed `logged.front()` is
  // evaluated only on failure, when there is a line to show.
  EXPECT_TRUE(logged.empty()) << logged.front();
  ExpectSame(read, StoreAnimationConfig::Default());
}

TEST_F(StoreAnimationConfigTest, ABadFieldIsNamedAndRefusesTheFile) {
  // Every case starts from the shipped file and spoils one thing in it, so the refusal can come
  // only from that field.
  const std::optional<nlohmann::json> shipped = Resources::LoadJson(StoreAnimationConfig::kAsset);
  ASSERT_TRUE(shipped.has_value());
  const struct {
    const char* name;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*spoil)(nlohmann::json&);
    const char* fault;  // what the log line must name
  } cases[] = {
      {"a list missing", [](nlohmann::json& j) { j.erase("panelFadeBack"); }, "F.json: panelFadeBack: missing"},
      {"a stage's field missing", [](nlohmann::json& j) { j["circleScale"][0].erase("duration"); },
       "F.json: circleScale[0].duration: missing"},
      {"a number as text", [](nlohmann::json& j) { j["backDuration"] = "half a second"; }, "F.json: backDuration"},
      {"a colour of three numbers", [](nlohmann::json& j) { j["circleColor"][0]["maxValue"] = {1, 1, 1}; },
       "F.json: circleColor[0].maxValue: expected 4 numbers"},
      {"a fade given as a pair", [](nlohmann::json& j) { j["previewFade"][0]["minValue"] = {0, 1}; },
       "F.json: previewFade[0].minValue"},
      {"an unknown curve", [](nlohmann::json& j) { j["panelPosition"][0]["ease"] = "Wobbly"; },
       "F.json: panelPosition[0].ease: \"Wobbly\" is no easing curve"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, `logged.front()` would still be the line of an earlier case.
    logged.clear();
    // A fresh copy for each case keeps one case's damage out of the next.
    nlohmann::json j = *shipped;
    c.spoil(j);
    EXPECT_EQ(StoreAnimationConfig::FromJson(j, "F.json"), nullptr);
    // Guards the `front()` below, which is undefined on an empty vector.
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.front().find(c.fault), std::string::npos) << logged.front();
  }
}

TEST_F(StoreAnimationConfigTest, AMissingFileIsLoggedAndTheBuiltInStagesPlay) {
  const StoreAnimationConfig read = StoreAnimationConfig::Load("Store/NoSuchAnimationConfig");
  // Exactly one line: the missing file is reported once, and falling back adds no further warning.
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("Store/NoSuchAnimationConfig.json"), std::string::npos) << logged[0];
  ExpectSame(read, StoreAnimationConfig::Default());
}

}  // namespace
