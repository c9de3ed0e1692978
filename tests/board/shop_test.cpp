// The shop on a running game, pressed and dragged through the real input path: opening
// and closing, the roulette, the one-locked page, refusals, paging by swipe, selecting a
// skin onto the board in each category, the coins video, and a run over every skin.
#include <gtest/gtest.h>

#include <set>

#include "board_fixture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/ui/pages/main_page/main_page.h"
#include "game/ui/pages/page_links.h"
#include "game/ui/pages/settle_page/settle_page.h"
#include "game/ui/pages/shop/store_item_ui.h"
#include "game/ui/pages/shop/store_page.h"
#include "game/ui/pages/shop/store_tab.h"
#include "game/ui/pages/shop/store_ui_controller.h"
#include "kit/ads/ads_manager.h"
#include "video_ads.h"

using namespace boardtest;
using namespace engine;

namespace {
using Shop = StoreUIController;

class ShopTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    AdsManager::SetHandler(&ads);
    AddLevel(LevelJson(4, 4, {{kCar, 0, 0}}));
    AddLevel(LevelJson(6, 8, {{kCar, 2, 3, 0}, {kCar, 5, 0, 90}}, {{kPedestrian, 0, 7, 0}}, {{0, 7}}));
    StartGame(1);
    GameController::SetCoinsCount(5000);
  }
  void TearDown() override {
    AdsManager::SetHandler(nullptr);
    BoardTest::TearDown();
  }

  // Opens the shop with the main page's button and waits for the opening to end.
  static Shop* OpenShop() {
    MainPage* main = nullptr;
    for (const auto& [name, page] : UIManager::pages())
      if (auto* p = dynamic_cast<MainPage*>(page)) main = p;
    EXPECT_NE(main, nullptr);
    if (!main) return nullptr;
    Tap(main->shopButton);
    Run(0.6);
    return Shop::instance;
  }
  static Button* TabButton(StoreProductType type) {
    for (StoreTab* tab : Shop::instance->tabsList)
      if (tab->type == type) return tab->button;
    return nullptr;
  }
  static const std::vector<StoreItemUI*>& Tiles() {
    return Shop::pagesList.at(static_cast<size_t>(Shop::currentPageIndex))->storeItemsList;
  }
  static bool Lit(const StoreItemUI* tile) { return tile->outlineImage->color == tile->outlineColorSelected; }
  static std::vector<StoreProduct*> ProductsOf(StoreProductType type) {
    std::vector<StoreProduct*> out;
    for (auto& p : StoreController::Database()->products)
      if (p->type == type) out.push_back(p.get());
    return out;
  }
  static int LiveObjects() {
    int n = 0;
    for (auto& go : World::Get().Objects())
      if (!go->IsDestroyed()) ++n;
    return n;
  }

  VideoAds ads;
};

TEST_F(ShopTest, OpensFromTheMainPageWithoutTheBannerAndClosesByItsButton) {
  ads.bannerShown = true;
  Shop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(page_links::IsStoreCanvasEnabled());
  EXPECT_FALSE(ads.bannerShown);
  EXPECT_EQ(shop->tabsList.size(), 4u);
  EXPECT_EQ(Shop::CurrentProductType, StoreProductType::CharacterSkin);
  EXPECT_EQ(shop->coinsText->text, "5000");
  EXPECT_EQ(shop->priceText->text, "500");
  // The cars' page: a tile per car skin, the default one owned, selected and lit.
  ASSERT_EQ(Tiles().size(), ProductsOf(StoreProductType::CharacterSkin).size());
  for (const StoreItemUI* tile : Tiles()) {
    EXPECT_EQ(Lit(tile), tile->ProductRef->isDefault) << tile->ProductRef->id;
    EXPECT_EQ(tile->unlockBackgroundImage->gameObject()->activeSelf(), tile->ProductRef->IsUnlocked());
  }
  EXPECT_TRUE(shop->closeButton->interactable());

  // Each tab shows its category; a category with products on two pages gets two dots.
  for (StoreProductType type : {StoreProductType::EnvironmentSkin, StoreProductType::PeopleSkin,
                                StoreProductType::CharacterParticleSkin, StoreProductType::CharacterSkin}) {
    Tap(TabButton(type));
    Run(0.5);
    EXPECT_EQ(Shop::CurrentProductType, type);
    std::set<StorePageName> pages;
    for (StoreProduct* p : ProductsOf(type)) pages.insert(p->page);
    EXPECT_EQ(Shop::pagesAmount, static_cast<int>(pages.size()));
    EXPECT_EQ(Shop::pageDotsImagesList.size(), pages.size() > 1 ? pages.size() : 0u);
  }

  Tap(shop->closeButton);
  EXPECT_TRUE(page_links::IsStoreCanvasEnabled()) << "the closing plays first";
  Run(0.6);
  EXPECT_FALSE(page_links::IsStoreCanvasEnabled());
  EXPECT_TRUE(ads.bannerShown);
  EXPECT_EQ(ads.lastBanner, "BannerMain");
}

