#include "game/ui/ui_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_resets.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/level/level_screens.h"
#include "game/pool/pool.h"
#include "game/ui/pages/fly_coin_page/fly_coin_page.h"
#include "game/ui/scenes/ui_controller.h"
#include "game/ui/ui_base_page.h"
#include "kit/core/gm_manager.h"
#include "kit/core/lumakit_manager.h"

UNPARK_STATIC_RESET(UIManager, &UIManager::Reset);

namespace {
// The level flow opens and closes its pages, bursts the coins of a win and slides the
// overlay's buttons through these.
const bool kLevelScreensInstalled = LevelScreens::Install(
    {[](const engine::Prefab* page) { UIManager::Open(page); }, [](const engine::Prefab* page) { UIManager::Close(page); },
     [] { FlyCoinPage::PlayParticle(); }, [](bool isShown) { UIController::SetReplayButtonVisibility(isShown); },
     [](bool isShown) { UIController::SetSkipButtonVisibility(isShown); }, [] { return UIManager::AnyPopUpOpen(); }});
}  // namespace

using namespace engine;

namespace {
struct UiState {
  // Checked references: a page destroyed with its scene (or on its own) reads as absent
  // instead of leaving a dangling pointer behind its name.
  std::map<std::string, Ref<UIBasePage>> pages;
  std::map<std::string, UIBasePage*> livePages;  // what pages() answers
  Ref<Canvas> rootCanvas;
  // Offset for the next pop-up; it only grows until Reset, so a later pop-up sorts above earlier
  // ones.
  int deltaSortingOrder = 1;
  Pool* popUpBgPool = nullptr;
};
UiState& Screens() {
  static UiState s;
  return s;
}

// Walks depth first and skips an inactive object with everything below it, so pages under it are
// not collected.
void TakePagesUnder(Transform* t, std::vector<UIBasePage*>& out) {
  for (Transform* c : t->children()) {
    if (!c->gameObject()->activeInHierarchy()) continue;
    if (auto* p = c->gameObject()->GetComponent<UIBasePage>()) out.push_back(p);
    TakePagesUnder(c, out);
  }
}
}  // namespace

namespace {
// The answer of the last call still holds: the same pages live, under the same names.
// Checked in one walk of both maps (same order), so asking every frame builds nothing.
bool LivePagesCurrent(const UiState& s) {
  // Dead entries in pages are stepped over without moving this iterator. With A and C cached, a
  // dead B between them still matches; if C dies, the walk ends with C left over and the answer is
  // stale.
  auto cached = s.livePages.begin();
  for (const auto& [name, ref] : s.pages) {
    UIBasePage* p = ref.Get();
    if (!p) continue;
    if (cached == s.livePages.end() || cached->second != p || cached->first != name) return false;
    ++cached;
  }
  return cached == s.livePages.end();
}
}  // namespace

// The reference is to one shared map that a later call may rebuild, so iterators and entries
// should not be kept across calls.
const std::map<std::string, UIBasePage*>& UIManager::pages() {
  UiState& s = Screens();
  if (LivePagesCurrent(s)) return s.livePages;
  s.livePages.clear();
  for (auto& [name, ref] : s.pages)
    if (UIBasePage* p = ref.Get()) s.livePages.emplace(name, p);
  return s.livePages;
}

namespace {
// Pages are found by prefab name, so a page placed in the scene is reused only if its object has
// the same name as the prefab. A destroyed page reads as null, which makes Open create a new one.
UIBasePage* Registered(const Prefab* page) {
  if (!page) return nullptr;
  auto it = Screens().pages.find(page->name);
  return it == Screens().pages.end() ? nullptr : it->second.Get();
}
}  // namespace
Canvas* UIManager::RootCanvas() { return Screens().rootCanvas.Get(); }
int UIManager::deltaSortingOrder() { return Screens().deltaSortingOrder; }

void UIManager::Init() {
  InitCanvas();
  const BuildConfig* build = LumakitManager::BuildConfig();
  if (build && build->GMEnabled()) GMManager::AddSection("UIManager", [](GMGui& gui) { RegisterGMHelper(gui); });
}

void UIManager::RegisterGMHelper(GMGui& gui) {
  gui.Space(10);
  if (gui.Button("隐藏 / 显示 UI"))
    if (Canvas* root = RootCanvas()) root->gameObject()->SetActive(!root->gameObject()->activeSelf());
  gui.Space(10);
}

