/*
 * Turns the frame's pointer events into handler calls, using one static pointer state that all the
 * functions share. Process feeds the events in order: Press finds and stores the targets, Move
 * leads to Drag, and Release sends pointer up, then click, then end of drag before it clears the
 * targets. Selection is kept beside the press and outlives it. Handlers run in the middle of these
 * steps and may change the same state, so targets are read again from their refs at several
 * points.
 */
#include "engine/ui/event_system.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/imgui_pass.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// The refs are the record; the raw pointers inside `data` are copies that Refresh renews. `held`
// stays true from Press to Release even when nothing was hit.
struct PointerState {
  PointerEventData data;
  Ref<GameObject> press, rawPress, drag, selected;
  bool held = false;
};
PointerState& Pointer() {
  static PointerState s;
  return s;
}

// A component that is not a behaviour has no enabled flag, so its object's active state decides.
bool Live(Component* c) {
  auto* b = c->AsBehaviour();
  return b ? b->isActiveAndEnabled() : c->gameObject()->activeInHierarchy();
}

// The first object at or above `go` with a live component implementing I.
template <class I>
GameObject* FindHandler(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    GameObject* o = t->gameObject();
    // Component 0 is the transform, which handles nothing.
    for (size_t i = 1; i < o->components().size(); ++i) {
      Component* c = o->components()[i].get();
      if (dynamic_cast<I*>(c) && Live(c)) return o;
    }
  }
  return nullptr;
}

// Calls every live component of `go` implementing I. Answers whether any did.
template <class I, class Fn>
bool ExecuteOn(GameObject* go, Fn&& fn) {
  if (!go) return false;
  bool any = false;
  // Handlers may add components or destroy things: walk by index.
  for (size_t i = 1; i < go->components().size(); ++i) {
    Component* c = go->components()[i].get();
    if (auto* h = dynamic_cast<I*>(c); h && Live(c)) {
      fn(h);
      any = true;
    }
  }
  return any;
}

void Refresh(PointerState& s) {
  s.data.pointerPress = s.press.Get();
  s.data.rawPointerPress = s.rawPress.Get();
  s.data.pointerDrag = s.drag.Get();
}

RaycastResult Cast(const Vector2& pos) {
  Graphic* g = UiSystem::Raycast(pos);
  return {g ? g->gameObject() : nullptr, g};
}

void Press(PointerState& s, const Vector2& pos) {
  PointerEventData& d = s.data;
  d.position = d.pressPosition = pos;
  d.delta = {0, 0};
  d.dragging = false;
  d.eligibleForClick = true;
  d.pointerCurrentRaycast = d.pointerPressRaycast = Cast(pos);
  GameObject* hit = d.pointerCurrentRaycast.gameObject;
  s.held = true;

  // Runs before the pointer-down call, so the old selection hears OnDeselect first. A hit with no
  // select handler above it gives null, which clears the selection.
  EventSystem::SetSelectedGameObject(FindHandler<ISelectHandler>(hit));

  GameObject* downGo = FindHandler<IPointerDownHandler>(hit);
  GameObject* clickGo = FindHandler<IPointerClickHandler>(hit);
  // With no down handler the click handler stands in, so that Release has an object to compare
  // with. It is not sent OnPointerDown.
  s.press = downGo ? downGo : clickGo;
  s.rawPress = hit;
  s.drag = FindHandler<IDragHandler>(hit);
  Refresh(s);
  if (downGo) ExecuteOn<IPointerDownHandler>(downGo, [&](IPointerDownHandler* h) { h->OnPointerDown(d); });
}

void Drag(PointerState& s) {
  PointerEventData& d = s.data;
  GameObject* drag = s.drag.Get();
  // Without a drag handler the press stays eligible for a click however far the pointer moves.
  if (!drag) return;
  if (!d.dragging) {
    Vector2 moved = d.position - d.pressPosition;
    float t = static_cast<float>(EventSystem::pixelDragThreshold);
    // Compares squared lengths to avoid a root: with a threshold of 10, a move of (6, 7) gives 85
    // and waits, while (6, 8) gives 100 and starts the drag.
    if (glm::dot(moved, moved) < t * t) return;
    d.dragging = true;
    d.eligibleForClick = false;  // a drag is never also a click
    Refresh(s);
    ExecuteOn<IBeginDragHandler>(drag, [&](IBeginDragHandler* h) { h->OnBeginDrag(d); });
    // Another object took the gesture over: the press ends here and will not click.
    if (GameObject* press = s.press.Get(); press && press != drag) {
      ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(d); });
      s.press.Reset();
      s.rawPress.Reset();
    }
  }
  Refresh(s);
  // Read again because the handlers above may have called EventSystem::Reset, which empties the
  // ref.
  if (GameObject* dg = s.drag.Get())
    ExecuteOn<IDragHandler>(dg, [&](IDragHandler* h) { h->OnDrag(d); });
}

