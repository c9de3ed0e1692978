// The page framework: the root canvas, the registry, pop-up ordering and backgrounds,
// opening and closing with and without an animation.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "game/ui/ui_page_anim_event_trigger.h"
#include "kit/time/time_manager.h"
#include "level_fixture.h"

using namespace leveltest;
using namespace engine;

// Adds to the level fixture one page template with an Animator; the pages registered by the
// fixture have none and so open and close at once. The tests here drive UIManager directly,
// without StartGame, and build whatever scene objects they need themselves.
class PageTest : public LevelTest {
 protected:
  // The base set-up must run first: it resets the statics and boots the game before the extra
  // template is added.
  void SetUp() override {
    LevelTest::SetUp();
    Resources::RegisterTemplate("LevelTest/AnimatedPopUp", [](GameObject& g) {
      AddRectTransform(g);
      g.AddComponent<CanvasGroup>();
      g.AddComponent<Animator>()->SetController("Animators/Page");
      g.AddComponent<UIBasePage>()->IsPopUp = true;
    });
  }
  static const Prefab* Settle() { return ConfigManager::UIConfig()->Settle(); }
  static const Prefab* SignIn() { return ConfigManager::UIConfig()->SignIn(); }
  // Counts the dimmers in use. The null check in the loop condition makes a missing pool count as
  // zero, and each activeSelf adds 0 or 1.
  static int ActiveBackgrounds() {
    Pool* pool = PoolManager::GetPoolByName("PopUpBg");
    int n = 0;
    for (int i = 0; pool && i < pool->Count(); ++i) n += pool->At(i)->activeSelf();
    return n;
  }
};

TEST_F(PageTest, WithoutARootCanvasInTheSceneOneIsMadeFromItsTemplateAtTheOrigin) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  Camera* main = cam->AddComponent<Camera>();
  UIManager::Init();
  Canvas* root = UIManager::RootCanvas();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->gameObject()->name, "RootCanvas");
  EXPECT_EQ(root->transform()->position(), Vec3::zero);
  EXPECT_EQ(root->worldCamera.Get(), main);
  EXPECT_EQ(root->planeDistance, 1.f);
  ASSERT_NE(PoolManager::GetPoolByName("PopUpBg"), nullptr);
  // Idempotent: a second call keeps the canvas.
  UIManager::InitCanvas();
  EXPECT_EQ(UIManager::RootCanvas(), root);
  UIBasePage* page = UIManager::Open(MainPage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->transform()->parent(), root->transform());
  EXPECT_EQ(page->gameObject()->name, "MainPage");
  // The page's template has a CanvasGroup but no Canvas, so opening the page must add one.
  EXPECT_NE(page->GetComponent<Canvas>(), nullptr);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PageTest, ASceneRootCanvasIsTakenWithItsPagesRegisteredAndHidden) {
  GameObject* canvasObject = GameObject::Create("RootCanvas");
  AddRectTransform(*canvasObject);
  canvasObject->AddComponent<Canvas>()->sortingOrder = 10;
  GameObject* pageObject = GameObject::Create("Authored", canvasObject->transform());
  AddRectTransform(*pageObject);
  pageObject->AddComponent<Canvas>();
  pageObject->AddComponent<UIBasePage>()->IsPopUp = true;
  // InitCanvas must find the canvas even while it is inactive, and switch it on.
  canvasObject->SetActive(false);
  UIManager::InitCanvas();
  EXPECT_EQ(UIManager::RootCanvas(), canvasObject->GetComponent<Canvas>());
  EXPECT_TRUE(canvasObject->activeSelf());
  ASSERT_EQ(UIManager::pages().count("Authored"), 1u);
  EXPECT_FALSE(pageObject->activeSelf());
  // Root order 10 plus the first offset, 1, gives 11; the offset then stands at 2 for the next
  // pop-up.
  EXPECT_EQ(pageObject->GetComponent<Canvas>()->sortingOrder, 11);
  EXPECT_EQ(UIManager::deltaSortingOrder(), 2);
}