TEST_F(ShopTest, TheRouletteLightsLockedTilesOnlyAndUnlocksTheOneItStopsOnAtTheOldPrice) {
  Random::InitState(77);
  Shop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  Tap(shop->unlockButton);
  ASSERT_TRUE(Shop::isAnimationRunning);
  for (StoreTab* tab : shop->tabsList) EXPECT_FALSE(tab->button->interactable());

  // While it runs: only locked tiles light up, one at a time; closing and tabs are refused.
  Tap(shop->closeButton);
  Tap(TabButton(StoreProductType::PeopleSkin));
  for (int frame = 0; frame < 120; ++frame) {
    Engine::Frame();
    int lit = 0;
    for (const StoreItemUI* tile : Tiles())
      if (Lit(tile)) {
        ++lit;
        EXPECT_FALSE(tile->ProductRef->IsUnlocked()) << tile->ProductRef->id;
      }
    EXPECT_LE(lit, 1);
  }
  EXPECT_TRUE(page_links::IsStoreCanvasEnabled());
  EXPECT_EQ(Shop::CurrentProductType, StoreProductType::CharacterSkin);
  EXPECT_EQ(GameController::CoinsCount(), 5000) << "paid only at the end";
  EXPECT_TRUE(Shop::isAnimationRunning) << "about three seconds";

  ASSERT_TRUE(RunUntil([] { return !Shop::isAnimationRunning; }, 3.0)) << Shop::rouletteSteps << " steps at " << Time::unscaledTime;
  EXPECT_GT(Shop::rouletteSteps, 10);
  ASSERT_GE(Shop::lastRouletteIndex, 0);
  const StoreItemUI* landed = Tiles().at(static_cast<size_t>(Shop::lastRouletteIndex));
  EXPECT_TRUE(landed->ProductRef->IsUnlocked());
  EXPECT_EQ(StoreController::GetSelectedProductSkinID(0), landed->ProductRef->id);
  for (const StoreItemUI* tile : Tiles()) EXPECT_EQ(Lit(tile), tile == landed) << tile->ProductRef->id;
  EXPECT_EQ(GameController::CoinsCount(), 4500);
  EXPECT_EQ(shop->coinsText->text, "4500");
  EXPECT_EQ(RecordManager::Data.StoreCarBuyClickTime(), 1);
  EXPECT_EQ(shop->priceText->text, "1000");
  Run(0.1);
  EXPECT_EQ(GameController::CharacterSkinProduct()->id, landed->ProductRef->id) << "on the board";
  for (StoreTab* tab : shop->tabsList) EXPECT_TRUE(tab->button->interactable());
}

TEST_F(ShopTest, APageWithOneLockedSkinUnlocksItAtOnceAndStillPays) {
  const std::vector<StoreProduct*> cars = ProductsOf(StoreProductType::CharacterSkin);
  for (size_t i = 0; i + 1 < cars.size(); ++i) StoreController::savedData().UnlockProduct(cars[i]->id);
  RecordManager::Data.SetStoreCarBuyClickTime(2);
  Shop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(Shop::closedSkinsOnCurrentPageIndexes.size(), 1u);
  Tap(shop->unlockButton);
  EXPECT_FALSE(Shop::isAnimationRunning);
  EXPECT_TRUE(cars.back()->IsUnlocked());
  EXPECT_EQ(GameController::CoinsCount(), 5000 - 1500);
  // Nothing left to unlock on the page: both buttons go.
  EXPECT_FALSE(shop->unlockButton->gameObject()->activeSelf());
  EXPECT_FALSE(shop->adCoinsButton->gameObject()->activeSelf());
}

