/*
 * Fits a canvas to the screen's shape and records its width a frame later.
 */
#include "game/ui/scenes/ui_canvas_abstract.h"

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

void UICanvasAbstract::Awake() {
  if (mainCanvasScaler) {
    const engine::Vector2 ref = mainCanvasScaler->referenceResolution;
    const float screenAspect = static_cast<float>(engine::Screen::width) / static_cast<float>(std::max(engine::Screen::height, 1));
    // A 1080 by 1920 reference (0.5625) on a 1536 by 2048 screen (0.75) switches to matching
    // height; narrower screens keep their setting.
    if (ref.y > 0.f && ref.x / ref.y < screenAspect) mainCanvasScaler->matchWidthOrHeight = 1.f;
  }
  StartCoroutine(TakeCanvasWidth());
}

engine::Routine UICanvasAbstract::TakeCanvasWidth() {
  co_await engine::WaitForNextFrame();
  if (mainCanvas) CanvasWidth = mainCanvas->rectTransform()->rect().width;
}
