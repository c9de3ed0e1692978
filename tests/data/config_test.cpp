/*
 * Exercises the ConfigManager accessors and the configuration assets behind them, mostly against
 * JSON files written to a temporary assets folder and once against the shipped ones. The fixture
 * drops loaded assets and resets ConfigManager around a test, so it starts with nothing loaded and
 * no logged lines. UseTempRoot has to precede the first access, or the lookup goes to the shipped
 * folder. A file rewritten later shows up only after the loaded asset is destroyed or, following a
 * failed load, after Reset.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "data/config_manager.h"
#include "data/game_configurations.h"
#include "data_fixture.h"
#include "engine/core/random.h"

using ConfigTest = DataTest;

namespace {
// Only Main varies, so a test can tell from it which version of the file was read. The argument is
// pasted in unescaped and must hold no quote or backslash.
std::string UiConfig(const std::string& mainPage) {
  return R"({"Main": ")" + mainPage + R"(", "Settle": "S", "Settings": "S", "Defeat": "D", "FlyCoin": "F",
    "Present": "P", "SignIn": "S", "Emoji": "E",
    "spriteAtlas": [{"name": "Common", "sprites": ["coin", "lock"]},
                    {"name": "Emoji", "sprites": ["hit", "coin"]}]})";
}
}  // namespace

TEST_F(ConfigTest, AnAssetIsLoadedOnceAndAgainOnlyAfterItWasDestroyed) {
  UseTempRoot();
  Write("UIConfig", UiConfig("UI/First"));
  const UIConfig* first = ConfigManager::UIConfig();
  ASSERT_NE(first, nullptr);
  Write("UIConfig", UiConfig("UI/Second"));
  EXPECT_EQ(ConfigManager::UIConfig(), first);
  EXPECT_EQ(ConfigManager::UIConfig()->main, "UI/First");  // the file was not read again

  // The pointer in first must not be read past this point, so the test asks for the asset again.
  engine::Resources::UnloadAll();  // destroys the cached asset
  ASSERT_NE(ConfigManager::UIConfig(), nullptr);
  EXPECT_EQ(ConfigManager::UIConfig()->main, "UI/Second");
  EXPECT_TRUE(errors.empty());
}

TEST_F(ConfigTest, AdAssetsPreferThePlatformFolder) {
  UseTempRoot();
  Write("AdKeyConfig", R"({"Guide": "bare"})");
  ASSERT_NE(ConfigManager::AdKeyConfig(), nullptr);
  EXPECT_EQ(ConfigManager::AdKeyConfig()->Guide, "bare");

  Write("OrvexAndroid/AdKeyConfig", R"({"Guide": "platform"})");
  // Without this the bare asset would still be held and the new platform file would go unnoticed.
  engine::Resources::UnloadAll();
  ASSERT_NE(ConfigManager::AdKeyConfig(), nullptr);
  EXPECT_EQ(ConfigManager::AdKeyConfig()->Guide, "platform");
  // A rejected platform asset falls back to the bare one.
  Write("OrvexAndroid/AdKeyConfig", R"({"Guide": 1})");
  engine::Resources::UnloadAll();
  ASSERT_NE(ConfigManager::AdKeyConfig(), nullptr);
  EXPECT_EQ(ConfigManager::AdKeyConfig()->Guide, "bare");
  // The count covers the whole test: the absent platform file at the start logged nothing, and
  // only the mistyped Guide did.
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(ConfigTest, AMissingOrRejectedAssetIsReportedOnceAndReadsAsNothing) {
  UseTempRoot();
  Write("GameConfig", R"({"defeatPageDelayTime": "soon"})");
  // Six accesses in three rounds yield just two log lines, because a failed load is remembered as
  // well as a successful one.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ConfigManager::GameConfig(), nullptr);
    EXPECT_EQ(ConfigManager::AudioConfig(), nullptr);
  }
  EXPECT_EQ(errors, (std::vector<std::string>{"GameConfig.json: defeatPageDelayTime: expected a number, found \"soon\"",
                                              "ConfigManager: resource \"AudioConfig\" is missing"}));
  // Once mended, Reset lets the next access load it.
  Write("GameConfig", R"({"defeatPageDelayTime": 2})");
  // Mending the file is not enough: the remembered failure still answers until Reset forgets it.
  EXPECT_EQ(ConfigManager::GameConfig(), nullptr);
  ConfigManager::Reset();
  ASSERT_NE(ConfigManager::GameConfig(), nullptr);
  EXPECT_FLOAT_EQ(ConfigManager::GameConfig()->defeatPageDelayTime, 2.f);
}

TEST_F(ConfigTest, ShippedConfigurationLoads) {
  ASSERT_NE(ConfigManager::GameConfig(), nullptr);
  ASSERT_NE(ConfigManager::UIConfig(), nullptr);
  ASSERT_NE(ConfigManager::AudioConfig(), nullptr);
  ASSERT_NE(ConfigManager::AdKeyConfig(), nullptr);
  ASSERT_NE(ConfigManager::AdSceneConfig(), nullptr);
  EXPECT_EQ(ConfigManager::AdSceneConfig()->VideoEndFrequencyKey, "end_fre");
  EXPECT_NE(engine::Resources::Load<GameConfigurations>("GameConfigurations"), nullptr);
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(warnings.empty());
}

TEST_F(ConfigTest, SpritesAreFoundInAtlasOrder) {
  auto ui = UIConfig::FromJson(nlohmann::json::parse(UiConfig("M")), "UIConfig.json");
  ASSERT_NE(ui, nullptr);
  const struct {
    const char* name;
    const char* atlas;  // nullptr: nothing found
    // An empty name means no sprite was asked for and stays silent, while an unknown name is
    // logged.
    bool logged;
  } cases[] = {{"coin", "Common", false}, {"hit", "Emoji", false}, {"", nullptr, false}, {"star", nullptr, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    const AtlasSprite* found = ui->GetSpriteByName(c.name);
    ASSERT_EQ(found != nullptr, c.atlas != nullptr);
    if (found) {
      EXPECT_EQ(found->atlas, c.atlas);  // "coin" is in both atlases: the first one answers
    }
    EXPECT_EQ(errors, c.logged ? std::vector<std::string>{std::string("Could not found sprite: ") + c.name}
                               : std::vector<std::string>{});
  }
}

TEST_F(ConfigTest, RandomMusicDrawsEveryClipAndNothingFromAnEmptyList) {
  AudioConfig audio;
  EXPECT_EQ(audio.GetRandomMusic(), nullptr);
  audio.musicAudioClips = {"a", "b", "c"};
  engine::Random::InitState(7);
  std::set<std::string> drawn;
  // With even draws, the chance that 200 of them miss one of three clips is about 3 * (2/3)^200,
  // which is negligible, and the fixed seed makes the run repeatable.
  for (int i = 0; i < 200; ++i) drawn.insert(*audio.GetRandomMusic());
  EXPECT_EQ(drawn, (std::set<std::string>{"a", "b", "c"}));
}
