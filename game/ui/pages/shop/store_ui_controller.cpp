/*
 * Runs the shop: opening and closing, the layout, the category with its pages of tiles, the
 * preview, the random unlock and the coins video. Awake prepares the pools, listeners and reusable
 * tweens once; each activation then goes through Open, which rebuilds the current category with
 * InitStoreUI. Page lists, the current index and the animation flags are shared state, so a
 * category change, a swipe and the roulette all finish in UpdateCurrentPage to bring the locked
 * list, dots and buttons back in step. Coroutines and tweens use unscaled time.
 */
#include "game/ui/pages/shop/store_ui_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/config_manager.h"
#include "engine/anim/tween_shortcuts.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/static_resets.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tween_shortcuts.h"
#include "game/audio/game_audio_controller.h"
#include "game/level/page_flow.h"
#include "game/pool/pool.h"
#include "game/progress/record_manager.h"
#include "game/store/store_controller.h"
#include "game/store/store_sprites.h"
#include "game/ui/pages/button_click.h"
#include "game/ui/pages/page_links.h"
#include "game/ui/pages/shop/store_item_ui.h"
#include "game/ui/pages/shop/store_page.h"
#include "game/ui/pages/shop/store_tab.h"
#include "game/ui/ui_manager.h"
#include "kit/ads/ads_manager.h"
#include "kit/analytics/analytics_manager.h"

using namespace engine;

UNPARK_STATIC_RESET(StoreUIController, &StoreUIController::Reset);

namespace {
constexpr float kShopTopBar = 220.f;  // the coin counter and the close button, above the content
constexpr float kShopBottomMargin = 30.f;
// Upright, the preview and the panel are stacked: 700 + 1080 = 1780. On a wide area they stand
// side by side: two slots of 1000, as high as the panel.
const Vector2 kShopPortrait{1000, 1780}, kShopLandscape{2000, 1080};
constexpr float kShopPreviewHeight = 700.f, kShopSlotWidth = 1000.f, kShopPanelHeight = 1080.f;

// OpenStore and CloseLater both name the page to UIManager through this function, so they refer to
// the same template.
const Prefab* ShopTemplate() {
  static const std::string path = StoreUIController::kTemplate;
  return Resources::LoadPrefab(path);
}

// Takes a pointer to the member so that the caller can name the clip without checking for a
// config; with no config nothing is played.
void ShopPlayClip(std::string AudioConfig::*clip) {
  if (const AudioConfig* clips = ConfigManager::AudioConfig()) GameAudioController::PlaySound(clips->*clip);
}

// Switches the object only on a real change and accepts null.
void ShopShow(Component* c, bool on) {
  if (c && c->gameObject()->activeSelf() != on) c->gameObject()->SetActive(on);
}

// One list of stages on one target: set to the stage's start, wait its delay, tween to its
// end and wait for it, then the next stage.
void ShopSetValue(Transform* t, Vector3 v) { t->SetLocalScale(v); }
void ShopSetValue(Graphic* g, Color v) { g->color = v; }
void ShopSetValue(RectTransform* r, Vector2 v) { r->SetAnchoredPosition(v); }
void ShopSetValue(CanvasGroup* c, float v) { c->alpha = v; }
// The value's type picks the overload: a float changes a graphic's alpha alone, a Color replaces
// all four channels.
void ShopSetValue(Graphic* g, float v) { g->color.a = v; }
engine::Tween ShopTweenTo(Transform* t, Vector3 v, float d) { return DoScale(t, v, d); }
engine::Tween ShopTweenTo(Graphic* g, Color v, float d) { return DoColor(g, v, d); }
engine::Tween ShopTweenTo(RectTransform* r, Vector2 v, float d) { return DoAnchorPos(r, v, d); }
engine::Tween ShopTweenTo(CanvasGroup* c, float v, float d) { return DoFade(c, v, d); }
engine::Tween ShopTweenTo(Graphic* g, float v, float d) { return DoFade(g, v, d); }

// The list is passed by pointer and read across waits, so it must outlive the coroutine; the
// controller passes lists of its own animationConfig. For the built-in panel fade, alpha is 0 for
// 0.05 s, then rises for 0.3 s, and the routine ends at 0.35 s.
template <class Value, class Target>
Routine ShopPlayStages(const std::vector<StoreAnimationStage<Value>>* stages, Target* target) {
  for (const StoreAnimationStage<Value>& stage : *stages) {
    // Set before the delay, so that the part already waits at its start value instead of showing
    // where it was left.
    ShopSetValue(target, stage.minValue);
    if (stage.delay > 0.f) co_await WaitForSecondsRealtime(stage.delay);
    ShopTweenTo(target, stage.maxValue, stage.duration).SetEase(stage.ease).SetUpdate(true);
    co_await WaitForSecondsRealtime(stage.duration);
  }
}

// Scale 0, then to 0.5 and on to 1 with a spring (opening), or back down (closing). Kept
// from one opening to the next and restarted, so an opening builds no tween.
engine::Tween ShopPopIn(Transform* t) {
  engine::Tween s = PageTween::NewSequence();
  s.Append(DoScale(t, 0.5f, 0.2f)).Append(DoScale(t, 1.f, 0.3f).SetEase(TweenEase::OutBack)).SetUpdate(true);
  // Without SetAutoKill(false) the tween would be gone after its first run and Restart would have
  // nothing to play. It is paused so that building it in Awake does not start it.
  return s.SetAutoKill(false).Pause();
}
engine::Tween ShopPopOut(Transform* t) {
  engine::Tween s = PageTween::NewSequence();
  s.Append(DoScale(t, 0.5f, 0.3f).SetEase(TweenEase::InBack)).Append(DoScale(t, 0.f, 0.2f)).SetUpdate(true);
  return s.SetAutoKill(false).Pause();
}

// Null, meaning no picture, when there is no database or the product names no sprite.
Sprite* ShopSpriteOf(const std::string& name) {
  StoreDatabase* db = StoreController::Database();
  return db && !name.empty() ? store_sprites::Get(*db, name) : nullptr;
}

int ShopCoinsForAds() {
  const StoreDatabase* db = StoreController::Database();
  return db ? db->coinsForAdsAmount : 0;
}
}  // namespace

