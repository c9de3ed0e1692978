#pragma once
// Mesa's software rasteriser (llvmpipe) starts one raster thread per core. The game's
// usual frames (the kept layer and one object moving over it) are too small to share: waking
// the threads costs more CPU than they save. Unless the user set LP_NUM_THREADS, the
// program asks for a few threads before the driver loads; the variable means nothing to
// any other driver.
namespace engine {

class SoftwareRaster {
 public:
  // Raster threads asked for: measured on the largest shipped scene, one object moving and
  // whole redraws, by CPU per frame at 60 frames a second.
  static constexpr int kThreads = 1;

  // Call before the GL driver loads and before other threads start (it sets a variable of
  // the process's environment). Once per process; later calls do nothing.
  static void ChooseBeforeDriverLoads();
  // With the context current: logs what the rasteriser runs with when it is llvmpipe.
  static void ReportChoice(const char* renderer);
};

}  // namespace engine
