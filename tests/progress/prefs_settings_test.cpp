/*
 * Checks typed settings addressed by key: their defaults, their stored form in PlayerPrefs, the
 * type check on access and the validation of the JSON asset that describes them. Tests change
 * values through the static accessors, look at the raw stored entry, and then reload, so that what
 * they read back must come from storage and not from memory.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/player_prefs.h"
#include "engine/core/resources.h"
#include "game/progress/prefs_settings.h"
#include "kit_core/kit_fixture.h"

using engine::PlayerPrefs;
using Key = PrefsSettings::Key;

class PrefsSettingsTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // A fatal failure in SetUp skips the test body, so the tests can use the asset without
    // checking it again.
    ASSERT_NE(PrefsSettings::prefsSettings(), nullptr);
  }
  // A new run: stored settings written and read back, the asset loaded afresh.
  void RestartGame() {
    Restart();
    // The loaded asset holds values in memory; if it stayed loaded, a write that never reached
    // storage would go unnoticed.
    engine::Resources::UnloadAll();
  }
};

TEST_F(PrefsSettingsTest, AFreshInstallAnswersTheShippedDefaults) {
  struct Case {
    Key key;
    int value;
  };
  // Several defaults are not zero (10, 19 and 28), so a lookup that merely answers 0 for an absent
  // entry fails here.
  for (Case c : {Case{Key::CurrentLevelID, 0}, Case{Key::ActualLevelID, 0}, Case{Key::CarSkinID, 0},
                 Case{Key::EnvironmentSkinID, 10}, Case{Key::CoinsCountID, 0}, Case{Key::PeopleSkinID, 19},
                 Case{Key::CarParticleSkinID, 28}})
    EXPECT_EQ(PrefsSettings::GetInt(c.key), c.value) << PrefsSettings::KeyName(c.key);
  EXPECT_TRUE(PrefsSettings::GetBool(Key::Vibration));
  EXPECT_FLOAT_EQ(PrefsSettings::GetFloat(Key::Volume), 1.f);
  // Reading a default must not store it: this key was read in the loop above and still has no
  // entry.
  EXPECT_FALSE(PrefsSettings::HasKey(Key::CoinsCountID));
  EXPECT_TRUE(errors.empty());
}

TEST_F(PrefsSettingsTest, ASetIsStoredAtOnceAndSurvivesARestart) {
  PrefsSettings::SetInt(Key::CoinsCountID, 5);
  // Read raw and before any restart, so the write must have happened inside SetInt.
  EXPECT_EQ(PlayerPrefs::GetInt("settings_CoinsCountID"), 5);
  PrefsSettings::SetBool(Key::Vibration, false);
  // Booleans are stored as text, not as 0 or 1.
  EXPECT_EQ(PlayerPrefs::GetString("settings_Vibration"), "False");
  PrefsSettings::SetFloat(Key::Volume, 0.25f);
  RestartGame();
  EXPECT_EQ(PrefsSettings::GetInt(Key::CoinsCountID), 5);
  EXPECT_FALSE(PrefsSettings::GetBool(Key::Vibration));
  EXPECT_FLOAT_EQ(PrefsSettings::GetFloat(Key::Volume), 0.25f);

  PrefsSettings::RemoveKey(Key::CoinsCountID);
  RestartGame();
  EXPECT_EQ(PrefsSettings::GetInt(Key::CoinsCountID), 0);
}

TEST_F(PrefsSettingsTest, TheVolumeEntryIsSharedWithTheKitStore) {
  // The other store uses the bare name, yet it must reach the same entry that Key::Volume reads
  // after the restart.
  GameSettingsPrefs::SetFloat("Volume", 0.5f);
  RestartGame();
  EXPECT_FLOAT_EQ(PrefsSettings::GetFloat(Key::Volume), 0.5f);
}

TEST_F(PrefsSettingsTest, AnotherTypeThrowsAndTouchesNothing) {
  using Action = void (*)();
  // Each call uses an accessor of a type other than the key's own. Near matches are refused too:
  // an int setting does not accept a long, nor a float setting a double. The lambdas capture
  // nothing, so they convert to plain function pointers.
  const Action misuses[] = {
      [] { (void)PrefsSettings::GetBool(Key::CoinsCountID); },
      [] { (void)PrefsSettings::GetFloat(Key::CoinsCountID); },
      [] { (void)PrefsSettings::GetString(Key::CarSkinID); },
      [] { (void)PrefsSettings::GetInt(Key::Vibration); },
      [] { (void)PrefsSettings::GetDateTime(Key::Volume); },
      [] { PrefsSettings::SetBool(Key::CoinsCountID, true); },
      [] { PrefsSettings::SetLong(Key::CoinsCountID, 3); },
      [] { PrefsSettings::SetDouble(Key::Volume, 0.5); },
      [] { PrefsSettings::SetDateTime(Key::ActualLevelID, "01/01/2024 00:00:00"); },
  };
  for (Action misuse : misuses) {
    try {
      misuse();
      // Reached only when the call did not throw; the failure is not fatal, so the remaining calls
      // are still tried.
      ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), "Incorrect settings type");
    }
  }
  // The refused setters above must have failed before writing, so neither key has an entry.
  EXPECT_FALSE(PrefsSettings::HasKey(Key::CoinsCountID));
  EXPECT_FALSE(PrefsSettings::HasKey(Key::Volume));
  EXPECT_EQ(PrefsSettings::GetInt(Key::CoinsCountID), 0);
}

TEST_F(PrefsSettingsTest, EveryTypeKeepsItsStoredForm) {
  auto* p = PrefsSettings::prefsSettings();
  // Retype two unused keys for the text-stored types.
  p->settings.settingInfos[static_cast<int>(Key::KeysCountID)] = {Key::KeysCountID, PrefsSettings::FieldType::Long, 0};
  p->settings.longSettings = {{7, 7}};
  p->settings.settingInfos[static_cast<int>(Key::LastKeyPickedLevelID)] = {Key::LastKeyPickedLevelID,
                                                                          PrefsSettings::FieldType::Double, 0};
  p->settings.doubleSettings = {{0.5, 0.5}};
  // 1 << 40 is 1099511627776, too large for 32 bits, so any narrowing on the way would show.
  PrefsSettings::SetLong(Key::KeysCountID, 1LL << 40);
  PrefsSettings::SetDouble(Key::LastKeyPickedLevelID, 0.1);
  EXPECT_EQ(PlayerPrefs::GetString("settings_KeysCountID"), "1099511627776");
  EXPECT_EQ(PlayerPrefs::GetString("settings_LastKeyPickedLevelID"), "0.1");
  // Loads into the same asset object; unloading it as RestartGame does would lose the two retyped
  // entries.
  p->Load();
  EXPECT_EQ(PrefsSettings::GetLong(Key::KeysCountID), 1LL << 40);
  EXPECT_DOUBLE_EQ(PrefsSettings::GetDouble(Key::LastKeyPickedLevelID), 0.1);
  // A stored text that is not a number loads as the default.
  PlayerPrefs::SetString("settings_KeysCountID", "lots");
  p->Load();
  EXPECT_EQ(PrefsSettings::GetLong(Key::KeysCountID), 7);
}

TEST_F(PrefsSettingsTest, AnInvalidAssetIsReportedAndTheStoreStillWorks) {
  // The entry at position 0 claims key 1, which breaks the rule that an entry sits at its key's
  // number. The error must name the path to the field.
  const nlohmann::json bad = nlohmann::json::parse(R"({"settings": {"settingInfos": [{"key": 1, "fieldType": 0, "index": 0}]}})");
  EXPECT_EQ(PrefsSettings::FromJson(bad, "PrefsSettings.json"), nullptr);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("PrefsSettings.json: settings.settingInfos[0].key"), std::string::npos) << errors[0];

  // The key fits its position this time, but there is no list of values for index 3 to point into.
  const nlohmann::json wrongIndex = nlohmann::json::parse(
      R"({"settings": {"settingInfos": [{"key": 0, "fieldType": 0, "index": 3}]}})");
  EXPECT_EQ(PrefsSettings::FromJson(wrongIndex, "PrefsSettings.json"), nullptr);
}