void Move(PointerState& s, const Vector2& pos) {
  PointerEventData& d = s.data;
  d.delta = pos - d.position;
  d.position = pos;
  if (!s.held || (d.delta.x == 0 && d.delta.y == 0)) return;
  Drag(s);
}

void Release(PointerState& s, const Vector2& pos) {
  PointerEventData& d = s.data;
  if (!s.held) return;
  // Must come before `held` is cleared, since Move ignores a pointer that is not held.
  if (pos != d.position) Move(s, pos);  // the last stretch of the drag comes first
  d.delta = {0, 0};
  d.pointerCurrentRaycast = Cast(pos);
  s.held = false;
  Refresh(s);
  GameObject* press = s.press.Get();
  if (press) ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(d); });
  GameObject* clickGo = FindHandler<IPointerClickHandler>(d.pointerCurrentRaycast.gameObject);
  // The click handler is looked up afresh under the release point, so sliding off the pressed
  // object and letting go gives no click.
  if (press && press == clickGo && d.eligibleForClick) {
    ++d.clickCount;
    ExecuteOn<IPointerClickHandler>(press, [&](IPointerClickHandler* h) { h->OnPointerClick(d); });
  }
  if (GameObject* drag = s.drag.Get(); drag && d.dragging)
    ExecuteOn<IEndDragHandler>(drag, [&](IEndDragHandler* h) { h->OnEndDrag(d); });
  d.dragging = false;
  d.eligibleForClick = false;
  s.press.Reset();
  s.rawPress.Reset();
  s.drag.Reset();
  // The refs were just emptied, so this also nulls the raw pointers that pointer() exposes.
  Refresh(s);
}

}  // namespace

void EventSystem::Process() {
  PointerState& s = Pointer();
  if (sendPointerEvents) {
    const auto& events = Input::FrameEvents();
    for (size_t i = 0; i < events.size(); ++i) {
      const PointerEvent& e = events[i];
      switch (e.type) {
        // A second Down before the Up is dropped, so the press in progress keeps its targets. Move
        // and Up are not held back by debug windows, so a drag can finish over one.
        case PointerEvent::Type::Down:
          // A press on a debug window is the window's, not the UI's or the scene's under it.
          if (!s.held && !ImGuiPass::WantCaptureMouse()) Press(s, e.position);
          break;
        case PointerEvent::Type::Move:
          Move(s, e.position);
          break;
        case PointerEvent::Type::Up:
          Release(s, e.position);
          break;
      }
    }
  }
  // Runs after the pointer events, so an object selected this frame is updated this frame, and it
  // runs even with sendPointerEvents off.
  if (GameObject* sel = s.selected.Get())
    ExecuteOn<IUpdateSelectedHandler>(sel, [](IUpdateSelectedHandler* h) { h->OnUpdateSelected(); });
}

bool EventSystem::IsPointerOverGameObject() { return UiSystem::Raycast(Input::mousePosition()) != nullptr; }

GameObject* EventSystem::currentSelectedGameObject() { return Pointer().selected.Get(); }

void EventSystem::SetSelectedGameObject(GameObject* go) {
  PointerState& s = Pointer();
  GameObject* old = s.selected.Get();
  if (old == go) return;
  // Stored before either handler runs, so they already see the new selection. If OnDeselect
  // selects something else, the check below keeps `go` from being told it is selected.
  s.selected = go;
  if (old) ExecuteOn<IDeselectHandler>(old, [](IDeselectHandler* h) { h->OnDeselect(); });
  if (go && s.selected.Get() == go) ExecuteOn<ISelectHandler>(go, [](ISelectHandler* h) { h->OnSelect(); });
}

const PointerEventData& EventSystem::pointer() { return Pointer().data; }

// No handler is told: there is no pointer up, end of drag or deselect. An Up that arrives later is
// ignored because `held` is false.
void EventSystem::Reset() { Pointer() = PointerState{}; }

}  // namespace engine
