// The shop's catalogue and ownership: defaults, prices, selection and the save file.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "level_fixture.h"

using namespace leveltest;
using namespace engine;

// Works on a real save file in the fixture's folder. The fixture does not start the store: each
// test calls Initialise itself, so that it can first put a save in place, and Shutdown followed by
// Initialise plays the part of a new run that reads the file again.
class StoreCatalogueTest : public LevelTest {
 protected:
  std::string SaveFile() const { return (dir / StoreController::SAVE_FILE_NAME).string(); }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before a following Initialise reads it. Earlier content is replaced.
  void WriteSave(const std::string& text) const { std::ofstream(SaveFile()) << text; }
  std::vector<std::string> FilesStartingWith(const std::string& stem) const {
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      // rfind with position 0 can match just at the start of the name, which makes it a prefix
      // test.
      if (name.rfind(stem, 0) == 0) names.push_back(name);
    }
    return names;
  }
  // Gives the whole file as text. A file that cannot be opened yields an empty string, which the
  // JSON parser then rejects by throwing.
  static std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Returns a copy, so a value taken before Shutdown can still be compared with the state of the
  // next run.
  static StoreSaveData Saved() { return StoreController::savedData(); }
};

TEST_F(StoreCatalogueTest, AFreshInstallOwnsAndHasSelectedExactlyTheDefaults) {
  StoreController::Initialise(catalogue.get());
  const StoreSaveData d = Saved();
  EXPECT_EQ(d.unlockedProductsIds, (std::vector<int>{kCarSkin, kEnvSkin, kPeopleSkin, kParticleSkin}));
  EXPECT_EQ(d.selectedCharacterSkinId, kCarSkin);
  EXPECT_EQ(d.selectedEnvironmentSkinId, kEnvSkin);
  EXPECT_EQ(d.selectedPeopleSkinId, kPeopleSkin);
  EXPECT_EQ(d.selectedCharacterParticleSkinId, kParticleSkin);
  // Checks both directions: every default product is owned, and nothing else is.
  for (auto& p : catalogue->products) EXPECT_EQ(p->IsUnlocked(), p->isDefault) << p->id;
  EXPECT_EQ(std::count(logs.begin(), logs.end(), "[Store Module] Default skins initialization."), 1);
  EXPECT_TRUE(errors.empty()) << errors.front();

  // The next run reads the same state back and unlocks nothing more.
  StoreController::Shutdown();
  // Cleared so that the count below covers the second run alone; the first run did log the line
  // once.
  logs.clear();
  StoreController::Initialise(catalogue.get());
  EXPECT_EQ(Saved().unlockedProductsIds, d.unlockedProductsIds);
  EXPECT_EQ(Saved().selectedEnvironmentSkinId, kEnvSkin);
  EXPECT_EQ(std::count(logs.begin(), logs.end(), "[Store Module] Default skins initialization."), 0);
}

TEST_F(StoreCatalogueTest, TheRandomUnlockPriceRisesPerCategoryUpTo2000) {
  StoreController::Initialise(catalogue.get());
  using Setter = void (RecordData::*)(int);
  // The order matters: the position of a setter is the category number passed to GetProductPrice.
  const Setter setters[4] = {&RecordData::SetStoreCarBuyClickTime, &RecordData::SetStoreEnvironmentBuyClickTime,
                             &RecordData::SetStorePeopleBuyClickTime, &RecordData::SetStoreCarParticleBuyClickTime};
  // The price is 500 for each purchase made plus one, held at 2000. After two purchases it is
  // 1500; after three, four or five it stays 2000.
  const int prices[] = {500, 1000, 1500, 2000, 2000, 2000};
  for (int type = 0; type < 4; ++type) {
    for (int bought = 0; bought < 6; ++bought) {
      // Starts from empty records each time, so that one category alone has purchases and the
      // other three must still cost 500.
      RecordManager::Data = RecordData{};
      (RecordManager::Data.*setters[type])(bought);
      for (int other = 0; other < 4; ++other)
        EXPECT_EQ(catalogue->GetProductPrice(other), other == type ? prices[bought] : 500)
            << "category " << other << " after " << bought << " purchases in category " << type;
    }
  }
  // The two numbers just outside the valid range of 0 to 3. Each answers -1 and logs one error,
  // hence the count of two.
  for (int bad : {-1, 4}) EXPECT_EQ(catalogue->GetProductPrice(bad), -1);
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "GetProductPrice Error"), 2);
}

