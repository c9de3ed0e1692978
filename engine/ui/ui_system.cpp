#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/tree_generation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/ui_animation_bindings.h"

namespace engine {
namespace {

// Sort key of one canvas in Gather. seq is its place in the registration list and settles ties,
// because std::sort does not keep equal entries in order.
struct Batch {
  Canvas* canvas;
  int layer, order, depth;
  size_t seq;
};

// What the gathered elements were read from besides the tree's shape: each live canvas's
// sorting, and each canvas group met on the way with its fields. Those are plain fields
// that scripts and tweens set directly, so they are compared rather than counted.
struct CanvasSortKey {
  const Canvas* canvas;
  int layer, order;
  bool overrideSorting;
  bool operator==(const CanvasSortKey&) const = default;
};
struct GroupKey {
  const CanvasGroup* group;
  float alpha;
  bool interactable, blocksRaycasts, ignoreParentGroups;
  bool operator==(const GroupKey&) const = default;
};

struct SystemState {
  bool installed = false;
  std::vector<Canvas*> canvases;
  std::vector<LayoutGroup*> groups;
  std::vector<SafeArea*> safeAreas;
  std::vector<std::pair<int, LayoutGroup*>> groupScratch;
  std::vector<Batch> batches;
  std::vector<UiElement> elements;
  // The elements hold while the tree generation and these keys are as when gathered.
  std::uint64_t gatheredGeneration = 0;  // 0: never gathered
  std::vector<CanvasSortKey> sortKeys;
  std::vector<GroupKey> groupKeys;
};
SystemState& UiSystemData() {
  // Room for every page of a game at once (a pop-up opening over what is on screen): a
  // gather during play, when pages and effects come and go, does not grow the lists.
  static SystemState s = [] {
    SystemState made;
    made.batches.reserve(64);
    made.elements.reserve(2048);
    made.sortKeys.reserve(64);
    made.groupKeys.reserve(256);
    return made;
  }();
  return s;
}

CanvasSortKey SortKeyOf(const Canvas* c) { return {c, c->sortingLayerID, c->sortingOrder, c->overrideSorting}; }

void NoteGroup(const CanvasGroup& g) {
  UiSystemData().groupKeys.push_back({&g, g.alpha, g.interactable, g.blocksRaycasts, g.ignoreParentGroups});
}

// Whether the elements gathered last still are what a gather would find now. The tree's
// generation is checked first: while it stands, every canvas and group noted is alive.
bool GatheredCurrent(const SystemState& s) {
  if (s.gatheredGeneration != TreeGeneration::Current()) return false;
  if (s.sortKeys.size() != s.canvases.size()) return false;
  for (size_t i = 0; i < s.canvases.size(); ++i)
    if (!(s.sortKeys[i] == SortKeyOf(s.canvases[i]))) return false;
  for (const GroupKey& k : s.groupKeys) {
    const CanvasGroup& g = *k.group;
    if (!(k == GroupKey{&g, g.alpha, g.interactable, g.blocksRaycasts, g.ignoreParentGroups})) return false;
  }
  return true;
}

// Combines the enabled groups from `go` up to the root, telling `met` each one applied.
// Collect bottom-up, apply top-down, so that ignoreParentGroups cuts off what is above.
template <class Met>
GroupState CombineGroups(const GameObject* go, Met&& met) {
  GroupState st;
  const CanvasGroup* chain[32];
  int n = 0;
  for (const Transform* t = go->transform(); t && n < 32; t = t->parent())
    if (auto* g = t->gameObject()->GetComponent<CanvasGroup>(); g && g->enabled()) {
      chain[n++] = g;
      if (g->ignoreParentGroups) break;
    }
  while (n-- > 0) {
    met(*chain[n]);
    st.Apply(*chain[n]);
  }
  return st;
}

int Depth(const Transform* t) {
  int d = 0;
  for (; t->parent(); t = t->parent()) ++d;
  return d;
}

void Visit(GameObject* go, GroupState state, Canvas* batch, bool isBatchRoot) {
  if (!go->activeInHierarchy()) return;
  const auto& comps = go->components();
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (auto* g = ComponentAs<CanvasGroup>(c)) {
      if (g->enabled()) {
        NoteGroup(*g);
        state.Apply(*g);
      }
    } else if (auto* cv = ComponentAs<Canvas>(c); cv && !isBatchRoot) {
      if (!cv->enabled() || cv->overrideSorting) return;  // hidden, or a batch of its own
    }
  }
  for (size_t i = 0; i < comps.size(); ++i)
    if (auto* g = ComponentAs<Graphic>(comps[i].get()); g && g->enabled())
      UiSystemData().elements.push_back({g, batch, state.alpha, state.blocksRaycasts});
  const auto& children = go->transform()->children();
  for (size_t i = 0; i < children.size(); ++i) Visit(children[i]->gameObject(), state, batch, false);
}

// A canvas under a disabled canvas is hidden with it.
bool HiddenByAncestor(const Canvas* c) {
  for (Transform* t = c->transform()->parent(); t; t = t->parent())
    if (auto* above = t->gameObject()->GetComponent<Canvas>(); above && !above->enabled()) return true;
  return false;
}

}  // namespace