// Moves by one page at most, however long the swipe. With 2 pages and a threshold of 0.2, a swipe
// of -0.3 on page 0 gives page 1, while +0.3 gives -1, which is out of range, so page 0 stays. A
// swipe of exactly the threshold counts.
int StoreUIController::PageAfterSwipe(int current, int pages, float normalised, float threshold) {
  if (std::fabs(normalised) < threshold) return current;
  // A leftward swipe brings the next page in, a rightward one the previous.
  const int next = normalised < 0.f ? current + 1 : current - 1;
  return next >= 0 && next < pages ? next : current;
}

// Puts the shared state back to its starting values. The objects, coroutines and pools of a shop
// are not touched here; they are dealt with in OnDestroy.
void StoreUIController::Reset() {
  instance = nullptr;
  CurrentProductType = StoreProductType::CharacterSkin;
  productsByGroupDictionary.clear();
  skinsOnCurrentPageList.clear();
  closedSkinsOnCurrentPageIndexes.clear();
  pagesAmountForEachProductType.clear();
  pagesList.clear();
  pageDotsImagesList.clear();
  currentPageIndex = 0;
  pagesAmount = 0;
  canvasWidth = 1080.f;
  pagesHolderLocalPosition = {0, 0};
  isAnimationRunning = false;
  previewAnimationPlaying = false;
  shouldKillPreviewAnimation = false;
  _clickBtnScript = nullptr;
  _ADclickBtnScript = nullptr;
  lastRouletteIndex = -1;
  rouletteSteps = 0;
}

// ---- opening and closing ----

void StoreUIController::OpenStore() {
  UIManager::Open(ShopTemplate());
}

GameObject* StoreUIController::StoreCanvas() { return instance ? instance->gameObject() : nullptr; }

// The canvas can exist while switched off, so having an instance is not enough to call the shop
// open.
bool StoreUIController::IsOpen() {
  GameObject* canvas = StoreCanvas();
  return canvas && canvas->activeInHierarchy();
}

// Closes the shop from outside, even in the middle of a roulette. The tabs and flags are put back
// first, because CloseStoreButton refuses to act while CanInteract says no.
void StoreUIController::CloseForResult() {
  StoreUIController* shop = instance;
  if (!shop || !IsOpen()) return;
  // Nothing is paid or unlocked before the roulette's end, so stopping it loses nothing.
  if (shop->roulette_) shop->StopCoroutine(shop->roulette_);
  shop->roulette_ = {};
  shop->SetTabsInteractable(true);
  isAnimationRunning = false;
  // A new generation makes a running PreviewRoutine leave at its next check. It then no longer
  // clears its flag, so the flag is cleared here.
  ++shop->previewGeneration_;
  previewAnimationPlaying = false;
  shop->CloseStoreButton();
}

// One-time setup. The pools need their holders and the listeners their buttons, both filled in by
// the template, and Open relies on all of this being ready.
void StoreUIController::Awake() {
  instance = this;
  animationConfig = StoreAnimationConfig::Load();
  if (canvasObject == nullptr) canvasObject = gameObject();
  PoolSettings items{"StoreItem", PoolType::Single, Resources::LoadPrefab(kItemTemplate), 10, true, itemsHolder};
  PoolSettings pages{"StorePage", PoolType::Single, Resources::LoadPrefab(kPageTemplate), 3, true, pagesHolder};
  PoolSettings dots{"PageDot", PoolType::Single, Resources::LoadPrefab(kDotTemplate), 3, true, dotsHolder};
  for (auto [settings, pool] : {std::pair{&items, &itemPool_}, std::pair{&pages, &pagePool_}, std::pair{&dots, &dotPool_}}) {
    // A pool of the same name left by an earlier shop is removed first, so that the new pool works
    // with this canvas's holder.
    if (Pool* old = PoolManager::GetPoolByName(settings->name)) PoolManager::DestroyPool(old);
    *pool = PoolManager::AddPool(*settings);
  }
  if (unlockButton) _clickBtnScript = unlockButton->GetComponent<ButtonClick>();
  if (adCoinsButton) _ADclickBtnScript = adCoinsButton->GetComponent<ButtonClick>();
  if (unlockButton) unlockButton->onClick.AddListener([this] { UnlockRandomButton(); });
  if (adCoinsButton) adCoinsButton->onClick.AddListener([this] { GetCoinsForAds(); });
  if (closeButton) closeButton->onClick.AddListener([this] { CloseStoreButton(); });
  // The close buttons start off; the main one is enabled when its pop-in has finished.
  for (Button* b : {closeButton, closeBgButton})
    if (b) b->SetInteractable(false);
  if (closeButton) closeButton->transform()->SetLocalScale(Vector3(0.f));
  if (coinsPanel) {
    coinsIn_ = ShopPopIn(coinsPanel);
    coinsOut_ = ShopPopOut(coinsPanel);
  }
  if (closeButton) {
    Button* close = closeButton;
    closeIn_ = ShopPopIn(closeButton->transform()).OnComplete([close] { close->SetInteractable(true); });
    closeOut_ = ShopPopOut(closeButton->transform());
  }
  if (adCoinsButton) {
    // An endless pulse between the normal size and 1.1, one second each way. It stays paused until
    // UpdateADCoinsButton finds a video ready.
    coinBtnAnim = DoScale(adCoinsButton->transform(), 1.1f, 1.f).SetLoops(-1, LoopType::Yoyo).SetAutoKill(false).SetUpdate(true);
    coinBtnAnim.Pause();
  }
  if (StoreDatabase* db = StoreController::Database()) {
    pagesAmountForEachProductType = db->GetPagesAmountPerProducts();
    store_sprites::LoadAll(*db);
  }
  // The callback captures `this`, so the returned handle is kept and OnDestroy must remove the
  // listener.
  productListener_ = StoreController::AddProductSelectedListener([this](StoreProduct* p) { OnNewSkinSelected(p); });
  // Reserved once, so that paging and redrawing never grow them while the shop is open.
  for (StorePageName page : {StorePageName::Page1, StorePageName::Page2}) productsByGroupDictionary[page].reserve(16);
  skinsOnCurrentPageList.reserve(16);
  closedSkinsOnCurrentPageIndexes.reserve(16);
  pagesList.reserve(4);
  pageDotsImagesList.reserve(4);
}