TEST_F(ShopTest, WithTooFewCoinsTheUnlockOnlyClicks) {
  GameController::SetCoinsCount(499);
  Shop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(shop->unlockButton->interactable()) << "the forbidden look";
  logs.clear();
  const auto owned = StoreController::savedData().unlockedProductsIds;
  shop->UnlockRandomButton();  // as if the press got through
  Run(0.5);
  EXPECT_FALSE(Shop::isAnimationRunning);
  EXPECT_EQ(GameController::CoinsCount(), 499);
  EXPECT_EQ(StoreController::savedData().unlockedProductsIds, owned);
  EXPECT_EQ(RecordManager::Data.StoreCarBuyClickTime(), 0);
  // The button's click and nothing else: no roulette steps, no result clip.
  std::vector<std::string> sounds;
  for (const std::string& line : logs)
    if (line.rfind("[AudioManager]: play sound", 0) == 0) sounds.push_back(line);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_NE(sounds[0].find(" button "), std::string::npos) << sounds[0];
}

TEST_F(ShopTest, ASwipePagesOnlyPastAFifthOfTheWidthAndNeverPastTheEnds) {
  struct Case {
    int current, pages;
    float normalised;
    int expected;
  };
  for (Case c : {Case{0, 2, -0.19f, 0}, Case{0, 2, -0.2f, 1}, Case{0, 2, -0.6f, 1}, Case{1, 2, -0.5f, 1},
                 Case{1, 2, 0.19f, 1}, Case{1, 2, 0.2f, 0}, Case{0, 2, 0.5f, 0}, Case{0, 1, -0.9f, 0}})
    EXPECT_EQ(Shop::PageAfterSwipe(c.current, c.pages, c.normalised, 0.2f), c.expected)
        << c.current << "/" << c.pages << " by " << c.normalised;

  // The pedestrians fill two pages: a real drag over the pages area.
  Shop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  Tap(TabButton(StoreProductType::PeopleSkin));
  Run(0.5);
  ASSERT_EQ(Shop::pagesAmount, 2);
  ASSERT_EQ(Shop::currentPageIndex, 0);
  const auto* area = static_cast<const RectTransform*>(shop->pagesHolder->parent());
  const Rect r = area->ScreenRect();
  const Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  const float width = Shop::canvasWidth * UIManager::GetUIScaleFactor();
  const float unitsPerPixel = shop->panel->rect().width / shop->panel->ScreenRect().width;
  struct Drag {
    float fraction;  // of the canvas width, negative leftwards
    int page;
  };
  for (Drag d : {Drag{-0.1f, 0}, Drag{-0.3f, 1}, Drag{-0.3f, 1}, Drag{0.1f, 1}, Drag{0.3f, 0}, Drag{0.3f, 0}}) {
    const float rest = shop->pagesHolder->anchoredPosition().x;
    const Vector2 finger{d.fraction * width, 0};
    Press(centre);
    MoveTo(centre + finger * 0.5f);
    MoveTo(centre + finger);
    // The pages follow the finger, nearly all the way, with no jump beyond it.
    const float followed = shop->pagesHolder->anchoredPosition().x - rest;
    const float fingerUnits = finger.x * unitsPerPixel;
    EXPECT_GT(followed / fingerUnits, 0.8f) << d.fraction;
    EXPECT_LE(followed / fingerUnits, 1.f) << d.fraction;
    Release(centre + finger);
    Run(0.2);
    EXPECT_EQ(Shop::currentPageIndex, d.page) << d.fraction;
    EXPECT_FLOAT_EQ(shop->pagesHolder->anchoredPosition().x, -shop->PageWidth() * static_cast<float>(d.page));
    EXPECT_FLOAT_EQ(Shop::pageDotsImagesList[static_cast<size_t>(d.page)]->color.a, 1.f);
    EXPECT_FLOAT_EQ(Shop::pageDotsImagesList[static_cast<size_t>(1 - d.page)]->color.a, 0.4f);
    // The unlock works on the page shown.
    for (size_t i = 0; i < Shop::skinsOnCurrentPageList.size(); ++i)
      EXPECT_EQ(Shop::skinsOnCurrentPageList[i]->page, static_cast<StorePageName>(d.page));
  }
}