void UIManager::InitCanvas() {
  UiState& s = Screens();
  // Once the root canvas has been destroyed the reference reads as empty, and the next call sets
  // everything up again.
  if (s.rootCanvas) return;
  s.pages.clear();
  GameObject* found = GameObject::Find("RootCanvas");
  if (!found) {
    // Find only answers active objects; an inactive root canvas is still the scene's.
    for (auto& go : World::Get().Objects())
      if (go->name == "RootCanvas" && !go->IsDestroyed()) found = go.get();
  }
  if (found && found->GetComponent<Canvas>()) {
    // Must come before TakePagesUnder, which would find nothing under an inactive root.
    found->SetActive(true);
    Canvas* canvas = found->GetComponent<Canvas>();
    // A camera already assigned in the scene is kept.
    if (!canvas->worldCamera) canvas->worldCamera = Camera::main();
    canvas->planeDistance = 1.f;
    s.rootCanvas = canvas;
    // Collected in full before any page is switched off, since deactivating a page during the walk
    // would hide pages nested in it.
    std::vector<UIBasePage*> list;
    TakePagesUnder(found->transform(), list);
    for (UIBasePage* p : list) {
      UpdatePageOrder(p);
      p->gameObject()->SetActive(false);
      s.pages[p->gameObject()->name] = p;
    }
    InitPopUpBgPool();
    return;
  }
  s.pages.clear();
  GameObject* go = engine::Instantiate(Resources::LoadPrefab(ROOT_CANVAS_TEMPLATE));
  Canvas* canvas = go ? go->GetComponent<Canvas>() : nullptr;
  if (!canvas) {
    Debug::LogError(Str("UIManager: the template \"", ROOT_CANVAS_TEMPLATE, "\" is missing or has no canvas"));
    if (go) GameObject::Destroy(go);
    // The root canvas stays unset, so the next call tries again.
    return;
  }
  go->name = "RootCanvas";
  canvas->worldCamera = Camera::main();
  canvas->planeDistance = 1.f;
  go->transform()->SetPosition(Vec3::zero);
  s.rootCanvas = canvas;
  InitPopUpBgPool();
}

// The backgrounds are parented to the root canvas, so this has to run after rootCanvas is set, and
// again whenever a new root is taken.
void UIManager::InitPopUpBgPool() {
  UiState& s = Screens();
  PoolManager::DestroyPool(s.popUpBgPool);
  Canvas* root = s.rootCanvas.Get();
  s.popUpBgPool = PoolManager::AddPool(
      {"PopUpBg", PoolType::Single, Resources::LoadPrefab(POPUP_BG_TEMPLATE), 1, true, root ? root->transform() : nullptr});
}

CanvasGroup* UIManager::GetPopUpBg() {
  InitCanvas();
  GameObject* go = Screens().popUpBgPool ? Screens().popUpBgPool->GetPooledObject() : nullptr;
  return go ? go->GetComponent<CanvasGroup>() : nullptr;
}

UIBasePage* UIManager::Instantiate(const Prefab* page) {
  Canvas* root = Screens().rootCanvas.Get();
  GameObject* go = engine::Instantiate(page, root ? root->transform() : nullptr);
  if (!go) return nullptr;
  // UpdatePageOrder sorts a pop-up through its own canvas and gives up without one.
  if (!go->GetComponent<Canvas>()) go->AddComponent<Canvas>();
  // This is the name Registered looks up, so the next Open finds this instance.
  go->name = page->name;
  go->SetActive(true);
  auto* p = go->GetComponent<UIBasePage>();
  if (!p) {
    Debug::LogError(Str("UIManager: the page template \"", page->name, "\" has no page component"));
    return nullptr;
  }
  Screens().pages[go->name] = p;
  return p;
}

// Each call takes a fresh number. With the root at order 0, two pop-ups get 1 and 2; opening the
// first again gives it 3 and puts it on top. Other pages take no number.
void UIManager::UpdatePageOrder(UIBasePage* page) {
  if (!page || !page->IsPopUp) return;
  Canvas* own = page->GetComponent<Canvas>();
  Canvas* root = Screens().rootCanvas.Get();
  if (!own || !root) return;
  own->overrideSorting = true;
  own->sortingLayerID = root->sortingLayerID;
  own->sortingLayerName = root->sortingLayerName;
  own->sortingOrder = root->sortingOrder + Screens().deltaSortingOrder;
  Screens().deltaSortingOrder += 1;
}

UIBasePage* UIManager::Open(const Prefab* page) {
  InitCanvas();
  if (!page) return nullptr;
  UIBasePage* p = Registered(page);
  if (p) {
    p->gameObject()->SetActive(true);
    UpdatePageOrder(p);
  } else {
    p = Instantiate(page);
    UpdatePageOrder(p);
  }
  if (!p) return nullptr;
  // Has to precede OnOpen, which reads the sibling index to place the pop-up background.
  p->transform()->SetAsLastSibling();
  p->OnOpen();
  return p;
}

void UIManager::Close(const Prefab* page) {
  InitCanvas();
  if (UIBasePage* p = Registered(page)) p->OnClose();
}

// Stays true while the closing animation plays, because the page is deactivated only at its end.
bool UIManager::IsOpened(const Prefab* page) {
  UIBasePage* p = Registered(page);
  return p && p->gameObject()->activeSelf();
}

float UIManager::GetUIScaleFactor() {
  Canvas* root = Screens().rootCanvas.Get();
  return root ? root->scaleFactor : 1.f;
}

// Names come in the map's alphabetical order, not in the order of opening.
std::vector<std::string> UIManager::OpenPageNames() {
  std::vector<std::string> names;
  for (auto& [name, ref] : Screens().pages)
    if (UIBasePage* page = ref.Get(); page && page->gameObject()->activeSelf()) names.push_back(name);
  return names;
}

bool UIManager::AnyPopUpOpen() {
  for (const auto& [name, ref] : Screens().pages)
    if (UIBasePage* page = ref.Get(); page && page->IsPopUp && page->gameObject()->activeSelf()) return true;
  return false;
}

// Only forgets: no page, canvas or pool is destroyed here. The next InitCanvas can adopt a
// "RootCanvas" that is still in the world.
void UIManager::Reset() {
  UiState& s = Screens();
  s.pages.clear();
  s.livePages.clear();
  s.rootCanvas.Reset();
  s.deltaSortingOrder = 1;
  s.popUpBgPool = nullptr;
}