TEST_F(PageTest, PopUpsAreOrderedAboveEverythingOpenedBeforeThemForTheWholeRun) {
  UIManager::InitCanvas();
  UIManager::RootCanvas()->sortingOrder = 100;
  struct Step {
    const Prefab* page;
    bool open;
    int order;  // the pop-up's sorting order after the step
  };
  // Each opening takes the root's order plus a running offset: 100 + 1, then + 2, + 3 and + 4.
  // Closing neither gives an offset back nor changes the page's own order, so Settle keeps 101
  // while closed and returns at 103, above SignIn's 102.
  const Step steps[] = {{Settle(), true, 101}, {SignIn(), true, 102}, {Settle(), false, 101},
                        {Settle(), true, 103}, {SignIn(), false, 102}, {SignIn(), true, 104}};
  for (const Step& s : steps) {
    if (s.open) {
      UIManager::Open(s.page);
    } else {
      UIManager::Close(s.page);
    }
    EXPECT_EQ(UIManager::IsOpened(s.page), s.open);
    // A closed page stays registered; at() would throw if closing had removed it.
    Canvas* own = UIManager::pages().at(s.page->name)->GetComponent<Canvas>();
    EXPECT_TRUE(own->overrideSorting);
    EXPECT_EQ(own->sortingOrder, s.order) << s.page->name;
  }
  // A page that is not a pop-up follows its place among the root's children: last opened, last drawn.
  UIBasePage* main = UIManager::Open(MainPage());
  EXPECT_FALSE(main->GetComponent<Canvas>()->overrideSorting);
  EXPECT_EQ(main->transform()->GetSiblingIndex(), UIManager::RootCanvas()->transform()->childCount() - 1);
}

// Opening a page that is already open reuses its object and registry entry but renews its dimmer:
// the fade starts again from 0 and the page takes a higher order. One active dimmer must be left,
// or closing would strand the other.
TEST_F(PageTest, OpeningAPopUpTwiceRunsItsOpeningAgainWithASecondBackground) {
  UIBasePage* first = UIManager::Open(Settle());
  ASSERT_NE(first, nullptr);
  CanvasGroup* bg1 = first->popUpBg;
  ASSERT_NE(bg1, nullptr);
  const int order1 = first->GetComponent<Canvas>()->sortingOrder;
  EXPECT_EQ(bg1->alpha, 0.f);
  Run(0.6);
  EXPECT_NEAR(bg1->alpha, 0.5f, 1e-4f);
  // The background stays in the root canvas's order; the pop-up sorts above it on its own.
  EXPECT_EQ(bg1->transform()->parent(), UIManager::RootCanvas()->transform());
  EXPECT_TRUE(first->GetComponent<Canvas>()->overrideSorting);

  UIBasePage* again = UIManager::Open(Settle());
  EXPECT_EQ(again, first);
  ASSERT_NE(first->popUpBg, nullptr);
  EXPECT_EQ(first->popUpBg->alpha, 0.f);  // the opening fade runs again
  EXPECT_GT(first->GetComponent<Canvas>()->sortingOrder, order1);
  EXPECT_EQ(UIManager::pages().size(), 1u);
  // The first background went back to the pool: closing leaves no dimmer behind.
  EXPECT_EQ(ActiveBackgrounds(), 1);
  UIManager::Close(Settle());
  EXPECT_EQ(ActiveBackgrounds(), 0);
}