// Tapping an owned skin's tile puts it on the board: the pools are rebuilt from its
// templates (cars, obstacles, trails), the pedestrians wear it.
TEST_F(ShopTest, SelectingAnOwnedSkinChangesTheBoardAndTheSelectedOneRaisesNothing) {
  int events = 0;
  const int listener = StoreController::AddProductSelectedListener([&](StoreProduct*) { ++events; });
  Shop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  for (StoreProductType type : {StoreProductType::CharacterSkin, StoreProductType::EnvironmentSkin,
                                StoreProductType::PeopleSkin, StoreProductType::CharacterParticleSkin}) {
    const std::vector<StoreProduct*> products = ProductsOf(type);
    ASSERT_GE(products.size(), 2u);
    StoreProduct* next = products[1];
    StoreController::savedData().UnlockProduct(next->id);
    Tap(TabButton(type));
    Run(0.5);
    // The selected tile again: nothing happens.
    events = 0;
    Tap(Tiles().at(0)->GetComponent<Button>());
    EXPECT_EQ(events, 0) << static_cast<int>(type);
    Tap(Tiles().at(1)->GetComponent<Button>());
    EXPECT_EQ(events, 1) << static_cast<int>(type);
    EXPECT_EQ(StoreController::GetSelectedProductSkinID(static_cast<int>(type)), next->id);
    EXPECT_TRUE(Lit(Tiles().at(1)) && !Lit(Tiles().at(0)));
    Run(0.5);
    switch (type) {
      case StoreProductType::CharacterSkin: {
        auto* car = static_cast<CarSkinProduct*>(next);
        EXPECT_EQ(GameController::CharacterSkinProduct(), car);
        ASSERT_FALSE(LevelPoolHandler::movablePools.empty());
        for (auto& [kind, pool] : LevelPoolHandler::movablePools)
          EXPECT_EQ(pool->settings().objectTemplate, car->GetMovableObject(kind->index)) << pool->name();
        EXPECT_EQ(LevelObjectsSpawner::movables.size(), 2u) << "the cars stand again";
        break;
      }
      case StoreProductType::EnvironmentSkin: {
        auto* env = static_cast<EnvironmentSkinProduct*>(next);
        EXPECT_EQ(GameController::EnvironmentSkinProduct(), env);
        std::set<const Prefab*> templates;
        for (int kind = 0; kind < 9; ++kind) templates.insert(env->ObstacleTemplate(kind));
        ASSERT_FALSE(LevelPoolHandler::obstaclePools.empty());
        for (auto& [kind, pool] : LevelPoolHandler::obstaclePools)
          EXPECT_TRUE(templates.count(pool->settings().objectTemplate)) << pool->name();
        break;
      }
      case StoreProductType::PeopleSkin: {
        ASSERT_FALSE(LevelObjectsSpawner::peoples.empty());
        const int index = StoreController::ProductIdToTemplateIndex(next->id, type);
        for (PeopleController* p : LevelObjectsSpawner::peoples) {
          Transform* t = p->transform();
          for (int c = 0; c < t->childCount(); ++c)
            EXPECT_EQ(t->GetChild(c)->gameObject()->activeSelf(), c == index) << c;
        }
        break;
      }
      case StoreProductType::CharacterParticleSkin:
        ASSERT_NE(LevelPoolHandler::particlePool, nullptr);
        EXPECT_EQ(LevelPoolHandler::particlePool->settings().objectTemplate,
                  static_cast<CarParticleProduct*>(next)->CarParticleTemplate());
        break;
    }
  }
  StoreController::RemoveProductSelectedListener(listener);
}

TEST_F(ShopTest, TheCoinsVideoPaysOnceWatchedAndTheCounterCountsUp) {
  Shop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(shop->adCoinsButton->interactable());
  EXPECT_EQ(shop->adCoinsText->text, "+" + std::to_string(StoreController::Database()->coinsForAdsAmount));
  Tap(shop->adCoinsButton);
  EXPECT_EQ(ads.videos, 1);
  EXPECT_EQ(ads.RewardVideoId(), "RVShopMoreCoins");
  EXPECT_EQ(GameController::CoinsCount(), 5000) << "not before the video ends";
  const int amount = StoreController::Database()->coinsForAdsAmount;
  ads.reward();
  EXPECT_EQ(GameController::CoinsCount(), 5000 + amount);
  Run(0.25);
  const int shown = std::stoi(shop->coinsText->text);
  EXPECT_GT(shown, 5000);
  EXPECT_LT(shown, 5000 + amount);
  Run(0.4);
  EXPECT_EQ(shop->coinsText->text, std::to_string(5000 + amount));
}

TEST_F(ShopTest, AResultPageClosesTheShopAndCallsOffARouletteWithoutPaying) {
  Shop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  Tap(shop->unlockButton);
  ASSERT_TRUE(Shop::isAnimationRunning);
  const auto owned = StoreController::savedData().unlockedProductsIds;
  UIManager::Open(ConfigManager::UIConfig()->Defeat());
  Run(1.0);
  EXPECT_FALSE(page_links::IsStoreCanvasEnabled());
  EXPECT_FALSE(Shop::isAnimationRunning);
  EXPECT_EQ(GameController::CoinsCount(), 5000);
  EXPECT_EQ(StoreController::savedData().unlockedProductsIds, owned);
  for (StoreTab* tab : shop->tabsList) EXPECT_TRUE(tab->button->interactable());
}

