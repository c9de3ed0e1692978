/*
 * Adds a Canvas and its scaler to the given root; the returned canvas is the one whose scale
 * factor the ad overlay uses to convert pixels.
 */
#include "kit/native/screen_canvas.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

using namespace engine;

Canvas* AddScreenCanvas(GameObject& root, int sortingOrder) {
  auto* canvas = root.AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  auto* scaler = root.AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080, 1920};
  scaler->matchWidthOrHeight = 0.5f;
  return canvas;
}