TEST_F(PageTest, ClosingRestoresTheTimeScaleAndAnUnknownPageIsIgnored) {
  UIManager::Open(MainPage());
  // The first pass closes an open page while time stands still, the second a page that is already
  // closed; both must leave the scale at 1.
  for (float paused : {0.f, 1.f}) {
    Time::timeScale = paused;
    UIManager::Close(MainPage());
    EXPECT_EQ(Time::timeScale, 1.f);
  }
  EXPECT_FALSE(UIManager::IsOpened(MainPage()));
  // Closing a page that was never opened must not touch the scale, so a pause set elsewhere
  // survives the call.
  Time::timeScale = 0.f;
  UIManager::Close(Settle());  // never opened
  EXPECT_FALSE(UIManager::IsOpened(Settle()));
  EXPECT_EQ(Time::timeScale, 0.f);
  EXPECT_FALSE(UIManager::IsOpened(nullptr));
}

// Input and visibility change at different moments. Raycasts are let in only when the opening has
// finished and are cut off as soon as closing begins, whereas the object stays active, and the
// dimmer is handed back, only once the closing has run its course.
TEST_F(PageTest, AnAnimatedPageTakesInputOnlyAfterItsOpeningAndHidesAfterItsClosing) {
  const Prefab* prefab = Resources::LoadPrefab("LevelTest/AnimatedPopUp");
  UIBasePage* page = UIManager::Open(prefab);
  ASSERT_NE(page, nullptr);
  CanvasGroup* group = page->GetComponent<CanvasGroup>();
  EXPECT_FALSE(group->blocksRaycasts);
  Run(0.6);
  EXPECT_TRUE(group->blocksRaycasts);
  EXPECT_NEAR(page->popUpBg->alpha, 0.5f, 1e-4f);
  // The opening must leave no subscription behind; a leftover one could react to the events of a
  // later animation.
  EXPECT_EQ(UIPageAnimEventTrigger::SubscriberCount(), 0u);

  UIManager::Close(prefab);
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_TRUE(page->gameObject()->activeSelf());
  Run(1.0);
  EXPECT_FALSE(page->gameObject()->activeSelf());
  EXPECT_EQ(page->popUpBg, nullptr);
  EXPECT_EQ(ActiveBackgrounds(), 0);
  EXPECT_EQ(UIPageAnimEventTrigger::SubscriberCount(), 0u);
}

TEST_F(PageTest, ADestroyedPageReadsAsClosedAndIsMadeAgainOnTheNextOpening) {
  UIBasePage* page = UIManager::Open(MainPage());
  // Asked before: the answer is kept between calls and must not outlive the page.
  EXPECT_EQ(UIManager::pages().at("MainPage"), page);
  GameObject::Destroy(page->gameObject());
  Engine::Frame();
  EXPECT_EQ(UIManager::pages().count("MainPage"), 0u);
  EXPECT_FALSE(UIManager::IsOpened(MainPage()));
  EXPECT_TRUE(UIManager::OpenPageNames().empty());
  // Closing a page whose object is gone finds nothing to close and must not get in the way of the
  // next opening, which makes a new one.
  UIManager::Close(MainPage());
  UIBasePage* again = UIManager::Open(MainPage());
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(UIManager::IsOpened(MainPage()));
  EXPECT_EQ(UIManager::pages().at("MainPage"), again);
}

// DestroyAll takes the dimmer pool away after InitCanvas has set it up, so InitPopUpBgPool has to
// notice the loss and build another instead of relying on the earlier one. GetPopUpBg then hands
// out a dimmer that is already active.
TEST_F(PageTest, TheBackgroundPoolIsMadeAgainAfterEveryPoolWasTornDown) {
  UIManager::InitCanvas();
  PoolManager::DestroyAll();  // what a scene teardown does to every pool
  UIManager::InitPopUpBgPool();
  CanvasGroup* bg = UIManager::GetPopUpBg();
  ASSERT_NE(bg, nullptr);
  EXPECT_TRUE(bg->gameObject()->activeSelf());
  // Destroying a pool that is already gone is harmless.
  Pool* pool = PoolManager::GetPoolByName("PopUpBg");
  PoolManager::DestroyPool(pool);
  PoolManager::DestroyPool(pool);
  EXPECT_EQ(PoolManager::GetPoolByName("PopUpBg"), nullptr);
}
