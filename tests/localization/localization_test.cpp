// Choosing the current language, English fallback with one warning, placeholders, and the
// shipped term tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "kit/core/gm_manager.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "kit/localization/language_manager.h"
#include "kit/localization/loc.h"
#include "kit/localization/localization_package.h"
#include "kit/localization/terms.h"
#include "kit_core/kit_fixture.h"

namespace {

// Gives each test a language manager in its start state and a list of the warnings logged while it
// runs. Language and listeners are program-wide, so both are undone at the end, or one test's
// choice of language would reach the next.
class LocalizationTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    LanguageManager::Reset();
    // The listener captures this fixture, so its id is kept for TearDown to remove it before the
    // object is destroyed.
    warningListener_ = engine::Debug::AddListener([this](engine::LogType type, const std::string& line) {
      if (type == engine::LogType::Warning) warnings.push_back(line);
    });
  }
  void TearDown() override {
    // Removed first, so that nothing logged during the rest of the teardown is added to the list.
    engine::Debug::RemoveListener(warningListener_);
    LanguageManager::Reset();
    KitTest::TearDown();
  }
  int WarningsContaining(const std::string& part) const {
    return static_cast<int>(std::count_if(warnings.begin(), warnings.end(),
                                          [&](const std::string& w) { return w.find(part) != std::string::npos; }));
  }
  // Puts a term table in place of a shipped one.
  static void UseTable(const std::string& code, std::vector<std::pair<std::string, std::string>> terms) {
    auto table = std::make_unique<TermTable>();
    for (auto& [term, text] : terms) table->terms.emplace(term, text);
    // The table is handed over to the resources under the path made from its language code. Tests
    // call this before they choose the language.
    engine::Resources::RegisterAsset("Localization/" + code, std::move(table));
  }

  std::vector<std::string> warnings;

 private:
  int warningListener_ = 0;
};

TEST_F(LocalizationTest, ChoosesTheLanguageFromTheBuildSwitchOrTheDevice) {
  using engine::SystemLanguage;
  // The device counts only with FollowSystem. The last two rows pair a fixed setting with a
  // different device language to show that the setting wins.
  struct Case {
    DefaultLanguage setting;
    SystemLanguage device;
    const char* language;
    const char* code;
  };
  const Case cases[] = {
      {DefaultLanguage::FollowSystem, SystemLanguage::ChineseSimplified, "Chinese (Simplified)", "zh-CN"},
      {DefaultLanguage::FollowSystem, SystemLanguage::ChineseTraditional, "Chinese (Traditional)", "zh-TW"},
      {DefaultLanguage::FollowSystem, SystemLanguage::English, "English", "en"},
      // A language we ship no table for is made current unchanged.
      {DefaultLanguage::FollowSystem, SystemLanguage::Japanese, "Japanese", ""},
      {DefaultLanguage::Chinese_Traditional, SystemLanguage::English, "Chinese (Traditional)", "zh-TW"},
      {DefaultLanguage::English, SystemLanguage::ChineseSimplified, "English", "en"},
  };
  for (const Case& c : cases) {
    engine::Application::SetSystemLanguage(c.device);
    LanguageManager::ChangeLanguageTo(c.setting);
    EXPECT_EQ(LocalizationPackage::CurrentLanguage(), c.language) << c.language;
    // A language without a table has an empty code, though its name is still the current language.
    EXPECT_EQ(LocalizationPackage::CurrentLanguageCode(), c.code) << c.language;
  }
  // The device language is shared by the whole program, so it is put back for the tests that
  // follow.
  engine::Application::SetSystemLanguage(SystemLanguage::English);
}

TEST_F(LocalizationTest, InitFollowsTheShippedBuildConfig) {
  engine::Application::SetSystemLanguage(engine::SystemLanguage::ChineseSimplified);
  // Empties the debug panel first, so that the count of one below is what Init added.
  GMManager::Reset();
  LanguageManager::Init();  // the shipped BuildConfig follows the device
  EXPECT_EQ(LocalizationPackage::CurrentLanguage(), "Chinese (Simplified)");
  EXPECT_EQ(Terms::Level(), "关卡");
  EXPECT_EQ(GMManager::SectionCount(), 1u) << "the language section of the debug panel";
  GMManager::Reset();
  engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
}

