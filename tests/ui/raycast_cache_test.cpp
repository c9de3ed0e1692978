// The UI keeps the elements it gathered until the tree changes: each change below comes
// between two raycasts of the same frame, with no frame in between, and the second
// raycast must see it.
#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// Two canvases over one point: "Under" on the low one, "Over" on the high one.
struct Stack {
  Canvas* low;
  Canvas* high;
  Image* under;
  Image* over;
};

// One run of the test: before sets the scene, change alters it, and the two names say which image
// takes the ray each time. hitBefore may not be null, since the test asserts a first hit.
struct CacheCase {
  const char* name;
  std::function<void(Stack&)> before;  // made before the first raycast
  std::function<void(Stack&)> change;  // made between the two raycasts
  const char* hitBefore;
  const char* hitAfter;  // nullptr: nothing takes the ray
};

void PrintTo(const CacheCase& c, std::ostream* os) { *os << c.name; }

// Both images span 100 to 300 on each axis, so this point is inside the two and stacking alone
// decides which is hit.
const Vector2 kPoint{150, 150};

// The characters belong to the hit object's name, so a result has to be compared before a change
// that may destroy that object.
const char* HitName() {
  const Graphic* g = UiSystem::Raycast(kPoint);
  return g ? g->gameObject()->name.c_str() : nullptr;
}

void Nothing(Stack&) {}

// In each case hitBefore and hitAfter differ, so a raycast that reused an outdated list would give
// the first answer again and fail.
const CacheCase kCases[] = {
    {"page opened", [](Stack& s) { s.high->gameObject()->SetActive(false); },
     [](Stack& s) { s.high->gameObject()->SetActive(true); }, "Under", "Over"},
    {"object deactivated", Nothing, [](Stack& s) { s.over->gameObject()->SetActive(false); }, "Over", "Under"},
    {"button destroyed", Nothing, [](Stack& s) { GameObject::DestroyImmediate(s.over->gameObject()); }, "Over",
     "Under"},
    {"graphic disabled", Nothing, [](Stack& s) { s.over->set_enabled(false); }, "Over", "Under"},
    {"canvas disabled", Nothing, [](Stack& s) { s.high->set_enabled(false); }, "Over", "Under"},
    {"moved under an inactive object",
     Nothing,
     [](Stack& s) {
       // Over keeps its own active flag and only its new ancestor is inactive, so the cache has to
       // notice the change of parent.
       GameObject* hidden = CreateUiObject("Hidden", s.high->transform());
       hidden->SetActive(false);
       s.over->transform()->SetParent(hidden->transform(), false);
     },
     "Over", "Under"},
    {"sorting order lowered", Nothing, [](Stack& s) { s.high->sortingOrder = -1; }, "Over", "Under"},
    {"group field set", [](Stack& s) { s.high->gameObject()->AddComponent<CanvasGroup>(); },
     [](Stack& s) { s.high->GetComponent<CanvasGroup>()->blocksRaycasts = false; }, "Over", "Under"},
    {"child group ignores its parents",
     [](Stack& s) {
       // The group on High stops rays for Over as well, so the first ray falls through to Under
       // until Over's own group opts out of its parents.
       s.high->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
       s.over->gameObject()->AddComponent<CanvasGroup>();
     },
     [](Stack& s) { s.over->GetComponent<CanvasGroup>()->ignoreParentGroups = true; }, "Under", "Over"},
    {"sibling moved below", [](Stack& s) { s.over->transform()->SetParent(s.low->transform(), false); },
     [](Stack& s) { s.over->transform()->SetAsFirstSibling(); }, "Over", "Under"},
    {"image added over", [](Stack& s) { s.over->gameObject()->SetActive(false); },
     [](Stack& s) {
       GameObject* go = CreateUiObject("Added", s.high->transform());
       static_cast<RectTransform*>(go->transform())->Stretch();
       go->AddComponent<Image>();
     },
     "Under", "Added"},
    {"nested canvas sorts on its own",
     [](Stack& s) {
       // The low canvas moves inside the high one, drawn in its hierarchy order (on top).
       s.low->transform()->SetParent(s.high->transform(), false);
       static_cast<RectTransform*>(s.low->transform())->Stretch();
     },
     [](Stack& s) {
       // Low's order of 0 now counts against High's 5, which puts Under behind Over although Low
       // is still the later child.
       s.low->overrideSorting = true;
       s.low->sortingOrder = 0;
     },
     "Under", "Over"},
    {"ray target switched off", Nothing,
     [](Stack& s) {
       // With just Over switched off the ray would land on Under, so both are off to get an empty
       // result.
       s.over->raycastTarget = false;
       s.under->raycastTarget = false;
     },
     "Over", nullptr},
};

class RaycastCacheTest : public UiTest, public ::testing::WithParamInterface<CacheCase> {};

TEST_P(RaycastCacheTest, SecondRaycastSeesTheChange) {
  const CacheCase& c = GetParam();
  Stack s{MakeCanvas("Low", 0), MakeCanvas("High", 5), nullptr, nullptr};
  s.under = MakeImage("Under", s.low->transform(), 100, 100, 200, 200);
  s.over = MakeImage("Over", s.high->transform(), 100, 100, 200, 200);
  // The test runs no other frame: before and change both come after it, so neither raycast can
  // lean on a frame to refresh the list.
  Frame();
  c.before(s);
  const char* first = HitName();
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first, c.hitBefore);
  c.change(s);
  const char* second = HitName();
  if (c.hitAfter)
    EXPECT_STREQ(second, c.hitAfter);
  else
    EXPECT_EQ(second, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Changes, RaycastCacheTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CacheCase>& info) {
                           std::string n = info.param.name;
                           // gtest accepts only letters, digits and underscores here, so "page
                           // opened" becomes page_opened; the names must stay distinct after the
                           // replacement.
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

using CanvasTreeTest = UiTest;

TEST_F(CanvasTreeTest, RootCanvasFollowsTheTree) {
  Canvas* outer = MakeCanvas("Outer");
  Canvas* inner = MakeCanvas("Inner", 0, outer->transform());
  EXPECT_EQ(inner->rootCanvas(), outer);
  outer->set_enabled(false);
  EXPECT_EQ(inner->rootCanvas(), inner);
  // Enabled again first, so that the next answer comes from the detachment and not from a disabled
  // parent.
  outer->set_enabled(true);
  inner->transform()->SetParent(nullptr, false);
  EXPECT_EQ(inner->rootCanvas(), inner);
  EXPECT_TRUE(inner->isRootCanvas());
}

}  // namespace
