/*
 * Covers a typed settings layer that keeps a cache in front of PlayerPrefs and stores entries
 * under the prefix "settings_". A set writes both places, while a read fills only the cache.
 * Restart drops the cache and keeps the stored entries, so a read after it shows what was really
 * persisted. The last test exercises the date parser directly.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/player_prefs.h"
#include "kit/core/date_time.h"
#include "kit/core/game_settings_prefs.h"
#include "kit_fixture.h"

using engine::PlayerPrefs;
using GameSettingsPrefsTest = KitTest;

TEST_F(GameSettingsPrefsTest, AReadCachesItsAnswerAndStoresNothing) {
  EXPECT_EQ(GameSettingsPrefs::GetInt("Count", 3), 3);
  // The first call cached its default of 3, so the new default of 7 has no effect until the cache
  // is gone.
  EXPECT_EQ(GameSettingsPrefs::GetInt("Count", 7), 3);
  EXPECT_FALSE(PlayerPrefs::HasKey("settings_Count"));
  Restart();
  EXPECT_EQ(GameSettingsPrefs::GetInt("Count", 7), 7);
}

TEST_F(GameSettingsPrefsTest, ASetGoesToTheCacheAndTheStoredEntry) {
  GameSettingsPrefs::SetInt("Count", 4);
  GameSettingsPrefs::SetFloat("Volume", 0.5f);
  GameSettingsPrefs::SetString("RealNameAuthPlayerId", "p-1");
  EXPECT_EQ(PlayerPrefs::GetInt("settings_Count"), 4);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("settings_Volume"), 0.5f);
  Restart();
  EXPECT_EQ(GameSettingsPrefs::GetInt("Count", 0), 4);
  EXPECT_FLOAT_EQ(GameSettingsPrefs::GetFloat("Volume", 1.f), 0.5f);
  EXPECT_EQ(GameSettingsPrefs::GetString("RealNameAuthPlayerId", ""), "p-1");
}

TEST_F(GameSettingsPrefsTest, BoolsAreStoredAsOneOrZeroAndOnlyOneIsTrue) {
  GameSettingsPrefs::SetBool("IsAdFree", true);
  EXPECT_EQ(PlayerPrefs::GetInt("settings_IsAdFree"), 1);
  GameSettingsPrefs::SetBool("IsAdFree", false);
  EXPECT_EQ(PlayerPrefs::GetInt("settings_IsAdFree"), 0);

  struct Case {
    int stored;
    bool expected;
  };
  for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    PlayerPrefs::SetInt("settings_Flag", c.stored);
    // Without this the answer cached for the previous value would be returned, and 0 would still
    // read as true.
    GameSettingsPrefs::ClearCaches();
    // The default is true, so a false answer proves that the stored number was judged rather than
    // replaced by the default.
    EXPECT_EQ(GameSettingsPrefs::GetBool("Flag", true), c.expected) << c.stored;
  }
}

TEST_F(GameSettingsPrefsTest, AnEntryOfAnotherTypeReadsAsTheDefault) {
  PlayerPrefs::SetString("settings_Age", "twelve");
  EXPECT_EQ(GameSettingsPrefs::GetInt("Age", 0), 0);
  EXPECT_TRUE(GameSettingsPrefs::GetBool("IsMusicEnabled", true));
}

TEST_F(GameSettingsPrefsTest, DateTimesComeBackToTheSecond) {
  using namespace std::chrono;
  const DateTime when = sys_days{2024y / March / 7} + 18h + 5min + 9s + 250ms;
  GameSettingsPrefs::SetDateTime("LeaveTime", when);
  // Month comes first, and the text has no fraction, so the 250 ms are lost.
  EXPECT_EQ(PlayerPrefs::GetString("settings_LeaveTime"), "03/07/2024 18:05:09");
  Restart();
  // Rounding down to 18:05:09 matches what the stored text can carry.
  EXPECT_EQ(GameSettingsPrefs::GetDateTime("LeaveTime", DateTime{}), floor<seconds>(when));
}

TEST_F(GameSettingsPrefsTest, ADateTimeThatDoesNotParseRaises) {
  PlayerPrefs::SetString("settings_Today", "yesterday");
  // Unlike a number of the wrong type, an unreadable date does not fall back to the default.
  EXPECT_THROW(GameSettingsPrefs::GetDateTime("Today", DateTime{}), std::invalid_argument);
}

TEST(DateTimeText, ReadsTheStoredFormAndCommonOnes) {
  using namespace std::chrono;
  const DateTime expected = sys_days{2023y / December / 31} + 23h + 59min + 58s;
  // A space or a T may separate date and time, and a trailing Z does not shift the result.
  for (const char* text : {"12/31/2023 23:59:58", "2023-12-31 23:59:58", "2023-12-31T23:59:58", "2023-12-31T23:59:58Z"})
    EXPECT_EQ(ParseDateTime(text), expected) << text;
  // A date alone means midnight.
  EXPECT_EQ(ParseDateTime("12/31/2023"), DateTime{sys_days{2023y / December / 31}});
  // Ranges are checked against the calendar: month 13, 30 February and hour 24 are refused, as is
  // trailing text.
  for (const char* bad : {"", "13/01/2023 00:00:00", "02/30/2023 00:00:00", "12/31/2023 24:00:00", "12/31/2023 x"})
    EXPECT_THROW(ParseDateTime(bad), std::invalid_argument) << bad;
}