TEST_F(ShopTest, ARunThroughEverySkinLeavesAsManyLiveObjectsAsItStartedWith) {
  // Closes the pop-ups the game offers between levels (the daily sign-in, the present),
  // all but `kept`.
  auto closePopUps = [](const UIBasePage* kept) {
    for (const auto& [name, page] : UIManager::pages())
      if (page != kept && page->IsPopUp && page->gameObject()->activeSelf()) page->OnClose();
    Run(0.6);
  };
  // Plays the level on the board to its end through the real input path: each car swiped
  // along its heading once the one before has left (the two levels here let every car out
  // that way), then the level-complete page's next-level button. Past the last level the
  // game picks the other one, so the levels alternate.
  auto winAndGoOn = [&] {
    SCOPED_TRACE(testing::Message() << "level " << GameController::CurrentLevelId());
    ASSERT_TRUE(RunUntil([] { return UITouchHandler::Enabled; }, 5.0));
    closePopUps(nullptr);
    ASSERT_FALSE(UIManager::AnyPopUpOpen());
    const std::vector<MovableController*> cars = Cars();
    ASSERT_FALSE(cars.empty());
    for (size_t i = 0; i < cars.size(); ++i) {
      MovableController* car = cars[i];
      // The swipe is taken once the car has bounced in and the camera has swung to play.
      for (int tries = 0; tries < 10 && !car->isMoving && !car->IsFinishing(); ++tries) {
        Swipe(car, FingerFor(car->ForwardPosition() - car->BackPosition()));
        if (!car->isMoving) Run(0.3);
      }
      ASSERT_TRUE(RunUntil([&] { return LevelObjectsSpawner::MovablesCount() <= static_cast<int>(cars.size() - i - 1); }, 20.0))
          << "car " << i << " did not leave; open pages " << testing::PrintToString(UIManager::OpenPageNames());
    }
    ASSERT_TRUE(RunUntil([] { return GameController::WinStage; }, 10.0));
    const Prefab* settlePage = ConfigManager::UIConfig()->Settle();
    ASSERT_TRUE(RunUntil([&] { return UIManager::IsOpened(settlePage); }, 5.0));
    SettlePage* settle = nullptr;
    for (const auto& [name, page] : UIManager::pages())
      if (auto* p = dynamic_cast<SettlePage*>(page)) settle = p;
    ASSERT_NE(settle, nullptr);
    // The gift gauge fills (it stays still once every skin is owned), the button grows in.
    ASSERT_TRUE(RunUntil([&] { return settle->sliderDone || RecordManager::Data.AllSkinGet(); }, 5.0));
    Run(0.5);
    closePopUps(settle);
    Tap(settle->nextLevelBtn);
    ASSERT_TRUE(RunUntil([&] { return !UIManager::IsOpened(settlePage) && !GameController::WinStage; }, 10.0))
        << "open pages " << testing::PrintToString(UIManager::OpenPageNames());
  };
  auto replay = [] {
    GameController::ReplayLevel();
    Run(1.5);
  };
  const int level = GameController::CurrentLevelId() % 2;
  std::vector<int> defaults;
  for (int type = 0; type < 4; ++type) defaults.push_back(StoreController::GetSelectedProductSkinID(type));
  ASSERT_EQ(StoreController::Database()->products.size(), 27u);
  // Each skin put on the board in turn and a level played with it, then the defaults again,
  // back on the level the run started on.
  auto everySkin = [&](void (*put)(int id)) {
    for (auto& product : StoreController::Database()->products) {
      SCOPED_TRACE(testing::Message() << "product " << product->id);
      put(product->id);
      Run(0.1);
      replay();
      EXPECT_FALSE(Cars().empty());
      winAndGoOn();
      if (HasFatalFailure()) return;
    }
    for (int id : defaults) StoreController::TryToSelectProduct(id);
    Run(0.1);
    if (GameController::CurrentLevelId() % 2 != level) winAndGoOn();
    replay();
  };
  // The first run unlocks every skin; it also makes the pages offered between levels and
  // grows the pools to what play needs (coins in flight, a pop-up over a pop-up).
  everySkin([](int id) { StoreController::UnlockProduct(id); });
  ASSERT_FALSE(HasFatalFailure());
  const int before = LiveObjects();
  everySkin([](int id) { StoreController::TryToSelectProduct(id); });
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(LiveObjects(), before);
}

}  // namespace
