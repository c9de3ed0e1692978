/*
 * Taps and drags at fixed pixel positions and checks which objects receive which pointer events,
 * and in what order. The handlers are small components that append to one shared log, and a test
 * compares that log with the full expected sequence, so an extra event fails as surely as a
 * missing one. The log is emptied before each test and again wherever a test starts a new gesture
 * to be judged alone.
 */
#include <gmock/gmock.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "ui_fixture.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {
// Shared by the handlers of all objects, so that it shows the order of events between objects as
// well as within one.
std::vector<std::string> gLog;

// Records every pointer event it receives as "<object>:<event>".
class Recorder : public MonoBehaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  void OnPointerDown(const PointerEventData&) override { Add("down"); }
  void OnPointerUp(const PointerEventData&) override { Add("up"); }
  void OnPointerClick(const PointerEventData&) override { Add("click"); }
  void OnBeginDrag(const PointerEventData&) override { Add("begin"); }
  // Each drag overwrites these two, so after a gesture they describe its last drag event.
  void OnDrag(const PointerEventData& e) override {
    lastDelta = e.delta;
    lastPress = e.pressPosition;
    Add("drag");
  }
  void OnEndDrag(const PointerEventData&) override { Add("end"); }
  Vector2 lastDelta{0, 0}, lastPress{0, 0};

 private:
  // The name is that of the object holding the handler, which may be a parent of the element that
  // was hit.
  void Add(const char* what) { gLog.push_back(gameObject()->name + ":" + what); }
};

// Only takes clicks, like a button.
class ClickOnly : public MonoBehaviour, public IPointerClickHandler {
 public:
  void OnPointerClick(const PointerEventData&) override { gLog.push_back(gameObject()->name + ":click"); }
};

class EventSystemTest : public UiTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first; the log is a global and would otherwise carry entries over
    // from the test before.
    UiTest::SetUp();
    gLog.clear();
  }
};

TEST_F(EventSystemTest, TopmostTargetWinsBySortingOrderThenHierarchy) {
  // Two overlapping canvases: the higher sorting order is on top even though created first.
  Canvas* high = MakeCanvas("High", 5);
  Canvas* low = MakeCanvas("Low", 0);
  MakeImage("A", high->transform(), 100, 100, 200, 200)->gameObject()->AddComponent<Recorder>();
  MakeImage("B", low->transform(), 100, 100, 200, 200)->gameObject()->AddComponent<Recorder>();
  // Within the low canvas, the later sibling is on top.
  MakeImage("C", low->transform(), 500, 100, 200, 200)->gameObject()->AddComponent<Recorder>();
  MakeImage("D", low->transform(), 550, 100, 200, 200)->gameObject()->AddComponent<Recorder>();

  Tap({150, 150});
  // C covers x from 500 to 700 and D from 550 to 750, so 600 lies in both and the later sibling D
  // wins, while 520 lies in C alone.
  Tap({600, 150});
  Tap({520, 150});  // only C is there
  EXPECT_THAT(gLog, ElementsAre("A:down", "A:up", "A:click", "D:down", "D:up", "D:click", "C:down", "C:up",
                                "C:click"));

  gLog.clear();
  // Now below the other canvas's 0. The change must count at the next tap, without the canvas
  // being created anew.
  high->sortingOrder = -1;
  Tap({150, 150});
  EXPECT_THAT(gLog, ElementsAre("B:down", "B:up", "B:click"));
}

TEST_F(EventSystemTest, EventGoesToFirstHandlerAboveTheHitElement) {
  Canvas* c = MakeCanvas("Canvas");
  Image* button = MakeImage("Button", c->transform(), 0, 0, 300, 300);
  button->gameObject()->AddComponent<ClickOnly>();
  Image* label = MakeImage("Label", button->transform(), 10, 10, 100, 50);
  (void)label;
  Tap({20, 20});  // hits the label, which has no handler: the button gets the click
  EXPECT_THAT(gLog, ElementsAre("Button:click"));
}

