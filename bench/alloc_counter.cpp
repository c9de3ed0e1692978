/*
 * Replaces the global operator new and delete with versions built on malloc and free, so that
 * allocations made through them raise one atomic counter. Benchmarks read it before and after a
 * stretch and take the difference; deletes do not lower it. While tracing is armed, the counting
 * step also writes a call stack.
 */
#include "alloc_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> gAllocs{0};
std::atomic<bool> gTracing{false};
// Set while this thread prints a stack: an allocation made by the printing itself is still
// counted, but not traced, which would recurse.
thread_local bool tInTrace = false;

// With UNPARK_BENCH_ALLOC_TRACE set, each allocation while tracing is armed prints its
// call stack to stderr (module+offset; `addr2line -f -C -e <program>` names them).
void Count() {
  gAllocs.fetch_add(1, std::memory_order_relaxed);
  if (!gTracing.load(std::memory_order_relaxed) || tInTrace) return;
  tInTrace = true;
  void* frames[32];
  const int n = backtrace(frames, 32);
  static const char kMark[] = "--- allocation\n";
  [[maybe_unused]] const auto written = ::write(2, kMark, sizeof kMark - 1);
  backtrace_symbols_fd(frames, n, 2);
  tInTrace = false;
}
}  // namespace

namespace bench {
std::uint64_t AllocationCount() { return gAllocs.load(std::memory_order_relaxed); }

void TraceAllocations(bool on) {
  // The environment is read once, at the first call; later changes to the variable have no effect.
  static const bool enabled = std::getenv("UNPARK_BENCH_ALLOC_TRACE") != nullptr;
  gTracing.store(on && enabled, std::memory_order_relaxed);
}
}  // namespace bench

void* operator new(std::size_t size) {
  Count();
  // malloc(0) may answer null, which would look like a failure here, so an empty request asks for
  // one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Forwards to the single-object form, which does the counting, so an array counts once.
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, std::align_val_t al) {
  Count();
  std::size_t a = static_cast<std::size_t>(al);
  // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 100 bytes at
  // 64 become (100 + 63) / 64 * 64 = 128.
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t al) { return ::operator new(size, al); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
