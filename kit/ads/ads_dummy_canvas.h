#pragma once
// The development handler's stand-in ads: the shared ad overlay built from the template
// "UI/AdsDummyCanvas", without countdowns; claiming a video reports it watched to the
// AdsDummyHandler instance.
#include "kit/native/ad_overlay_canvas.h"

class AdsDummyCanvas {
 public:
  static constexpr const char* kTemplate = "UI/AdsDummyCanvas";
  // Registers the template when it is not registered yet.
  static void RegisterTemplate();
  // Makes the canvas from its template.
  static AdOverlayCanvas* Create();
};
