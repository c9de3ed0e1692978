#pragma once
// Fits its RectTransform to the screen's safe area (Screen::safeArea(): the part of the
// screen no notch, camera cut-out or rounded corner covers), so that what is inside stays
// visible and touchable on a phone. Put it on a child of a root canvas (which covers the
// screen): it sets the anchors to the safe area's share of the screen and clears the
// offsets. The UI's layout pass fits it again whenever the screen or its safe area changes.
#include "engine/core/component.h"
#include "engine/core/screen.h"

namespace engine {

class RectTransform;

class SafeArea : public Behaviour {
 public:
  ~SafeArea() override;

  // Fits now; Refresh only when the screen or the safe area changed since the last fit.
  void Apply();
  void Refresh();
  // The safe area last fitted to, in screen pixels (origin bottom-left).
  const Rect& appliedArea() const { return applied_; }

 protected:
  void Internal_SetLive(bool live) override;

 private:
  Rect applied_{};
  int screenWidth_ = 0, screenHeight_ = 0;
};

}  // namespace engine