TEST_F(EventSystemTest, CanvasGroupAndInactiveOrDisabledElementsLetRaysThrough) {
  Canvas* c = MakeCanvas("Canvas");
  MakeImage("Under", c->transform(), 0, 0, 400, 400)->gameObject()->AddComponent<Recorder>();
  Image* panel = MakeImage("Panel", c->transform(), 0, 0, 400, 400);
  // Otherwise the panel itself would be hit whenever its child lets the ray through.
  panel->raycastTarget = false;  // only its child and the element under it take rays
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  Image* over = MakeImage("Over", panel->transform(), 0, 0, 400, 400);
  over->gameObject()->AddComponent<Recorder>();

  // The cases form a sequence: `setUp` changes the objects left by the case before, so their order
  // can't be changed and none can run alone. Each one first undoes the previous obstacle where
  // that is needed to leave a single reason for its result.
  struct Case {
    const char* what;
    std::function<void()> setUp;
    const char* expected;
  };
  const Case cases[] = {
      {"open", [] {}, "Over:click"},
      {"group blocks no rays", [&] { group->blocksRaycasts = false; }, "Under:click"},
      {"group back on", [&] { group->blocksRaycasts = true; }, "Over:click"},
      {"an inner group that ignores its parents takes rays again",
       [&] {
         // The parent group lets rays through again, yet the child's own group cuts it off from
         // that setting and keeps it hittable.
         group->blocksRaycasts = false;
         auto* inner = over->gameObject()->AddComponent<CanvasGroup>();
         inner->ignoreParentGroups = true;
       },
       "Over:click"},
      {"inner group removed", [&] { GameObject::DestroyImmediate(over->gameObject()->GetComponent<CanvasGroup>()); },
       "Under:click"},
      {"element inactive", [&] {
         // The parent group blocks rays again, so the inactive object is the one reason the tap
         // gets through.
         group->blocksRaycasts = true;
         over->gameObject()->SetActive(false);
       }, "Under:click"},
      {"element disabled", [&] {
         over->gameObject()->SetActive(true);
         over->set_enabled(false);
       }, "Under:click"},
      {"not a raycast target", [&] {
         over->set_enabled(true);
         over->raycastTarget = false;
       }, "Under:click"},
      {"scaled down to nothing (a button that has yet to grow in)", [&] {
         over->raycastTarget = true;
         over->transform()->SetLocalScale(Vector3(0.f));
       }, "Under:click"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    gLog.clear();
    k.setUp();
    Tap({50, 50});
    // Must stop the test here, since back() on an empty log is undefined.
    ASSERT_FALSE(gLog.empty());
    // A tap on a recorder ends with its click, so the last entry is enough to name the element
    // that took it.
    EXPECT_EQ(gLog.back(), k.expected);
  }
}

TEST_F(EventSystemTest, ClickNeedsReleaseOnTheSameElement) {
  Canvas* c = MakeCanvas("Canvas");
  MakeImage("Button", c->transform(), 0, 0, 100, 100)->gameObject()->AddComponent<ClickOnly>();
  MakeImage("Other", c->transform(), 300, 0, 100, 100)->gameObject()->AddComponent<ClickOnly>();

  Tap({50, 50});
  EXPECT_THAT(gLog, ElementsAre("Button:click"));

  // Pressed on the button, dragged off it onto another button, released: nobody clicks.
  gLog.clear();
  // Button covers x from 0 to 100 and Other from 300 to 400; 200 is the empty gap between them,
  // and the release at 350 is over Other.
  Press({50, 50});
  Frame();
  MoveTo({200, 50});
  Frame();
  MoveTo({350, 50});
  Release({350, 50});
  Frame();
  Frame();
  EXPECT_TRUE(gLog.empty());

  // Dragged off and back again still clicks (no drag handler took the press over).
  Press({50, 50});
  Frame();
  MoveTo({200, 50});
  Frame();
  // Back inside the button, though not at the point where the press began: the element has to
  // match, not the position.
  MoveTo({60, 60});
  Frame();
  Release({60, 60});
  Frame();
  EXPECT_THAT(gLog, ElementsAre("Button:click"));
}

TEST_F(EventSystemTest, FullScreenTransparentBoardGetsPressDragAndRelease) {
  Canvas* c = MakeCanvas("Canvas");
  GameObject* board = CreateUiObject("Board", c->transform());
  static_cast<RectTransform*>(board->transform())->Stretch();
  auto* img = board->AddComponent<Image>();
  // An alpha of 0 hides the image but must not stop it from taking rays.
  img->color = Color(1, 1, 1, 0);
  auto* rec = board->AddComponent<Recorder>();

  Press({640, 360});
  Frame();
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  MoveTo({645, 360});  // under the drag threshold: no drag yet
  Frame();
  MoveTo({700, 360});
  Frame();
  MoveTo({760, 380});
  Frame();
  // The pointer was last at 760, so the release also moves it. That stretch is delivered as a drag
  // of its own before the up event.
  Release({800, 380});
  Frame();
  // The move to 645 logs nothing. The one to 700 gives the begin and the first drag, 760 the
  // second and the release at 800 the third. The up comes before the end.
  EXPECT_THAT(gLog, ElementsAre("Board:down", "Board:begin", "Board:drag", "Board:drag", "Board:drag", "Board:up",
                                "Board:end"));
  // Still the point of the press, not the one where the drag was recognised.
  EXPECT_EQ(rec->lastPress, Vector2(640, 360));
  EXPECT_EQ(rec->lastDelta, Vector2(40, 0));  // the release's last stretch
}

TEST_F(EventSystemTest, DragHandlerAboveAButtonTakesOverThePress) {
  // A drag panel (like the shop's pages) with a tile button inside it.
  Canvas* c = MakeCanvas("Canvas");
  Image* panel = MakeImage("Panel", c->transform(), 0, 0, 600, 300);
  panel->gameObject()->AddComponent<Recorder>();
  Image* tile = MakeImage("Tile", panel->transform(), 10, 10, 100, 100);
  tile->gameObject()->AddComponent<ClickOnly>();

  // The tile covers 10 to 110 in both directions, so the press lands on it, and its parent panel
  // is the nearest object with a down handler.
  Press({50, 50});
  Frame();
  MoveTo({150, 50});
  Frame();
  Release({150, 50});
  Frame();
  // The tile's press had no down handler: the panel took the press and the drag.
  EXPECT_THAT(gLog, ElementsAre("Panel:down", "Panel:begin", "Panel:drag", "Panel:up", "Panel:end"));

  gLog.clear();
  Tap({50, 50});
  // Even a tap without movement clicks nobody here: the panel took the press, but the nearest
  // click handler above the hit is the tile, and the two don't match.
  EXPECT_THAT(gLog, ElementsAre("Panel:down", "Panel:up"));
}

TEST_F(EventSystemTest, DestroyedPressTargetIsForgottenSafely) {
  Canvas* c = MakeCanvas("Canvas");
  Image* a = MakeImage("A", c->transform(), 0, 0, 100, 100);
  a->gameObject()->AddComponent<Recorder>();
  Press({50, 50});
  Frame();
  // The frame after this lets the destruction take effect while the pointer is still down.
  GameObject::Destroy(a->gameObject());
  Frame();
  MoveTo({90, 50});
  Release({90, 50});
  Frame();
  // The move and the release that follow must reach nobody: no drag, up or click may be logged for
  // the object that is gone.
  EXPECT_THAT(gLog, ElementsAre("A:down"));
}

}  // namespace
