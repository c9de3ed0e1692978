#pragma once
// Base of the template's canvases. When created, a canvas whose scaler's reference shape
// is narrower than the screen matches the screen's height; on the next frame CanvasWidth
// takes the width of the main canvas's rectangle.
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class Canvas;
class CanvasScaler;
class RectTransform;
}  // namespace engine

class UICanvasAbstract : public engine::MonoBehaviour {
 public:
  engine::Canvas* mainCanvas = nullptr;
  engine::RectTransform* mainPanel = nullptr;
  engine::CanvasScaler* mainCanvasScaler = nullptr;
  float CanvasWidth = 0.f;

  engine::Canvas* Canvas() const { return mainCanvas; }
  engine::RectTransform* Panel() const { return mainPanel; }
  engine::CanvasScaler* CanvasScaler() const { return mainCanvasScaler; }

  virtual void Show() = 0;
  virtual void Hide() = 0;

  void Awake() override;

 private:
  engine::Routine TakeCanvasWidth();
};
