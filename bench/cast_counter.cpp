#include "cast_counter.h"

#include <atomic>
#include <cstddef>

namespace {
std::atomic<std::uint64_t> gCasts{0};
}  // namespace

namespace bench {
std::uint64_t DynamicCastCount() { return gCasts.load(std::memory_order_relaxed); }
}  // namespace bench

// The linker sends every call of the runtime's cast here (-Wl,--wrap=__dynamic_cast) and
// names the runtime's own __real___dynamic_cast. The type records are passed through as
// they are: nothing here reads them.
extern "C" void* __real___dynamic_cast(const void* object, const void* fromType, const void* toType,
                                       std::ptrdiff_t hint);
extern "C" void* __wrap___dynamic_cast(const void* object, const void* fromType, const void* toType,
                                       std::ptrdiff_t hint) {
  gCasts.fetch_add(1, std::memory_order_relaxed);
  return __real___dynamic_cast(object, fromType, toType, hint);
}