// Undoes what Awake set up outside the canvas: the listener, the kept tweens, which would
// otherwise go on holding pointers to destroyed objects, and the named pools.
void StoreUIController::OnDestroy() {
  StoreController::RemoveProductSelectedListener(productListener_);
  productListener_ = 0;
  coinBtnAnim.Kill();
  for (engine::Tween* t : {&coinsIn_, &coinsOut_, &closeIn_, &closeOut_}) t->Kill();
  // The pools may have gone with a reset already: look them up by name.
  for (const char* name : {"StoreItem", "StorePage", "PageDot"})
    if (Pool* pool = PoolManager::GetPoolByName(name)) PoolManager::DestroyPool(pool);
  itemPool_ = pagePool_ = dotPool_ = nullptr;
  // A newer shop may already have taken over `instance`; then the shared lists and flags are its
  // own and must be left alone.
  if (instance == this) {
    instance = nullptr;
    pagesList.clear();
    pageDotsImagesList.clear();
    isAnimationRunning = false;
    previewAnimationPlaying = false;
  }
}

// Runs on each activation of the canvas, so a reopened shop is refreshed although Awake does not
// run again.
void StoreUIController::OnEnable() { Open(); }

void StoreUIController::Open() {
  instance = this;
  closingNow_ = false;
  // A closing that is still waiting would otherwise shut the shop that has just been reopened.
  if (closing_) StopCoroutine(closing_);
  closing_ = {};
  LayOut();
  ShowCoins(PageFlow::CoinsCount());
  AdsManager::HideBanner();
  // The selected product is shown at once here, without the fades of ChangePreview, so that the
  // opening stages do not start on an old picture.
  if (StoreProduct* selected = StoreController::GetSelectedProduct(CurrentProductType)) {
    if (previewImage) previewImage->sprite = ShopSpriteOf(selected->previewSprite);
    if (backgroundImage) backgroundImage->color = selected->storeBackgroundColor;
    if (productNameText) productNameText->text = selected->productName;
  }
  StartStages(false);
  InitStoreUI(CurrentProductType);
  for (Button* b : {closeButton, closeBgButton})
    if (b) b->SetInteractable(false);
  // The shrinking tweens act on the same transforms as the growing ones, so they are paused before
  // the scale is set to 0 and the others restart.
  coinsOut_.Pause();
  closeOut_.Pause();
  if (coinsPanel) coinsPanel->SetLocalScale(Vector3(0.f));
  if (closeButton) closeButton->transform()->SetLocalScale(Vector3(0.f));
  coinsIn_.Restart();
  closeIn_.Restart();
  if (glowImage) DoScale(glowImage->transform(), 1.f, 0.2f).SetUpdate(true);
  const AdConfigFields& scenes = page_links::AdScenes();
  AnalyticsManager::OnRVButtonShow(scenes.RVShopMoreCoins);
  AnalyticsManager::OnUMengGamePageEvent(scenes.Store, false);
}

// Stops the earlier set first, because opening and closing drive the same targets. Up to six
// coroutines are started, two for the circle and one for each other part, and `stages_` needs room
// for them. Handles are packed in order, so a missing part moves the later ones forward.
void StoreUIController::StartStages(bool back) {
  for (engine::Coroutine& c : stages_)
    if (c) StopCoroutine(c);
  const StoreAnimationConfig& a = animationConfig;
  int i = 0;
  if (circleImage) {
    stages_[i++] = StartCoroutine(ShopPlayStages(back ? &a.circleScaleBack : &a.circleScale, circleImage->transform()));
    stages_[i++] = StartCoroutine(ShopPlayStages(back ? &a.circleColorBack : &a.circleColor, static_cast<Graphic*>(circleImage)));
  }
  if (panel) stages_[i++] = StartCoroutine(ShopPlayStages(back ? &a.panelPositionBack : &a.panelPosition, panel));
  if (panelGroup) stages_[i++] = StartCoroutine(ShopPlayStages(back ? &a.panelFadeBack : &a.panelFade, panelGroup));
  if (previewHolder)
    stages_[i++] = StartCoroutine(ShopPlayStages(back ? &a.previewPositionBack : &a.previewPosition, previewHolder));
  if (previewImage)
    stages_[i++] = StartCoroutine(ShopPlayStages(back ? &a.previewFadeBack : &a.previewFade, static_cast<Graphic*>(previewImage)));
}

