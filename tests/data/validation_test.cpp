/*
 * Feeds JSON built in memory to the FromJson readers of the level, database and configuration
 * assets and checks both the verdict and the exact messages. A table row names an asset kind, a
 * patch and the expected error; the test patches that kind's valid JSON, reads it through Accepts
 * and compares the lines the fixture gathered from the log. Comparing the whole list holds a
 * reader to one message per rejected asset. The tests after the table cover a top level that is no
 * object, unknown fields and default values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "data/config_manager.h"
#include "data/game_configurations.h"
#include "data/level_database.h"
#include "data_fixture.h"

using nlohmann::json;

namespace {
// Kinds for level records: ten obstacle kinds and two car kinds.
const LevelDatabase& Kinds() {
  // Built on the first call and then shared by the level cases. Level records point at the kinds
  // of the database they were read with, so it has to outlive those levels.
  static const LevelDatabase* db = [] {
    auto* d = new LevelDatabase();
    // These counts set the limits quoted in the messages below: 0..9 for obstacles and 0..1 for
    // cars.
    for (int i = 0; i < 10; ++i) d->obstacles.push_back(std::make_unique<Obstacle>());
    for (int i = 0; i < 2; ++i) d->movableObjects.push_back(std::make_unique<MovableObject>());
    return d;
  }();
  return *db;
}

// A new kind needs a branch in Accepts, Valid and FileOf; without one they fall through to false,
// an empty JSON value and an empty name.
enum class Asset { Level, Database, GameConfig, GameConfigurations, UIConfig, AudioConfig, AdKeyConfig };

// The object read is dropped at once, since only null or not null counts here. The reason for a
// refusal travels through the log to the fixture's errors. The file argument serves as the name in
// those messages.
bool Accepts(Asset asset, const json& j, const std::string& file) {
  switch (asset) {
    case Asset::Level:
      return Level::FromJson(j, file, Kinds()) != nullptr;
    case Asset::Database:
      return LevelDatabase::FromJson(j, file) != nullptr;
    case Asset::GameConfig:
      return GameConfig::FromJson(j, file) != nullptr;
    case Asset::GameConfigurations:
      return GameConfigurations::FromJson(j, file) != nullptr;
    case Asset::UIConfig:
      return UIConfig::FromJson(j, file) != nullptr;
    case Asset::AudioConfig:
      return AudioConfig::FromJson(j, file) != nullptr;
    case Asset::AdKeyConfig:
      return AdKeyConfig::FromJson(j, file) != nullptr;
  }
  return false;
}

// A valid asset of each kind; a case patches it (JSON merge patch: null removes a field).
json Valid(Asset asset) {
  switch (asset) {
    case Asset::Level:
      // The records mix plain and negative headings, and the one obstacle is the pedestrian, kind
      // 9, standing on the first way point. The unpatched level therefore also shows that this
      // combination is accepted.
      return json::parse(R"({"size": [6, 6], "wayPoints": [[0, 1], [3, 1]],
        "obstacles": [{"obstacle": 9, "position": [0, 1], "angle": 0}],
        "movableObjects": [{"movableObject": 0, "position": [0, 0], "angle": 90},
                           {"movableObject": 1, "position": [2, 3], "angle": -180},
                           {"movableObject": 1, "position": [4, 5], "angle": 270}]})");
    case Asset::Database: {
      json db = json::parse(R"({"levels": [], "movableObjects": [{"index": 0, "size": [1, 2]}],
        "Palette": ["Red"], "GrayMaterial": "Gray"})");
      // Indexing a missing key creates a null value, and push_back turns null into an array, so
      // neither list has to be set up first. Ten and fourteen are the counts the database reader
      // insists on.
      for (int i = 0; i < 10; ++i) db["obstacles"].push_back({{"size", {1, 1}}});
      for (int i = 0; i < 14; ++i) db["challengeRewardDatas"].push_back({{"RewardType", 0}, {"RewardIndex", 10}});
      return db;
    }
    case Asset::GameConfig:
      // Each field has a default, so an empty object is already valid.
      return json::object();
    case Asset::GameConfigurations:
      return json::parse(R"({"maxSpeed": 10, "acceleration": 5,
        "collisionData": [{"easeFunction": 3, "duration": 0.1, "offset": 6}]})");
    case Asset::UIConfig: {
      json ui = {{"spriteAtlas", json::parse(R"([{"name": "A", "sprites": ["coin"]}])")}};
      for (const char* page : {"Main", "Settle", "Settings", "Defeat", "FlyCoin", "Present", "SignIn", "Emoji"})
        ui[page] = std::string("UI/") + page;
      return ui;
    }
    case Asset::AudioConfig: {
      // A braced list becomes a JSON object only when each element is itself a pair starting with
      // a string. Two plain strings therefore give the array the reader expects.
      json audio = {{"musicAudioClips", {"m1", "m2"}}, {"shortVibration", 20}, {"longVibration", 60}};
      for (const char* clip :
           {"buttonSound", "finishAudioClip", "obstacleHitAudioClip", "drivingAwayAudioClip", "finalCoinCollectClip",
            "bounceSpawnAudioClip", "bounceHideAudioClip", "hornShort", "hornLong", "success", "percentage", "coin",
            "blood", "fail", "storeEnter", "storeOut", "skin", "skinButton", "randomResult"})
        audio[clip] = std::string("Audio/") + clip;
      return audio;
    }
    case Asset::AdKeyConfig:
      return json::object();
  }
  return {};
}

// The names are those the assets have below the assets folder, without the root. The test puts
// them in front of the expected message, so the same value must go to the reader.
const char* FileOf(Asset asset) {
  switch (asset) {
    case Asset::Level:
      return "Levels/Level_3.json";
    case Asset::Database:
      return "LevelDatabase.json";
    case Asset::GameConfig:
      return "GameConfig.json";
    case Asset::GameConfigurations:
      return "GameConfigurations.json";
    case Asset::UIConfig:
      return "UIConfig.json";
    case Asset::AudioConfig:
      return "AudioConfig.json";
    case Asset::AdKeyConfig:
      return "OrvexAndroid/AdKeyConfig.json";
  }
  return "";
}

struct Case {
  const char* what;
  Asset asset;
  // A merge patch replaces an array whole instead of merging its elements. A patch aimed at one
  // entry must therefore repeat whatever the rest of the list needs, as the reward type case does
  // with its 13 empty entries.
  const char* patch;    // merge patch applied to the valid asset
  const char* message;  // the one error expected after "file: "; nullptr: accepted without errors
};

const Case kCases[] = {
    {"valid level", Asset::Level, "{}", nullptr},
    {"level heading 45", Asset::Level, R"({"movableObjects": [{"movableObject": 0, "position": [0, 0], "angle": 0},
      {"movableObject": 0, "position": [0, 0], "angle": 0}, {"movableObject": 0, "position": [1, 1], "angle": 45}]})",
     "movableObjects[2].angle: 45 is not one of 0, \u00b190, \u00b1180, \u00b1270"},
    {"level heading 360", Asset::Level, R"({"obstacles": [{"obstacle": 1, "position": [0, 0], "angle": 360}]})",
     "obstacles[0].angle: 360 is not one of 0, \u00b190, \u00b1180, \u00b1270"},
    {"level heading as text", Asset::Level, R"({"obstacles": [{"obstacle": 1, "position": [0, 0], "angle": "90"}]})",
     "obstacles[0].angle: expected an integer, found \"90\""},
    {"level car kind out of range", Asset::Level,
     R"({"movableObjects": [{"movableObject": 2, "position": [0, 0], "angle": 0}]})",
     "movableObjects[0].movableObject: 2 is out of range 0..1"},
    {"level obstacle kind negative", Asset::Level,
     R"({"obstacles": [{"obstacle": -1, "position": [0, 0], "angle": 0}]})",
     "obstacles[0].obstacle: -1 is out of range 0..9"},
    {"level record without position", Asset::Level, R"({"obstacles": [{"obstacle": 1, "angle": 0}]})",
     "obstacles[0].position: missing"},
    {"level without cars", Asset::Level, R"({"movableObjects": null})", "movableObjects: missing"},
    {"level size mistyped", Asset::Level, R"({"size": "big"})",
     "size: expected a pair [x, y] of integers, found \"big\""},
    {"level size zero", Asset::Level, R"({"size": [0, 4]})", "size: [0, 4]: both parts must be at least 1"},
    {"level waypoint mistyped", Asset::Level, R"({"wayPoints": [[0, 1], [2.5, 1]]})",
     "wayPoints[1]: expected a pair [x, y] of integers, found [2.5,1]"},
    {"level record not an object", Asset::Level, R"({"obstacles": [3]})", "obstacles[0]: expected an object, found 3"},
    {"database reward type out of range", Asset::Database,
     R"({"challengeRewardDatas": [{"RewardType": 2}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}]})",
     "challengeRewardDatas[0].RewardType: 2 is out of range 0..1"},
    {"database sign-in table short", Asset::Database, R"({"challengeRewardDatas": [{}, {}]})",
     "challengeRewardDatas: has 2 entries; needs exactly 14 (the first week, then every later "
     "week)"},
    {"database without the pedestrian kind", Asset::Database, R"({"obstacles": [{"size": [1, 1]}]})",
     "obstacles: has 1 entries; needs at least 10 (the pedestrian is kind 9)"},
    {"database without grey material", Asset::Database, R"({"GrayMaterial": null})", "GrayMaterial: missing"},
    {"database car size mistyped", Asset::Database, R"({"movableObjects": [{"index": 0, "size": [1]}]})",
     "movableObjects[0].size: expected a pair [x, y] of integers, found [1]"},
    {"database editor texture mistyped", Asset::Database,
     R"({"movableObjects": [{"index": 0, "size": [1, 2], "editorTexture": {"verticalOffset": "up"}}]})",
     "movableObjects[0].editorTexture.verticalOffset: expected a number, found \"up\""},
    {"game config all defaults", Asset::GameConfig, "{}", nullptr},
    {"game config volume mistyped", Asset::GameConfig, R"({"bgmVolumePercentage": "loud"})",
     "bgmVolumePercentage: expected a number, found \"loud\""},
    {"game config review level fractional", Asset::GameConfig, R"({"fiveStarsReview": 1.5})",
     "fiveStarsReview: expected an integer, found 1.5"},
    {"wobble ease out of range", Asset::GameConfigurations,
     R"({"collisionData": [{"easeFunction": 31, "duration": 0.1, "offset": 6}]})",
     "collisionData[0].easeFunction: 31 is out of range 0..30"},
    {"wobble stage without duration", Asset::GameConfigurations,
     R"({"collisionData": [{"easeFunction": 3, "offset": 6}]})", "collisionData[0].duration: missing"},
    {"ui config without a page", Asset::UIConfig, R"({"SignIn": null})", "SignIn: missing"},
    {"ui config sprite list mistyped", Asset::UIConfig, R"({"spriteAtlas": [{"name": "A", "sprites": "coin"}]})",
     "spriteAtlas[0].sprites: expected an array, found \"coin\""},
    {"audio config music mistyped", Asset::AudioConfig, R"({"musicAudioClips": ["m1", 2]})",
     "musicAudioClips[1]: expected a string, found 2"},
    {"audio config without a clip", Asset::AudioConfig, R"({"hornLong": null})", "hornLong: missing"},
    {"ad keys all defaults", Asset::AdKeyConfig, "{}", nullptr},
    {"ad key mistyped", Asset::AdKeyConfig, R"({"Guide": 5})", "Guide: expected a string, found 5"},
};
}  // namespace

// Joining the fixture with the parameter interface gives each row its own SetUp, so errors from
// one case cannot show up in the next.
class AssetValidation : public DataTest, public ::testing::WithParamInterface<Case> {};

TEST_P(AssetValidation, ReportsTheFirstFaultOnceAndRejects) {
  const Case& c = GetParam();
  // Valid builds a new value on each call, so patching it leaves the other cases untouched.
  json j = Valid(c.asset);
  j.merge_patch(json::parse(c.patch));
  const bool accepted = Accepts(c.asset, j, FileOf(c.asset));
  if (c.message) {
    EXPECT_FALSE(accepted);
    // Equality with a one-element list checks the wording and also that nothing else was logged,
    // neither a repeat nor a follow-up fault.
    EXPECT_EQ(errors, std::vector<std::string>{std::string(FileOf(c.asset)) + ": " + c.message});
  } else {
    EXPECT_TRUE(accepted);
    // The streamed text is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, AssetValidation, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // Test names may hold only letters, digits and underscores, so "level
                           // heading 45" becomes "level_heading_45". They must also be unique: two
                           // descriptions that differ only in punctuation would clash.
                           std::string name = info.param.what;
                           // The cast matters because isalnum is undefined for negative values,
                           // which a plain char can hold.
                           for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

using AssetReaderTest = DataTest;

TEST_F(AssetReaderTest, TopLevelMustBeAnObject) {
  // With no field to name, the message says "(top level)" in its place.
  EXPECT_EQ(GameConfig::FromJson(json::array(), "GameConfig.json"), nullptr);
  EXPECT_EQ(errors, std::vector<std::string>{"GameConfig.json: (top level): expected an object, found []"});
}

TEST_F(AssetReaderTest, UnknownFieldsAreWarnedAboutButAccepted) {
  auto config =
      GameConfig::FromJson(json::parse(R"({"fiveStarReview": 3, "defeatPageDelayTime": 2})"), "GameConfig.json");
  ASSERT_NE(config, nullptr);
  // The input spells the key fiveStarReview, without the inner "s", so its 3 is ignored and the
  // real field keeps the default 1. The correctly spelled delay beside it is still read.
  EXPECT_EQ(config->fiveStarsReview, 1);
  EXPECT_FLOAT_EQ(config->defeatPageDelayTime, 2.f);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(warnings, std::vector<std::string>{"GameConfig.json: fiveStarReview: unknown field, ignored"});
}

TEST_F(AssetReaderTest, DefaultsOfTheConfigurationRecords) {
  // An empty object leaves each field at its default, which pins the values a shipped file may
  // rely on when it omits them.
  auto game = GameConfig::FromJson(json::object(), "GameConfig.json");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->fiveStarsReview, 1);
  for (float v : {game->bgmVolumePercentage, game->successVolumePercentage, game->failVolumePercentage,
                  game->passVolumePercentage})
    EXPECT_FLOAT_EQ(v, 0.8f);
  EXPECT_FLOAT_EQ(game->defeatPageDelayTime, 1.f);
  EXPECT_EQ(game->peopleSmallImageSize, engine::Vector2(240, 240));
  EXPECT_EQ(game->particleSmallImagePos, engine::Vector2(0, 0));

  // One key is given and the rest are left out, which shows that defaults apply field by field.
  // RVDefeatRetry defaults to its own name, while the two VideoEnd keys have shorter texts of
  // their own.
  auto keys = AdKeyConfig::FromJson(json::parse(R"({"Guide": "guide_key"})"), "AdKeyConfig.json");
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(keys->Guide, "guide_key");
  EXPECT_EQ(keys->RVDefeatRetry, "RVDefeatRetry");
  EXPECT_EQ(keys->VideoEndLevelThresholdKey, "end");
  EXPECT_EQ(keys->VideoEndFrequencyKey, "end_fre");
  // Falling back to a default is silent, unlike a field that is present with the wrong type.
  EXPECT_TRUE(errors.empty());
}