TEST_F(LocalizationTest, AnUnknownDeviceLanguageShowsEnglishWithOneWarning) {
  engine::Application::SetSystemLanguage(engine::SystemLanguage::Japanese);
  LanguageManager::ChangeLanguageTo(DefaultLanguage::FollowSystem);
  EXPECT_EQ(Terms::Level(), "Level");
  EXPECT_EQ(Loc::GetModelText("LevelCaption", 3), "Level 3");
  // Two texts were looked up in the missing language, yet the warning that names it comes once.
  EXPECT_EQ(WarningsContaining("Japanese"), 1);
  engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
}

TEST_F(LocalizationTest, ATermMissingInOneLanguageFallsBackToEnglishWarnedOnce) {
  UseTable("en", {{"Level", "Level"}, {"GetReward", "Get reward"}});
  UseTable("zh-CN", {{"Level", "关卡"}});
  LanguageManager::ChangeLanguageTo("Chinese (Simplified)");
  EXPECT_EQ(Terms::Level(), "关卡");
  EXPECT_EQ(Terms::GetReward(), "Get reward");
  // Asked a second time on purpose: the fallback must give the same text again without a second
  // warning.
  EXPECT_EQ(Terms::GetReward(), "Get reward");
  EXPECT_EQ(WarningsContaining("\"GetReward\""), 1);
  // The total is one as well, so the fallback logs nothing else under another wording.
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(LocalizationTest, ATermMissingEverywhereIsEmptyWithOneWarningPerLookup) {
  // In English there is nothing to fall back to; in Traditional Chinese the fallback to English is
  // tried and fails too. Both must end in a single warning, not one for each table searched.
  for (const char* language : {"English", "Chinese (Traditional)"}) {
    warnings.clear();
    LanguageManager::ChangeLanguageTo(language);
    EXPECT_EQ(Loc::GetModelText("NoSuchTerm", 1), "") << language;
    // Stops the test here if the list is empty, because the next line reads its first entry.
    ASSERT_EQ(warnings.size(), 1u) << language;
    EXPECT_EQ(warnings[0], " IDT :NoSuchTerm is Null ");
  }
}

TEST_F(LocalizationTest, PlaceholdersAreReplacedInOrder) {
  UseTable("en", {{"Two", "{0} of {1}"}, {"Mixed", "{1}{0}{1} {x} {} {12}"}});
  EXPECT_EQ(Loc::GetModelText("Two", 3, "ten"), "3 of ten");
  // Arguments become text in a fixed style: 1.5 has no trailing zeros and a bool is written with a
  // capital letter.
  EXPECT_EQ(Loc::GetModelText("Two", 1.5f, true), "1.5 of True");
  // The same argument may be used twice, and in any order: with a and b, {1}{0}{1} gives bab.
  // Braces without a number, or with a number that has no argument, such as {12}, stay in the text
  // as they are.
  EXPECT_EQ(Loc::GetModelText("Mixed", "a", "b"), "bab {x} {} {12}");

  const std::vector<std::string> both{"first", "second"}, one{"only"};
  EXPECT_EQ(Loc::GetModelTextMultiReplace("Two", &both), "first of second");
  // A list that is too short leaves the unmatched placeholder standing and does not warn, as the
  // empty warning list below shows.
  EXPECT_EQ(Loc::GetModelTextMultiReplace("Two", &one), "only of {1}");
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(Loc::GetModelTextMultiReplace("Two", nullptr), "");
  EXPECT_EQ(Loc::GetModelTextMultiReplace("Absent", &one), "");
  // One warning for the null list and one for the absent term: both cases share the same message.
  EXPECT_EQ(WarningsContaining(" is Null or replaceList is null "), 2);
}

TEST_F(LocalizationTest, BadTablesAreReportedByFileAndField) {
  // Without a terms object there is no table at all, so the result is null.
  EXPECT_EQ(TermTable::FromJson(nlohmann::json::parse(R"({"words": {}})"), "Localization/x.json"), nullptr);
  auto table = TermTable::FromJson(nlohmann::json::parse(R"({"terms": {"A": "a", "B": 2}})"), "Localization/x.json");
  ASSERT_NE(table, nullptr);
  // A single bad entry does not spoil the table: B is a number and is dropped with an error, while
  // A is kept.
  EXPECT_EQ(table->terms.size(), 1u);
  ASSERT_EQ(errors.size(), 2u);
  // The errors come in the order of the two calls, the first naming the field that is absent and
  // the second the entry of the wrong type.
  EXPECT_NE(errors[0].find("Localization/x.json: terms"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("Localization/x.json: terms.B"), std::string::npos) << errors[1];
}

}  // namespace