// `closingNow_` turns away a second press during the closing, which would start the stages and the
// timer again.
void StoreUIController::CloseStoreButton() {
  if (!CanInteract() || !IsOpen() || closingNow_) return;
  closingNow_ = true;
  ShopPlayClip(&AudioConfig::storeOut);
  StartStages(true);
  for (Button* b : {closeButton, closeBgButton})
    if (b) b->SetInteractable(false);
  // As in Open, the opposite tweens are paused before these start on the same transforms.
  coinsIn_.Pause();
  closeIn_.Pause();
  coinsOut_.Restart();
  closeOut_.Restart();
  closing_ = StartCoroutine(CloseLater(animationConfig.backDuration));
}

// Waits for the closing stages and then has UIManager close the page. The handle and the flag are
// reset before that, so the next opening finds no closing in progress. The banner hidden by Open
// is shown again last.
Routine StoreUIController::CloseLater(float seconds) {
  co_await WaitForSecondsRealtime(seconds);
  closing_ = {};
  closingNow_ = false;
  UIManager::Close(ShopTemplate());
  const AdConfigFields& scenes = page_links::AdScenes();
  AdsManager::ShowBanner(page_links::AdKeys().BannerMain, scenes.BannerMain);
}

// ---- layout ----

void StoreUIController::LateUpdate() {
  // Called in each late update to follow a change of the safe area; LayOut returns early when the
  // size is the same.
  LayOut();
  // The coins follow the flow's total, except while the video's coins count up.
  const int coins = PageFlow::CoinsCount();
  if (coins != shownCoins_ && !countUp_.IsPlaying()) ShowCoins(coins);
}

// Fits the content into the safe area less the top bar and the bottom margin, shrinking but not
// enlarging. An area of 1080 by 1920 leaves 1080 by 1670, which is upright; the scale is the least
// of 1, 1080 / 1000 and 1670 / 1780, about 0.938.
void StoreUIController::LayOut() {
  if (!safeArea || !content || !previewSlot || !panelSlot) return;
  const Rect& area = safeArea->rect();
  const Vector2 size{area.width, area.height - kShopTopBar - kShopBottomMargin};
  if (size.x == laidOutFor_.x && size.y == laidOutFor_.y) return;
  laidOutFor_ = size;
  const bool wide = size.x > size.y;
  const Vector2 need = wide ? kShopLandscape : kShopPortrait;
  const float scale = std::min({1.f, size.x / need.x, size.y / need.y});
  content->SetSizeDelta(need);
  // The bar above is larger than the margin below, so the centre moves down by (220 - 30) / 2 = 95
  // units.
  content->SetAnchoredPosition({0, (kShopBottomMargin - kShopTopBar) * 0.5f});
  content->SetLocalScale(Vector3(scale, scale, 1.f));
  if (wide) {
    previewSlot->SetAnchoredPosition({-kShopSlotWidth * 0.5f, 0});
    panelSlot->SetAnchoredPosition({kShopSlotWidth * 0.5f, 0});
  } else {
    // Upright, the preview's centre is at 890 - 350 = 540 and the panel's at -890 + 540 = -350, so
    // the two meet at 190.
    previewSlot->SetAnchoredPosition({0, need.y * 0.5f - kShopPreviewHeight * 0.5f});
    panelSlot->SetAnchoredPosition({0, -need.y * 0.5f + kShopPanelHeight * 0.5f});
  }
  // The pages stand a page width apart: re-place them for the new width.
  const float width = PageWidth();
  for (size_t i = 0; i < pagesList.size(); ++i)
    RectTransformOf(pagesList[i]->gameObject())->SetAnchoredPosition({width * static_cast<float>(i), 0});
  // The holder's resting place depends on the page width too, so it is recomputed with the pages;
  // otherwise the current page would stand off centre.
  pagesHolderLocalPosition = {-width * static_cast<float>(currentPageIndex), 0};
  if (pagesHolder) pagesHolder->SetAnchoredPosition(pagesHolderLocalPosition);
}

// The distance between pages: the screen's width in panel units, but at least one slot. If the
// panel's 1000 units cover 500 pixels of a 1080 pixel screen, a pixel is 2 units and the pages
// stand 2160 apart. A panel without a width on screen counts as one unit per pixel.
float StoreUIController::PageWidth() const {
  float unitsPerPixel = 1.f;
  if (panel) {
    const Rect screen = panel->ScreenRect();
    if (screen.width > 0.f) unitsPerPixel = panel->rect().width / screen.width;
  }
  return std::max(kShopSlotWidth, static_cast<float>(Screen::width) * unitsPerPixel);
}

// Remembers the number shown, which LateUpdate compares with the real total.
void StoreUIController::ShowCoins(int coins) {
  shownCoins_ = coins;
  if (coinsText) coinsText->text = std::to_string(coins);
}

// ---- one category ----

void StoreUIController::ReturnPagesToPools() {
  // Pages are reused, so their tile lists are emptied before they go back; a page taken again
  // would otherwise still list tiles that now belong elsewhere.
  for (StorePage* page : pagesList) page->storeItemsList.clear();
  // The tiles hang under the pages, so they are returned before them.
  if (itemPool_) itemPool_->ReturnToPoolEverything(true);
  if (pagePool_) pagePool_->ReturnToPoolEverything();
  if (dotPool_) dotPool_->ReturnToPoolEverything();
  pagesList.clear();
}

