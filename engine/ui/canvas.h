#pragma once
// A canvas: the root of a UI tree drawn over the scene. Root canvases (and nested ones that
// override sorting) are drawn in order of sorting layer, then sorting order; everything
// else is drawn in hierarchy order, later siblings on top.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"

namespace engine {

class CanvasScaler;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

class Canvas : public Behaviour {
 public:
  using TypeBitOwner = Canvas;
  static constexpr std::uint32_t kTypeBit = kCanvasBit;

  Canvas();
  ~Canvas() override;

  // Both modes cover the screen and are drawn after the 3D scene; camera mode records the
  // camera and the distance of the plane it would sit at.
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;
  float planeDistance = 100.f;
  int sortingLayerID = 0;  // layers draw in ascending id
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  // A nested canvas that sorts on its own instead of in its parent's hierarchy order.
  bool overrideSorting = false;
  // Canvas units to pixels; a canvas scaler on a root canvas sets it every frame.
  float scaleFactor = 1.f;

  RectTransform* rectTransform() const;
  // No enabled canvas above it.
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // Drawn on its own (root, or nested with override sorting).
  bool SortsOnItsOwn() const { return isRootCanvas() || overrideSorting; }

  // A root canvas covers the screen: sizes and scales its rectangle (the layout pass calls it).
  void UpdateRootRect();

  // Lays every canvas out now (scalers, root rectangles, layout groups).
  static void ForceUpdateCanvases();

 protected:
  void Internal_SetLive(bool live) override;

 private:
  // The root above and the scaler on this canvas, read again once the tree's shape moved.
  void ReadTree() const;
  mutable Canvas* root_ = nullptr;
  mutable CanvasScaler* scaler_ = nullptr;
  mutable std::uint64_t treeRead_ = 0;  // the tree generation they were read at; 0: never
};

// Sets a root canvas's scale factor from the screen size.
class CanvasScaler : public Behaviour {
 public:
  using TypeBitOwner = CanvasScaler;
  static constexpr std::uint32_t kTypeBit = kCanvasScalerBit;
  CanvasScaler() { typeBits_ |= kTypeBit; }

  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.f;  // constant pixel size
  Vector2 referenceResolution{800.f, 600.f};
  // 0 matches the width, 1 the height, in between blends them (logarithmically).
  float matchWidthOrHeight = 0.f;

  float ComputeScaleFactor(float screenWidth, float screenHeight) const;
};

}  // namespace engine