TEST_F(StoreCatalogueTest, OnlyARealChangeOfSelectionRaisesTheEvent) {
  StoreController::Initialise(catalogue.get());
  std::vector<int> raised;
  // The listener writes to a local of this test, so it is removed by its id before that local goes
  // away.
  const int id = StoreController::AddProductSelectedListener([&](StoreProduct* p) { raised.push_back(p->id); });
  struct Case {
    int product;
    bool changed;
  };
  // Selected already; locked; not in the catalogue (which changes nothing); owned and new.
  for (Case c : {Case{kCarSkin, false}, Case{kCarSkinB, false}, Case{99, false}}) {
    EXPECT_EQ(StoreController::TryToSelectProduct(c.product), c.changed) << c.product;
  }
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(Saved().selectedCharacterSkinId, kCarSkin);
  // Makes the skin owned without selecting it, so the next call is a real change and not a refusal
  // of a locked product.
  StoreController::savedData().UnlockProduct(kCarSkinB);
  EXPECT_TRUE(StoreController::TryToSelectProduct(kCarSkinB));
  // On disk at once, not only when the game loses the focus or ends (a reloaded tab never does).
  EXPECT_EQ(nlohmann::json::parse(Read(SaveFile())).at("selectedCharacterSkinId"), kCarSkinB);
  // The same call a second time is no change: it answers false and adds nothing to the list
  // checked next.
  EXPECT_FALSE(StoreController::TryToSelectProduct(kCarSkinB));
  EXPECT_EQ(raised, (std::vector<int>{kCarSkinB}));
  EXPECT_EQ(StoreController::GetSelectedProduct(StoreProductType::CharacterSkin)->id, kCarSkinB);
  StoreController::RemoveProductSelectedListener(id);

  // Lookups outside the catalogue answer the documented fallbacks.
  EXPECT_EQ(StoreController::GetProduct(99), catalogue->products.front().get());
  EXPECT_EQ(StoreController::GetSelectedProductSkinID(4), -1);
  // The index counts within one category: the second environment skin is 1. A car skin looked up
  // among the environment skins falls back to 0.
  EXPECT_EQ(StoreController::ProductIdToTemplateIndex(kEnvSkinB, StoreProductType::EnvironmentSkin), 1);
  EXPECT_EQ(StoreController::ProductIdToTemplateIndex(kCarSkin, StoreProductType::EnvironmentSkin), 0);
  EXPECT_EQ(StoreController::GetDefaultProductId(StoreProductType::PeopleSkin), kPeopleSkin);
}

TEST_F(StoreCatalogueTest, AnUnreadableSaveIsKeptAsideAndTheDefaultsAreUnlocked) {
  // Three ways to be unreadable: JSON that is cut short, valid JSON that is a list and not an
  // object, and an object with text where a number belongs.
  const std::string bad[] = {"{\"unlockedProductsIds\": [1, 13", "[1, 2, 3]",
                             R"({"unlockedProductsIds": [1], "selectedCharacterSkinId": "one"})"};
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    // Removes the copy kept in the round before, so that the size of one below speaks for this
    // round.
    for (const std::string& name : FilesStartingWith("StoreData.dat.corrupt-")) std::filesystem::remove(dir / name);
    WriteSave(text);
    errors.clear();
    StoreController::Initialise(catalogue.get());
    const auto kept = FilesStartingWith("StoreData.dat.corrupt-");
    ASSERT_EQ(kept.size(), 1u);
    // The copy holds the old text unchanged, so a player's data could still be recovered by hand.
    EXPECT_EQ(Read(dir / kept[0]), text);
    EXPECT_EQ(Saved().unlockedProductsIds, (std::vector<int>{kCarSkin, kEnvSkin, kPeopleSkin, kParticleSkin}));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find(SaveFile()), std::string::npos) << errors.front();
    // The save is whole again.
    const auto j = nlohmann::json::parse(Read(SaveFile()));
    EXPECT_EQ(j.at("selectedEnvironmentSkinId"), kEnvSkin);
    // Without this the store would still be running when the next bad text is written, and the
    // next Initialise would not be a fresh start.
    StoreController::Shutdown();
  }
}

TEST_F(StoreCatalogueTest, TheSaveHoldsTheFiveFieldsAndNoTemporaryFileIsLeft) {
  StoreController::Initialise(catalogue.get());
  // Buying both unlocks and selects: the checks below find the new skin at the end of the owned
  // list and as the selected environment.
  EXPECT_TRUE(StoreController::TryToBuyProduct(kEnvSkinB));
  Engine::Frame();  // the environment skin applies on the next frame (no game running: nothing to do)
  // Only the save itself is left in the folder: the temporary file was renamed over it.
  EXPECT_EQ(FilesStartingWith("StoreData"), (std::vector<std::string>{"StoreData.dat"}));
  const auto j = nlohmann::json::parse(Read(SaveFile()));
  // Goes through the same conversion that loading uses, so a field that is written but not read
  // back would show up here.
  StoreSaveData back = j.get<StoreSaveData>();
  EXPECT_EQ(back.unlockedProductsIds, (std::vector<int>{kCarSkin, kEnvSkin, kPeopleSkin, kParticleSkin, kEnvSkinB}));
  EXPECT_EQ(back.selectedEnvironmentSkinId, kEnvSkinB);
  for (const char* key : {"unlockedProductsIds", "selectedCharacterSkinId", "selectedEnvironmentSkinId",
                          "selectedPeopleSkinId", "selectedCharacterParticleSkinId"})
    EXPECT_TRUE(j.contains(key)) << key;
}