// Rebuilds the pages for one category: sorts its products by page, opens on the page of the
// selected product and takes pages, dots and tiles from the pools. Everything from the last
// category is returned first.
void StoreUIController::InitStoreUI(StoreProductType type) {
  CurrentProductType = type;
  ReturnPagesToPools();
  pageDotsImagesList.clear();
  isAnimationRunning = false;
  StoreDatabase* db = StoreController::Database();
  if (!db) return;

  // Filled in place: the pages' lists keep their room, so changing category allocates
  // nothing once every category was shown.
  for (auto& [page, products] : productsByGroupDictionary) products.clear();
  for (const auto& product : db->products)
    if (product->type == type) productsByGroupDictionary[product->page].push_back(product.get());
  // Groups without products stay in the dictionary, so this list holds only the pages that have
  // some. An index into it is the page index used elsewhere: if only Page2 has products, it is
  // page 0.
  pageKeys_.clear();
  for (auto& [page, products] : productsByGroupDictionary)
    if (!products.empty()) pageKeys_.push_back(page);
  pagesAmount = static_cast<int>(pageKeys_.size());
  const std::string price = std::to_string(db->GetProductPrice(static_cast<int>(type)));
  for (Text* t : {priceText, priceTextGrey})
    if (t) t->text = price;
  const std::string adCoins = "+" + std::to_string(db->coinsForAdsAmount);
  for (Text* t : {adCoinsText, adCoinsTextGrey})
    if (t) t->text = adCoins;
  if (adCoinsButton) adCoinsButton->transform()->SetLocalScale(Vector3(1.f));
  UpdateUnlockPriceButton();
  UpdateADCoinsButton();

  // Falls back to the first page when nothing is selected or the selected product's page is not in
  // the list.
  currentPageIndex = 0;
  if (StoreProduct* selected = StoreController::GetSelectedProduct(type)) {
    auto at = std::find(pageKeys_.begin(), pageKeys_.end(), selected->page);
    if (at != pageKeys_.end()) currentPageIndex = static_cast<int>(at - pageKeys_.begin());
  }
  const float width = PageWidth();
  pagesHolderLocalPosition = {-width * static_cast<float>(currentPageIndex), 0};
  // A slide still running from a swipe would carry the holder on to its old target after it has
  // been placed here.
  holderSlide_.Kill();
  if (pagesHolder) pagesHolder->SetAnchoredPosition(pagesHolderLocalPosition);
  if (dotsLayout) dotsLayout->set_enabled(pagesAmount > 1);
  for (int i = 0; i < pagesAmount; ++i) {
    GameObject* go = pagePool_ ? pagePool_->GetPooledObject() : nullptr;
    auto* page = go ? go->GetComponent<StorePage>() : nullptr;
    if (!page) break;
    page->storeItemPool = itemPool_;
    RectTransformOf(go)->SetAnchoredPosition({width * static_cast<float>(i), 0});
    pagesList.push_back(page);
    // A single page gets no dots, so `pageDotsImagesList` is either empty or runs parallel to
    // `pagesList`.
    if (pagesAmount > 1 && dotPool_) {
      if (GameObject* dot = dotPool_->GetPooledObject()) {
        auto* image = dot->GetComponent<Image>();
        image->color.a = i == currentPageIndex ? 1.f : 0.4f;
        pageDotsImagesList.push_back(image);
      }
    }
    InitPage(i);
  }
  UpdateProductPreview();
  // No redraw is needed, as InitPage has just drawn the tiles; this fills the locked list and
  // shows or hides the buttons.
  UpdateCurrentPage(false);
  UpdateTabsState();
  StartCoroutine(EnableDotsLater());
}

// Fills one page with tiles. `pagesList` and `pageKeys_` share the index, so the page must already
// have been added to the list.
void StoreUIController::InitPage(int index) {
  if (index < 0 || index >= static_cast<int>(pagesList.size()) || !itemPool_) return;
  StorePage* page = pagesList[static_cast<size_t>(index)];
  // The grid of a page from the pool may still be off from its last use; without it the new tiles
  // would not be placed.
  if (page->gridLayourGroup) page->gridLayourGroup->set_enabled(true);
  const int selectedId = StoreController::GetSelectedProductSkinID(static_cast<int>(CurrentProductType));
  for (StoreProduct* product : productsByGroupDictionary[pageKeys_[static_cast<size_t>(index)]]) {
    GameObject* go = itemPool_->GetPooledObject();
    auto* item = go ? go->GetComponent<StoreItemUI>() : nullptr;
    if (!item) break;
    go->transform()->SetParent(page->transform(), false);
    // A pooled tile may come in at any position among its siblings. Moving it to the end makes the
    // grid follow the order of the products, which the roulette's indexes rely on.
    go->transform()->SetAsLastSibling();
    go->transform()->SetLocalScale(Vector3(1.f));
    item->Init(product, product->id == selectedId);
    page->storeItemsList.push_back(item);
  }
  StartCoroutine(EnableLayoutsLater(page));
}

// Waits through a Ref instead of the plain pointer, because the page may be destroyed before the
// delay is over.
Routine StoreUIController::EnableLayoutsLater(StorePage* page) {
  Ref<StorePage> keep(page);
  co_await WaitForSecondsRealtime(0.1);
  // Laid out once: from here on the tiles keep their places while the pages slide.
  if (StorePage* p = keep.Get(); p && p->gridLayourGroup) p->gridLayourGroup->set_enabled(false);
}

Routine StoreUIController::EnableDotsLater() {
  co_await WaitForSecondsRealtime(0.1);
  if (dotsLayout) dotsLayout->set_enabled(true);
}

