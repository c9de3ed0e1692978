#pragma once
// The OpenGL renderer. Needs a current GL 3.3 context (Window::Open). Each frame draws,
// into an offscreen target the size of the screen: the main camera's view of every live
// renderer and particle system in view (gathered, culled and batched by DrawQueue; each
// batch merged and pre-lit on the CPU and kept on the GPU until one of its objects moves
// or changes), then the UI's draw list, then the GUI pass. What has stood still for a
// while (see DrawQueue) is drawn once into a kept layer, colour and depth, which each
// frame starts from; only what moves is drawn on it (a software rasteriser pays for
// every pixel of every layer, the grass under the roads included). When neither that layer
// nor the UI list's make-up changed, only where the draws over the layer or the UI differ
// from what the target shows is redrawn (see frame_changes.h: a few rectangles, none at
// all when nothing moves). Windowed runs copy what changed to the window; screenshots
// read the target back (the only read-back).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/pixel_rect.h"
#include "engine/render/png_writer.h"

namespace engine {

class Camera;

struct RenderStats {
  int drawCalls = 0;
  int instances = 0;
  int sceneTriangles = 0;  // in the scene's batches, the kept layer's included (drawn anew or not)
  int uiTriangles = 0;
  int settledInstances = 0;  // items drawn from the kept layer
  bool layerRedrawn = false;  // the kept layer was drawn anew this frame, all of it
  long long layerPixels = 0;  // pixels of the kept layer drawn anew (all of it, or where it changed)
  bool frameKept = false;     // nothing changed: the frame target was left as it was
  int redrawnParts = 0;       // rectangles of the frame target drawn over the kept layer
  long long redrawnPixels = 0;  // their area
  int bufferUploads = 0;      // vertex and index buffers sent to the GPU
};

// What the GL context reports of the graphics device (empty before Init).
struct GraphicsDeviceInfo {
  std::string renderer, vendor, version, shadingLanguage;
};

class Graphics {
 public:
  // Compiles the shaders and makes the frame target. False (logged) on failure.
  static bool Init();
  static const GraphicsDeviceInfo& DeviceInfo();
  static void Shutdown();
  static bool IsReady();

  // The 3D scene, then the UI draw list.
  static void RenderScene();
  static void RenderUi();
  // Scene, UI and the GUI pass's last frame: what the window shows.
  static void RenderFrame();
  // Copies the frame target to the window's back buffer: only what changed since the last
  // call when `backBufferKept` (the back buffer still holds what was copied before), else
  // all of it. False, copying nothing, when nothing changed and no `repaint` is asked for.
  // `shown` is what was copied.
  static bool BlitToWindow(bool backBufferKept, bool repaint, PixelRect& shown);
  // Waits until the GPU is done (benchmarks).
  static void Finish();

  // The frame target as RGBA8, top row first, alpha opaque.
  static bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);
  // Draws what `cam` sees into a `width` x `height` target of its own, cleared to a
  // transparent background, and reads it as RGBA8 (top row first, straight alpha). The
  // frame target, its kept layer and batches are left as they were. False before Init.
  static bool RenderCameraToImage(const Camera& cam, int width, int height, std::vector<std::uint8_t>& rgba);
  // Writes the frame target as PNG; false (logged with the path) on failure.
  static bool SaveScreenshot(const std::string& path);

  // Binds the frame target for other passes (the GUI) to draw into.
  static void BindFrameTarget();

  static const RenderStats& LastFrameStats();

  // On by default; off, every frame draws the whole scene (to compare the two).
  static void SetKeepSettledLayer(bool keep);
};

}  // namespace engine
