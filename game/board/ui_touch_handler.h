#pragma once
// The board's input: a press on a car and a drag of more than 50 pixels sends the car;
// a release over a tappable prop taps it.
#include "engine/core/component.h"
#include "engine/ui/event_system.h"
#include "game/board/movable_controller.h"

class UITouchHandler : public engine::MonoBehaviour,
                       public engine::IPointerDownHandler,
                       public engine::IDragHandler,
                       public engine::IPointerUpHandler {
 public:
  static constexpr float kDragThreshold = 50.f;
  static inline bool Enabled = false;
  static inline bool CanReplay = false;
  static void Reset() { Enabled = CanReplay = false; }

  bool isMouseDown = false;
  DragData dragData;

  void Awake() override;
  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;

  // The same three steps, from a screen position (the event handlers call these).
  void Press(engine::Vector2 screen);
  void Drag(engine::Vector2 screen);
  void Release(engine::Vector2 screen);
};

// Tappable scenery.
class EnvironmentProp {
 public:
  virtual ~EnvironmentProp() = default;
  virtual void Tap() = 0;
};