// The current page's dot is opaque, the others are at 0.4; the colour itself stays.
void StoreUIController::UpdatePagePoints() {
  for (size_t i = 0; i < pageDotsImagesList.size(); ++i)
    pageDotsImagesList[i]->color.a = static_cast<int>(i) == currentPageIndex ? 1.f : 0.4f;
}

// Collects the current page's products and the positions of the locked ones: if those at 2 and 5
// are locked, the list is {2, 5}. The positions match both `skinsOnCurrentPageList` and the page's
// tiles. Pass `redraw` when ownership or the selection may have changed.
void StoreUIController::UpdateCurrentPage(bool redraw) {
  UpdatePagePoints();
  skinsOnCurrentPageList.clear();
  closedSkinsOnCurrentPageIndexes.clear();
  if (currentPageIndex >= 0 && currentPageIndex < static_cast<int>(pageKeys_.size())) {
    const std::vector<StoreProduct*>& products = productsByGroupDictionary[pageKeys_[static_cast<size_t>(currentPageIndex)]];
    skinsOnCurrentPageList.assign(products.begin(), products.end());
  }
  for (size_t i = 0; i < skinsOnCurrentPageList.size(); ++i)
    if (!skinsOnCurrentPageList[i]->IsUnlocked()) closedSkinsOnCurrentPageIndexes.push_back(static_cast<int>(i));
  // With nothing left to unlock on this page, both buttons disappear.
  const bool anyLocked = !closedSkinsOnCurrentPageIndexes.empty();
  ShopShow(unlockButton, anyLocked);
  ShopShow(adCoinsButton, anyLocked);
  if (!redraw || currentPageIndex >= static_cast<int>(pagesList.size())) return;
  const int selectedId = StoreController::GetSelectedProductSkinID(static_cast<int>(CurrentProductType));
  for (StoreItemUI* item : pagesList[static_cast<size_t>(currentPageIndex)]->storeItemsList)
    item->UpdateItem(item->ProductRef && item->ProductRef->id == selectedId);
}

void StoreUIController::UpdateTabsState() {
  for (StoreTab* tab : tabsList) tab->SetActiveState(tab->type == CurrentProductType);
}

void StoreUIController::SetTabsInteractable(bool on) {
  for (StoreTab* tab : tabsList)
    if (tab->button) tab->button->SetInteractable(on);
}

void StoreUIController::UpdateProductPreview() {
  StoreProduct* selected = StoreController::GetSelectedProduct(CurrentProductType);
  if (!selected) return;
  // During a change the picture is left to PreviewRoutine, which swaps it while it is invisible.
  if (previewImage && !previewAnimationPlaying) previewImage->sprite = ShopSpriteOf(selected->previewSprite);
  if (productNameText) productNameText->text = selected->productName;
}

// Without a database the price is -1 and the button is forbidden. Having exactly the price is
// enough.
void StoreUIController::UpdateUnlockPriceButton() {
  if (!_clickBtnScript) return;
  const StoreDatabase* db = StoreController::Database();
  const int price = db ? db->GetProductPrice(static_cast<int>(CurrentProductType)) : -1;
  if (price >= 0 && PageFlow::CoinsCount() >= price)
    _clickBtnScript->BtnActive();
  else
    _clickBtnScript->BtnForbid();
}

void StoreUIController::UpdateADCoinsButton() {
  if (!_ADclickBtnScript) return;
  if (AdsManager::IsRewardVideoReady()) {
    _ADclickBtnScript->BtnActive();
    coinBtnAnim.Play();
  } else {
    _ADclickBtnScript->BtnForbid();
    coinBtnAnim.Pause();
    // The pulse may be paused at any size up to 1.1, so the normal size is put back.
    if (adCoinsButton) adCoinsButton->transform()->SetLocalScale(Vector3(1.f));
  }
}

// Counts the purchase for the category and saves it, then writes the price again, since it may
// have changed with the count. The caller must have read the price to pay before this.
void StoreUIController::UpdateBuyButtonText() {
  RecordData& r = RecordManager::Data;
  switch (CurrentProductType) {
    case StoreProductType::CharacterSkin: r.SetStoreCarBuyClickTime(r.StoreCarBuyClickTime() + 1); break;
    case StoreProductType::EnvironmentSkin: r.SetStoreEnvironmentBuyClickTime(r.StoreEnvironmentBuyClickTime() + 1); break;
    case StoreProductType::PeopleSkin: r.SetStorePeopleBuyClickTime(r.StorePeopleBuyClickTime() + 1); break;
    case StoreProductType::CharacterParticleSkin:
      r.SetStoreCarParticleBuyClickTime(r.StoreCarParticleBuyClickTime() + 1);
      break;
  }
  RecordManager::Save();
  const StoreDatabase* db = StoreController::Database();
  const std::string price = std::to_string(db ? db->GetProductPrice(static_cast<int>(CurrentProductType)) : 0);
  for (Text* t : {priceText, priceTextGrey})
    if (t) t->text = price;
}

// ---- tabs, selection, preview ----

void StoreUIController::OnTabPressed(StoreProductType type) {
  // A change of category during the roulette would replace the list from which it is drawing.
  if (type == CurrentProductType || isAnimationRunning) return;
  InitStoreUI(type);
  const float shine = type == StoreProductType::CharacterParticleSkin ? 780.f : 900.f;
  if (glowImage) RectTransformOf(glowImage->gameObject())->SetSizeDelta({shine, shine});
  ChangePreview(StoreController::GetSelectedProduct(type));
}