void Canvas::UpdateRootRect() {
  Canvas* c = this;
  ReadTree();
  if (CanvasScaler* scaler = scaler_; scaler && scaler->enabled())
    c->scaleFactor = scaler->ComputeScaleFactor(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
  float s = c->scaleFactor > 0.f ? c->scaleFactor : 1.f;
  RectTransform* rt = c->rectTransform();
  const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
  // The canvas covers the screen: its units times the scale factor are pixels.
  if (rt->anchorMin() != rt->anchorMax()) rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta({w / s, h / s});
  if (rt->localScale() != Vector3(s, s, 1.f)) rt->SetLocalScale({s, s, 1.f});
  Vector3 centre{w * 0.5f, h * 0.5f, 0.f};
  if (rt->parent()) {
    if (rt->position() != centre) rt->SetPosition(centre);
  } else if (rt->localPosition() != centre) {
    rt->SetLocalPosition(centre);
  }
}

void UiSystem::Install() {
  SystemState& s = UiSystemData();
  // Every Canvas constructor calls Install; registering the hooks again would process layout and
  // pointer events twice a frame.
  if (s.installed) return;
  s.installed = true;
  // After input is applied (-100), before any script sees the frame.
  Engine::AddHook(FramePhase::FrameBegin, [] {
    UpdateLayout();
    EventSystem::Process();
  }, 0);
  // Scripts changed things during the frame: lay out again before anything is drawn or read.
  Engine::AddHook(FramePhase::AfterLateUpdate, [] { UpdateLayout(); }, 100);
  UiDrawSource::Set([](UiDrawList& list) { BuildDrawList(list); });
  RegisterUiAnimationBindings();
}

void UiSystem::Internal_AddCanvas(Canvas* c) {
  // The search keeps a canvas from being listed twice, which would give it two batches and draw it
  // twice.
  auto& v = UiSystemData().canvases;
  if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
}
void UiSystem::Internal_RemoveCanvas(Canvas* c) { std::erase(UiSystemData().canvases, c); }
void UiSystem::Internal_AddLayoutGroup(LayoutGroup* g) {
  auto& v = UiSystemData().groups;
  if (std::find(v.begin(), v.end(), g) == v.end()) v.push_back(g);
}
void UiSystem::Internal_RemoveLayoutGroup(LayoutGroup* g) { std::erase(UiSystemData().groups, g); }
void UiSystem::Internal_AddSafeArea(SafeArea* a) {
  auto& v = UiSystemData().safeAreas;
  if (std::find(v.begin(), v.end(), a) == v.end()) v.push_back(a);
}
void UiSystem::Internal_RemoveSafeArea(SafeArea* a) { std::erase(UiSystemData().safeAreas, a); }

void UiSystem::UpdateLayout() {
  SystemState& s = UiSystemData();
  // Root rectangles come first, because the panels and groups handled below take their space from
  // them.
  for (size_t i = 0; i < s.canvases.size(); ++i)
    if (s.canvases[i]->isRootCanvas()) s.canvases[i]->UpdateRootRect();
  // Safe-area panels sit between the canvases and the groups laid out inside them.
  for (size_t i = 0; i < s.safeAreas.size(); ++i) s.safeAreas[i]->Refresh();
  // Outer groups first: inner groups lay out inside the sizes the outer ones gave them.
  // (std::stable_sort would allocate a buffer every pass: depth, then registration order.)
  s.groupScratch.clear();
  // The key packs depth above index: depth 2 and index 5 give 131077, which sorts after every
  // group of depth 1. This holds for fewer than 65536 groups and depths below 32768, where the int
  // would overflow.
  for (size_t i = 0; i < s.groups.size(); ++i)
    s.groupScratch.push_back({Depth(s.groups[i]->transform()) * 65536 + static_cast<int>(i), s.groups[i]});
  std::sort(s.groupScratch.begin(), s.groupScratch.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  // SetLayout must not lead back into UpdateLayout (or ForceUpdateCanvases), which clears the
  // scratch list being walked here.
  for (auto& [key, g] : s.groupScratch) g->SetLayout();
}

// The result of the last Gather without a new layout or walk, so it can lag behind the scene.
const std::vector<UiElement>& UiSystem::Elements() { return UiSystemData().elements; }

const std::vector<UiElement>& UiSystem::Gather() {
  SystemState& s = UiSystemData();
  UpdateLayout();
  if (GatheredCurrent(s)) return s.elements;
  s.batches.clear();
  s.elements.clear();
  s.sortKeys.clear();
  s.groupKeys.clear();
  for (const Canvas* c : s.canvases) s.sortKeys.push_back(SortKeyOf(c));
  for (size_t i = 0; i < s.canvases.size(); ++i) {
    Canvas* c = s.canvases[i];
    if (!c->SortsOnItsOwn() || HiddenByAncestor(c)) continue;
    s.batches.push_back({c, c->sortingLayerID, c->sortingOrder, Depth(c->transform()), i});
  }
  std::sort(s.batches.begin(), s.batches.end(), [](const Batch& a, const Batch& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth < b.depth;  // a parent canvas under its children
    return a.seq < b.seq;
  });
  for (const Batch& b : s.batches) {
    Transform* parent = b.canvas->transform()->parent();
    GroupState state = parent ? CombineGroups(parent->gameObject(), NoteGroup) : GroupState{};
    Visit(b.canvas->gameObject(), state, b.canvas, true);
  }
  s.gatheredGeneration = TreeGeneration::Current();
  return s.elements;
}

void UiSystem::BuildDrawList(UiDrawList& list) {
  list.Clear();
  for (const UiElement& e : Gather()) {
    UiDrawState st;
    st.toScreen = e.graphic->rectTransform()->localToWorldMatrix();
    st.alpha = e.alpha;
    // The length of the matrix's first column is the number of pixels one local unit covers along
    // x.
    st.pixelScale = glm::length(Vector3(st.toScreen[0]));
    e.graphic->Populate(list, st);
  }
}

Graphic* UiSystem::Raycast(const Vector2& screen) {
  const auto& el = Gather();
  // Backwards, so the graphic drawn last wins. Testing before the decrement keeps the unsigned
  // index from wrapping when the list is empty.
  for (size_t i = el.size(); i-- > 0;) {
    const UiElement& e = el[i];
    if (!e.blocksRaycasts || !e.graphic->raycastTarget) continue;
    if (e.graphic->Raycast(screen)) return e.graphic;
  }
  return nullptr;
}

GroupState GroupStateOf(const GameObject* go) {
  return CombineGroups(go, [](const CanvasGroup&) {});
}

// ---- Canvas ----

Canvas::Canvas() {
  typeBits_ |= kTypeBit;
  UiSystem::Install();
}
Canvas::~Canvas() { UiSystem::Internal_RemoveCanvas(this); }

void Canvas::Internal_SetLive(bool live) {
  if (live) {
    EnsureRectTransform(gameObject());
    UiSystem::Internal_AddCanvas(this);
    if (isRootCanvas()) UpdateRootRect();  // usable at once, not only after the next frame
  } else {
    UiSystem::Internal_RemoveCanvas(this);
  }
}

RectTransform* Canvas::rectTransform() const { return EnsureRectTransform(gameObject()); }

void Canvas::ReadTree() const {
  const std::uint64_t now = TreeGeneration::Current();
  if (treeRead_ == now) return;
  const Canvas* root = this;
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) root = c;
  root_ = const_cast<Canvas*>(root);
  scaler_ = GetComponent<CanvasScaler>();
  treeRead_ = now;
}

Canvas* Canvas::rootCanvas() const {
  ReadTree();
  return root_;
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

void Canvas::ForceUpdateCanvases() { UiSystem::UpdateLayout(); }

float CanvasScaler::ComputeScaleFactor(float w, float h) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1.f;
  // Blending the logarithms makes opposite ratios cancel: a width ratio of 2 and a height ratio of
  // 0.5 with a match of 0.5 give 1, where a plain average would give 1.25. Match 0 follows the
  // width, 1 the height.
  float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
  float m = Mathf::Clamp01(matchWidthOrHeight);
  return std::exp2(lw + (lh - lw) * m);
}

}  // namespace engine
