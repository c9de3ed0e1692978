#pragma once
// Pointer routing for the canvases. Each frame the event system reads the pointer events
// the input applied, casts each one against the drawn elements (topmost first: canvas
// sorting, then hierarchy order) and sends it to the first component implementing the
// matching handler interface, walking up from the element hit.
//
// A press goes to the pointer-down handler (else the click handler); a click is sent on
// release when the release lands on the same click handler that was pressed and no drag
// began. A drag begins once the pointer has moved `pixelDragThreshold`
// pixels from the press, and goes to the drag handler found at the press.
#include "engine/core/math.h"

namespace engine {

class GameObject;
class Graphic;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
};

struct PointerEventData {
  Vector2 position{0, 0};       // screen pixels
  Vector2 pressPosition{0, 0};  // where the press began
  Vector2 delta{0, 0};          // movement since the last event
  GameObject* pointerPress = nullptr;     // the object that took the press (down or click handler)
  GameObject* rawPointerPress = nullptr;  // the element hit by the press
  GameObject* pointerDrag = nullptr;      // the object that takes the drag
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& e) = 0;
};
// Selection (keyboard focus): a press selects the first select handler above the element
// hit, or clears the selection; the selected object is told every frame.
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};
class IUpdateSelectedHandler {
 public:
  virtual ~IUpdateSelectedHandler() = default;
  virtual void OnUpdateSelected() = 0;
};

class EventSystem {
 public:
  static inline int pixelDragThreshold = 10;
  // Off: pointer events are not routed at all.
  static inline bool sendPointerEvents = true;

  // Routes this frame's pointer events; the UI's frame hook calls it after input.
  static void Process();
  // Whether the pointer is over an element that takes rays.
  static bool IsPointerOverGameObject();
  static GameObject* currentSelectedGameObject();
  static void SetSelectedGameObject(GameObject* go);
  // The pointer's state as last routed.
  static const PointerEventData& pointer();
  // Forgets the press, drag and selection (tests, scene changes).
  static void Reset();
};

}  // namespace engine