// Answers each selection StoreController reports, including those made while the shop is closed,
// which are ignored here. All pages are redrawn, because the product selected before may be on
// another one.
void StoreUIController::OnNewSkinSelected(StoreProduct* product) {
  if (!IsOpen()) return;
  const int selectedId = StoreController::GetSelectedProductSkinID(static_cast<int>(CurrentProductType));
  for (StorePage* page : pagesList)
    for (StoreItemUI* item : page->storeItemsList) item->UpdateItem(item->ProductRef && item->ProductRef->id == selectedId);
  if (product && product->type == CurrentProductType) ChangePreview(product);
  ShopPlayClip(&AudioConfig::skinButton);
}

// Starts the change at once if none is running. Otherwise the running one is told to stop and the
// new one follows a frame later, so two changes do not fade the same picture together.
void StoreUIController::ChangePreview(StoreProduct* product) {
  if (!product) return;
  if (!previewAnimationPlaying) {
    StartCoroutine(PreviewRoutine(product, ++previewGeneration_));
    return;
  }
  shouldKillPreviewAnimation = true;
  StartCoroutine(NextFramePreview(product));
}

Routine StoreUIController::NextFramePreview(StoreProduct* product) {
  const int generation = ++previewGeneration_;  // the running change stops at its next step
  co_await WaitForNextFrame();
  // A later request has taken over during the wait. If change 4 is running and requests 5 and 6
  // arrive in one frame, 4 and 5 both leave and only 6 is shown.
  if (generation != previewGeneration_) co_return;
  shouldKillPreviewAnimation = false;
  StartCoroutine(PreviewRoutine(product, generation));
}

// Changes the preview in three steps of 0.15 s: the picture fades out, the background takes the
// product's colour, the new picture fades in. The generation is compared after each wait, so an
// outdated change stops there.
Routine StoreUIController::PreviewRoutine(StoreProduct* product, int generation) {
  previewAnimationPlaying = true;
  if (previewImage) {
    PageTween::Kill(previewImage);
    DoFade(previewImage, 0.f, 0.15f).SetUpdate(true);
  }
  co_await WaitForSecondsRealtime(0.15);
  // Leaves the playing flag set: it now belongs to whoever raised the generation.
  if (generation != previewGeneration_) co_return;
  if (backgroundImage) {
    PageTween::Kill(backgroundImage);
    DoColor(backgroundImage, product->storeBackgroundColor, 0.15f).SetUpdate(true);
  }
  co_await WaitForSecondsRealtime(0.15);
  if (generation != previewGeneration_) co_return;
  if (previewImage) {
    // The sprite is swapped at alpha 0, so the switch itself is not seen.
    previewImage->sprite = ShopSpriteOf(product->previewSprite);
    previewImage->color.a = 0.f;
    DoFade(previewImage, 1.f, 0.15f).SetUpdate(true);
  }
  if (productNameText) productNameText->text = product->productName;
  co_await WaitForSecondsRealtime(0.15);
  if (generation == previewGeneration_) previewAnimationPlaying = false;
}

// ---- the random unlock ----

void StoreUIController::UnlockRandomButton() {
  GameAudioController::PlayButtonAudio();
  if (closedSkinsOnCurrentPageIndexes.empty() || isAnimationRunning) return;
  const StoreDatabase* db = StoreController::Database();
  // Only checks that the coins are enough; they are taken at the end of the roulette.
  if (!db || PageFlow::CoinsCount() < db->GetProductPrice(static_cast<int>(CurrentProductType))) return;
  roulette_ = StartCoroutine(Roulette());
  AnalyticsManager::OnUMengSkinUnlockEvent(StoreCategoryName(CurrentProductType));
}

// Lights the tile at `index` on the current page and puts out the others. An index of -1 matches
// no tile and clears them all.
void StoreUIController::HighlightOnly(int index) {
  if (currentPageIndex >= static_cast<int>(pagesList.size())) return;
  const auto& items = pagesList[static_cast<size_t>(currentPageIndex)]->storeItemsList;
  for (size_t i = 0; i < items.size(); ++i) items[i]->SetHighlight(static_cast<int>(i) == index);
}

// Lights random locked tiles at changing intervals and unlocks the last one lit. The caller has
// checked that at least one product is locked; the first draw needs a list that is not empty.
Routine StoreUIController::Roulette() {
  SetTabsInteractable(false);
  isAnimationRunning = true;
  rouletteSteps = 0;
  // A reference to the live list, not a copy. It must not be rebuilt during the run, which is why
  // tabs and new drags are turned away meanwhile.
  const std::vector<int>& locked = closedSkinsOnCurrentPageIndexes;
  const int count = static_cast<int>(locked.size());
  float delay = kMinDelay;
  int candidate = locked[static_cast<size_t>(Random::Range(0, count))];
  // With a single locked product there is nothing to choose, so it is unlocked without the show of
  // lights.
  if (count >= 2) {
    HighlightOnly(-1);
    float elapsed = 0.f;
    // Each round adds the last delay to the time passed and asks RouletteDelay for the next one.
    // The loop ends when the delay reaches kMaxDelay, so that function must get there as the time
    // grows.
    while (delay < kMaxDelay) {
      GameAudioController::PlayButtonAudio();
      elapsed += delay;
      delay = RouletteDelay(elapsed);
      candidate = locked[static_cast<size_t>(Random::Range(0, count))];
      HighlightOnly(candidate);
      ++rouletteSteps;
      co_await WaitForSecondsRealtime(delay);
    }
    // Holds the last light a little longer before the result.
    co_await WaitForSecondsRealtime(delay * 0.5f);
  }
  // From here to the end there is no further wait, so payment and unlock happen in one go and
  // cannot be split by CloseForResult.
  roulette_ = {};
  lastRouletteIndex = candidate;
  // The price taken before the purchase raises it.
  const StoreDatabase* db = StoreController::Database();
  const int price = db ? db->GetProductPrice(static_cast<int>(CurrentProductType)) : 0;
  UpdateBuyButtonText();
  PageFlow::SpendCoins(price);
  ShowCoins(PageFlow::CoinsCount());
  UpdateUnlockPriceButton();
  // The candidate is a position on the page, not one in the locked list, so it indexes the page's
  // products directly.
  StoreProduct* product = skinsOnCurrentPageList[static_cast<size_t>(candidate)];
  if (StoreController::TryToBuyProduct(product)) {
    ChangePreview(product);
    // Redraws the tiles as owned and takes the product out of the locked list, which also hides
    // the buttons if it was the last.
    UpdateCurrentPage(true);
    ShopPlayClip(&AudioConfig::randomResult);
  }
  SetTabsInteractable(true);
  isAnimationRunning = false;
}

