#pragma once
// Loading the OpenGL driver (a software rasteriser links a whole compiler) is the biggest
// part of opening a window. Started before the game boots, a helper thread brings the
// driver into the process meanwhile, so Window::Open finds it loaded. Only the driver
// library is shared: the window still makes its own display and context.
namespace engine {

class GlDriverPreload {
 public:
  // Starts the helper thread (once; nothing when GL is disabled by the environment).
  static void Start();
  // Waits for the helper and frees its display; call after Window::Open. Idempotent.
  static void Finish();
};

}  // namespace engine
