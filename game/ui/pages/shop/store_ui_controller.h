#pragma once
// The shop screen: a full-screen canvas over the game with four category tabs, pages of
// tiles paged by a swipe, the preview of the selected skin, the random unlock (a roulette
// over the visible page's locked skins, paid in coins at a price that rises per category)
// and the coins video. Opened from the main page; closed by its own button or by the
// result pages. State is static: the pages and the tests ask without holding the canvas.
#include <map>
#include <vector>

#include "engine/anim/page_tween.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/store/store_product.h"
#include "game/ui/pages/shop/store_animation_config.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class ButtonClick;
class Pool;
class StorePage;
class StoreItemUI;
class StoreTab;

class StoreUIController : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTemplate = "UI/Pages/Store";
  static constexpr const char* kItemTemplate = "UI/Store/StoreItem";
  static constexpr const char* kPageTemplate = "UI/Store/StorePage";
  static constexpr const char* kDotTemplate = "UI/Store/PageDot";
  // The roulette's light: from kMinDelay, slowing linearly over kRouletteSeconds up to kMaxDelay.
  static constexpr float kMinDelay = 0.05f, kMaxDelay = 0.5f, kRouletteSeconds = 3.f;
  static constexpr float kFollowFactor = 0.8f;

  static inline StoreUIController* instance = nullptr;
  static inline StoreProductType CurrentProductType = StoreProductType::CharacterSkin;
  static inline std::map<StorePageName, std::vector<StoreProduct*>> productsByGroupDictionary;
  static inline std::vector<StoreProduct*> skinsOnCurrentPageList;
  static inline std::vector<int> closedSkinsOnCurrentPageIndexes;
  static inline std::vector<int> pagesAmountForEachProductType;
  static inline std::vector<StorePage*> pagesList;
  static inline std::vector<engine::Image*> pageDotsImagesList;
  static inline int currentPageIndex = 0;
  static inline int pagesAmount = 0;
  static inline float canvasWidth = 1080.f;
  static inline engine::Vector2 pagesHolderLocalPosition{0, 0};
  static inline bool isAnimationRunning = false;
  static inline bool previewAnimationPlaying = false;
  static inline bool shouldKillPreviewAnimation = false;
  static inline ButtonClick* _clickBtnScript = nullptr;
  static inline ButtonClick* _ADclickBtnScript = nullptr;
  // Where the last roulette stopped (the tile it lit last), -1 before any; for the player's
  // eye and the tests.
  static inline int lastRouletteIndex = -1;
  static inline int rouletteSteps = 0;

  float swipeThereshold = 0.2f;
  std::vector<StoreTab*> tabsList;
  engine::Tween coinBtnAnim;
  StoreAnimationConfig animationConfig = StoreAnimationConfig::Default();

  // The parts the template wires.
  engine::GameObject* canvasObject = nullptr;
  engine::Image* backgroundImage = nullptr;  // full screen, the product's background colour
  engine::Image* circleImage = nullptr;      // behind the preview
  engine::Image* glowImage = nullptr;
  engine::Image* previewImage = nullptr;
  engine::RectTransform* previewHolder = nullptr;
  engine::RectTransform* panel = nullptr;
  engine::CanvasGroup* panelGroup = nullptr;
  engine::RectTransform* content = nullptr;  // the preview and panel slots, laid out per shape
  engine::RectTransform* previewSlot = nullptr;
  engine::RectTransform* panelSlot = nullptr;
  engine::RectTransform* safeArea = nullptr;
  engine::RectTransform* pagesHolder = nullptr;
  engine::RectTransform* dotsHolder = nullptr;
  engine::RectTransform* itemsHolder = nullptr;  // where idle tiles wait
  engine::HorizontalLayoutGroup* dotsLayout = nullptr;
  engine::Transform* coinsPanel = nullptr;
  engine::Text* coinsText = nullptr;
  engine::Text* productNameText = nullptr;
  engine::Text* priceText = nullptr;
  engine::Text* priceTextGrey = nullptr;
  engine::Text* adCoinsText = nullptr;
  engine::Text* adCoinsTextGrey = nullptr;
  engine::Button* unlockButton = nullptr;    // holds the two-state control as its first child
  engine::Button* adCoinsButton = nullptr;
  engine::Button* closeButton = nullptr;
  engine::Button* closeBgButton = nullptr;

  // Opens the shop on the category last shown (made on the first opening).
  static void OpenStore();
  static void OpenStoreButtonDev() { OpenStore(); }
  static engine::GameObject* StoreCanvas();
  static bool IsOpen();
  // No roulette and no preview change running: the shop may close or change category.
  static bool CanInteract() { return !isAnimationRunning && !previewAnimationPlaying; }
  // What the result pages do: a running roulette is called off (nothing was paid yet) and
  // the shop closes.
  static void CloseForResult();
  // The page shown after a swipe over `normalised` screen widths (negative: leftwards).
  static int PageAfterSwipe(int current, int pages, float normalised, float threshold);
  // The roulette's step delay after `elapsed` seconds of it.
  static float RouletteDelay(float elapsed) { return kMinDelay + (kMaxDelay - kMinDelay) * elapsed / kRouletteSeconds; }
  static void Reset();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void LateUpdate() override;

  void CloseStoreButton();
  void UnlockRandomButton();
  void UnlockWithADButton();
  void GetCoinsForAds();
  void OnTabPressed(StoreProductType type);
  void OnNewSkinSelected(StoreProduct* product);
  void OnBeginDrag(engine::Vector2 position);
  void OnDrag(engine::Vector2 position);
  void OnEndDrag(engine::Vector2 position);
  void InitStoreUI(StoreProductType type);
  void InitPage(int index);
  void UpdateCurrentPage(bool redraw);
  void UpdatePagePoints();
  void UpdateTabsState();
  void UpdateProductPreview();
  void UpdateUnlockPriceButton();
  void UpdateADCoinsButton();
  void UpdateBuyButtonText();
  void ChangePreview(StoreProduct* product);
  // The coin total shown; the flow's coin changes are followed each frame.
  void ShowCoins(int coins);
  // The width of one page in the pages holder's units: at least the screen's width there,
  // so the pages beside the visible one stay off the screen.
  float PageWidth() const;

 private:
  void Open();
  // The six stage lists at once: the opening ones, or with `back` the closing ones.
  void StartStages(bool back);
  void ReturnPagesToPools();
  void LayOut();
  void SetTabsInteractable(bool on);
  void HighlightOnly(int index);
  engine::Routine Roulette();
  void CountCoinsUp(int from, int to);
  float PixelsToPanelUnits(float pixels) const;
  engine::Routine PreviewRoutine(StoreProduct* product, int generation);
  engine::Routine NextFramePreview(StoreProduct* product);
  engine::Routine EnableLayoutsLater(StorePage* page);
  engine::Routine EnableDotsLater();
  engine::Routine CloseLater(float seconds);

  Pool* itemPool_ = nullptr;
  Pool* pagePool_ = nullptr;
  Pool* dotPool_ = nullptr;
  engine::Vector2 pressPosition_{0, 0};
  bool dragging_ = false;
  int productListener_ = 0;
  int shownCoins_ = -1;
  engine::Vector2 laidOutFor_{-1, -1};
  engine::Tween holderSlide_, countUp_;
  engine::Tween coinsIn_, coinsOut_, closeIn_, closeOut_;  // kept, restarted at each opening and closing
  engine::Coroutine roulette_, closing_;
  engine::Coroutine stages_[6];
  std::vector<StorePageName> pageKeys_;  // the category's pages that hold products, in order
  int previewGeneration_ = 0;            // a preview change goes on only while it is the latest
  float countValue_ = 0.f;
  bool closingNow_ = false;
};