// ---- the coins video ----

void StoreUIController::UnlockWithADButton() { GameAudioController::PlayButtonAudio(); }

void StoreUIController::GetCoinsForAds() {
  const AdConfigFields& scenes = page_links::AdScenes();
  AnalyticsManager::OnRVButtonClick(scenes.RVShopMoreCoins);
  // The video's answer may come after the shop has been destroyed, so the callback holds a Ref and
  // asks it again before using the shop.
  Ref<StoreUIController> self(this);
  AdsManager::ShowRewardVideo(page_links::AdKeys().RVShopMoreCoins, scenes.RVShopMoreCoins, [self](bool granted) {
    if (!granted) return;
    const int amount = ShopCoinsForAds();
    // Read before the coins are added, so that the counter can run from the old total: 100 coins
    // and a reward of 50 count from 100 to 150.
    const int before = PageFlow::CoinsCount();
    PageFlow::CollectCoins(amount);
    StoreUIController* shop = self.Get();
    if (!shop) return;  // the coins are paid all the same
    GameAudioController::PlayButtonAudio();
    shop->CountCoinsUp(before, before + amount);
    shop->UpdateUnlockPriceButton();
    shop->UpdateADCoinsButton();
  });
}

// Runs the shown number from one total to the other in half a second. Only the display moves; the
// coins themselves have been paid already.
void StoreUIController::CountCoinsUp(int from, int to) {
  // An earlier count still running would write to the same counter.
  countUp_.Kill();
  countValue_ = static_cast<float>(from);
  ShowCoins(from);
  countUp_ = PageTween::To([this] { return countValue_; },
                           [this](float v) {
                             countValue_ = v;
                             const int shown = static_cast<int>(std::nearbyint(v));  // halves to even
                             // The tween reports many fractions for one whole number; the text is
                             // rewritten only when the rounded value changes.
                             if (shown != shownCoins_) ShowCoins(shown);
                           },
                           static_cast<float>(to), 0.5f)
                 .SetTarget(this)
                 .SetUpdate(true)
                 .OnComplete([this, to] { ShowCoins(to); });
}

// ---- paging ----

void StoreUIController::OnBeginDrag(Vector2 pressPosition) {
  pressPosition_ = pressPosition;
  // Decided once for the whole gesture: a drag begun during the roulette stays without effect even
  // if the roulette ends before the finger lifts.
  dragging_ = !isAnimationRunning;
  // Stops the slide from the last swipe, which would pull against the finger.
  holderSlide_.Kill();
}

void StoreUIController::OnDrag(Vector2 position) {
  if (!dragging_ || !pagesHolder) return;
  const float units = PixelsToPanelUnits(position.x - pressPosition_.x);
  const float x = pagesHolder->anchoredPosition().x;
  const float target = pagesHolderLocalPosition.x + units;
  // Moves only part of the way to the finger on each event, which gives a soft follow. With a
  // factor of 0.5 and a target of 100, the holder goes from 0 to 50, then to 75.
  pagesHolder->SetAnchoredPosition({x + (target - x) * kFollowFactor, pagesHolderLocalPosition.y});
}

void StoreUIController::OnEndDrag(Vector2 position) {
  if (!dragging_) return;
  dragging_ = false;
  const float scale = UIManager::GetUIScaleFactor();
  // The distance as a share of the canvas width: -540 pixels at a scale of 1 on a width of 1080
  // gives -0.5. A scale that is not positive is taken as 1 to avoid dividing by zero.
  const float normalised = (position.x - pressPosition_.x) / (scale > 0.f ? scale : 1.f) / canvasWidth;
  const int next = PageAfterSwipe(currentPageIndex, pagesAmount, normalised, swipeThereshold);
  if (next != currentPageIndex) {
    currentPageIndex = next;
    // The tiles of all pages are already drawn, so only the dots, the locked list and the buttons
    // follow the new page.
    UpdateCurrentPage(false);
  }
  // The holder slides to a whole page in either case; after a swipe that was too short this takes
  // it back to where it was.
  pagesHolderLocalPosition = {-PageWidth() * static_cast<float>(currentPageIndex), pagesHolderLocalPosition.y};
  if (pagesHolder) holderSlide_ = DoAnchorPos(pagesHolder, pagesHolderLocalPosition, 0.1f).SetUpdate(true);
}

// Converts by the ratio of the panel's own width to its width on screen: with 1000 units on 500
// pixels, 10 pixels become 20 units. Without a panel or a width the pixels are returned as they
// are.
float StoreUIController::PixelsToPanelUnits(float pixels) const {
  if (!panel) return pixels;
  const Rect screen = panel->ScreenRect();
  return screen.width > 0.f ? pixels * panel->rect().width / screen.width : pixels;
}
