/*
 * Settles llvmpipe's raster thread count through the environment, then logs where the count came
 * from. The choice has to precede the driver's loading, because the driver reads the variable
 * then.
 */
#include "engine/platform/software_raster.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr const char* kVariable = "LP_NUM_THREADS";
bool chosen = false;
bool setByUs = false;
}  // namespace

void SoftwareRaster::ChooseBeforeDriverLoads() {
  // Both the driver preload and the window's opening call this; only the first call decides.
  if (chosen) return;
  chosen = true;
  if (const char* user = std::getenv(kVariable); user && *user) return;
  setByUs = setenv(kVariable, std::to_string(kThreads).c_str(), 0) == 0;
}

void SoftwareRaster::ReportChoice(const char* renderer) {
  // A null or different renderer name logs nothing, as the variable concerns only llvmpipe.
  if (!renderer || !std::strstr(renderer, "llvmpipe")) return;
  const char* value = std::getenv(kVariable);
  if (setByUs)
    Debug::Log(Str("Window: llvmpipe with ", kThreads, " raster thread", kThreads == 1 ? "" : "s",
                   " (the program's choice; LP_NUM_THREADS overrides it)"));
  else if (value && *value)
    Debug::Log(Str("Window: llvmpipe with LP_NUM_THREADS=", value, " as set by the user"));
  else
    Debug::Log("Window: llvmpipe with one raster thread per core (the driver was loaded before the choice)");
}

}  // namespace engine
