/*
 * Checks how the kit finds, reads and caches its JSON settings assets, and how string pairs become
 * a Java map. Cases that need their own files point the asset root at a temporary folder, write
 * small JSON texts there and ask ResourcesManager or LumakitManager for the typed asset. Loaded
 * assets stay in memory, so a rewritten file is seen only after all assets are unloaded. Faults in
 * a file show up as a null asset plus an error line, which the base fixture collects.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/resources.h"
#include <map>
#include <vector>

#include "engine/android/java_hash_map.h"
#include "kit/core/android_utils.h"
#include "kit/core/app_config.h"
#include "kit/core/build_config.h"
#include "kit/core/lumakit_manager.h"
#include "kit/core/resources_manager.h"
#include "kit/core/save_file_config.h"
#include "kit_fixture.h"

namespace fs = std::filesystem;

class KitConfigTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // The asset root is shared by the whole process, so the one in use is remembered and put back
    // in TearDown, before the base class deletes the folder a test may have pointed it to.
    savedRoot_ = engine::Resources::Root();
  }
  void TearDown() override {
    engine::Resources::SetRoot(savedRoot_);
    KitTest::TearDown();
  }
  // The folder itself is not created until the first Write, so right after this call no asset can
  // be found.
  void UseTempRoot() { engine::Resources::SetRoot((dir / "assets").string()); }
  // The path is an asset name without its extension and may include a folder, which is created
  // when needed. An existing file is replaced. The stream is a temporary that closes at the end of
  // its statement, so the text is complete on disk before an asset is loaded.
  void Write(const std::string& path, const std::string& json) {
    const fs::path file = dir / "assets" / (path + ".json");
    fs::create_directories(file.parent_path());
    std::ofstream(file) << json;
  }

 private:
  std::string savedRoot_;
};

TEST_F(KitConfigTest, TheShippedAssetsLoad) {
  const AppConfig* app = LumakitManager::AppConfig();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->SoftwareRegistration, "2021SRXXXXXXX");
  EXPECT_EQ(app->CADPADesc, AppConfig::kDefaultCADPADesc);
  ASSERT_NE(LumakitManager::BuildConfig(), nullptr);
  EXPECT_EQ(LumakitManager::BuildConfig()->FirstSceneName, "Game");
  const SaveFileConfig* save = ResourcesManager::GetAsset<SaveFileConfig>();
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->EncryptKey.size(), 32u);
  // Loading must also be quiet: an asset that loads but logs an error fails here.
  EXPECT_TRUE(errors.empty());
}

TEST_F(KitConfigTest, ThePlatformFolderComesFirstThenTheBareName) {
  UseTempRoot();
  EXPECT_EQ(ResourcesManager::GetAsset<AppConfig>(), nullptr);
  Write("AppConfig", R"({"AppName1": "bare"})");
  // Clears the state left by the failed lookup above, so the next one goes to the file just
  // written.
  engine::Resources::UnloadAll();
  ASSERT_NE(ResourcesManager::GetAsset<AppConfig>(), nullptr);
  EXPECT_EQ(ResourcesManager::GetAsset<AppConfig>()->AppName1, "bare");
  Write("OrvexAndroid/AppConfig", R"({"AppName1": "platform"})");
  engine::Resources::UnloadAll();
  // Both files exist now, and the one in the platform folder wins over the bare name.
  EXPECT_EQ(ResourcesManager::GetAsset<AppConfig>()->AppName1, "platform");
}

TEST_F(KitConfigTest, TheManagerCachesItsAssetAndReloadsItOnceDestroyed) {
  UseTempRoot();
  Write("OrvexAndroid/AppConfig", R"({"AppName2": "one"})");
  const AppConfig* first = LumakitManager::AppConfig();
  ASSERT_NE(first, nullptr);
  Write("OrvexAndroid/AppConfig", R"({"AppName2": "two"})");
  // The file already says "two", but the manager still answers from the asset it holds.
  EXPECT_EQ(LumakitManager::AppConfig()->AppName2, "one");
  // The pointer first must not be used from here on, because the asset behind it is gone.
  engine::Resources::UnloadAll();
  EXPECT_EQ(LumakitManager::AppConfig()->AppName2, "two");
}

TEST_F(KitConfigTest, NewAssetValuesAndFaultsNamingTheField) {
  UseTempRoot();
  // An empty object sets no field, so the values checked below are the defaults of the types.
  Write("OrvexAndroid/BuildConfig", "{}");
  Write("OrvexAndroid/AppConfig", "{}");
  const BuildConfig* build = ResourcesManager::GetAsset<BuildConfig>();
  ASSERT_NE(build, nullptr);
  EXPECT_TRUE(build->IsGMEnabled && build->AdDebug && build->AnalyticsDebug);
  EXPECT_EQ(build->Language, DefaultLanguage::FollowSystem);
  const AppConfig* app = ResourcesManager::GetAsset<AppConfig>();
  EXPECT_EQ(app->SplashBgColor, engine::Color(0.13f, 0.13f, 0.13f, 1.f));
  EXPECT_EQ(app->UMengChannelId, "AppStore");
  EXPECT_FLOAT_EQ(app->AdLoadInterval, 20.f);

  struct Case {
    const char* path;
    const char* json;
    const char* field;
  };
  // Each text has one bad field: a key of 9 characters where the shipped one has 32, a language
  // number that is refused, and a colour with two components.
  const Case cases[] = {{"OrvexAndroid/SaveFileConfig", R"({"EncryptKey": "too short"})", "EncryptKey"},
                        {"OrvexAndroid/BuildConfig", R"({"Language": 7})", "Language"},
                        {"OrvexAndroid/AppConfig", R"({"SplashBgColor": [1, 2]})", "SplashBgColor"}};
  for (const Case& c : cases) {
    // Unloading forces a fresh load, and clearing the errors makes errors[0] belong to this case.
    engine::Resources::UnloadAll();
    errors.clear();
    Write(c.path, c.json);
    // The asset type is a template argument fixed at compile time, so the end of the path selects
    // which call to make.
    const bool loaded = std::string(c.path).ends_with("SaveFileConfig")
                            ? ResourcesManager::GetAsset<SaveFileConfig>() != nullptr
                        : std::string(c.path).ends_with("BuildConfig") ? ResourcesManager::GetAsset<BuildConfig>() != nullptr
                                                                       : ResourcesManager::GetAsset<AppConfig>() != nullptr;
    EXPECT_FALSE(loaded) << c.path;
    ASSERT_FALSE(errors.empty()) << c.path;
    EXPECT_NE(errors[0].find(c.field), std::string::npos) << errors[0];
  }
}

// Works from a pointer to a vector of pairs as well as to a std::map. An empty container gives an
// empty Java map, while a null pointer gives a null object.
TEST(AndroidUtilsTest, ToAndroidMapPutsEveryEntryInOrder) {
  const std::vector<std::pair<std::string, std::string>> params = {{"level", "3"}, {"coins", "20"}};
  const engine::AndroidJavaObject map = AndroidUtils::ToAndroidMap(&params);
  ASSERT_EQ(map.className(), "java.util.HashMap");
  const engine::JavaHashMap* impl = engine::JavaHashMap::Of(map);
  ASSERT_NE(impl, nullptr);
  ASSERT_EQ(impl->entries().size(), 2u);
  // Entries are variants; std::get throws if the key or value was stored as something other than a
  // string.
  EXPECT_EQ(std::get<std::string>(impl->entries()[0].first), "level");
  EXPECT_EQ(std::get<std::string>(impl->entries()[1].second), "20");

  const std::map<std::string, std::string> empty;
  EXPECT_EQ(engine::JavaHashMap::Of(AndroidUtils::ToAndroidMap(&empty))->entries().size(), 0u);
  // The cast names the container type, which a bare nullptr would leave open.
  EXPECT_TRUE(AndroidUtils::ToAndroidMap(static_cast<const std::map<std::string, std::string>*>(nullptr)).IsNull());
}
