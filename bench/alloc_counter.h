#pragma once
#include <cstdint>

// Counts calls to the global operator new, so benchmarks can report allocations in steady state.
namespace bench {
std::uint64_t AllocationCount();

// Arms or disarms printing the call stack of each allocation (only when the environment
// variable UNPARK_BENCH_ALLOC_TRACE is set): finds what allocates in a counted stretch.
void TraceAllocations(bool on);

// Runs `body` once per benchmark iteration and reports the allocations per iteration
// under `counter` (e.g. "allocs_per_frame").
template <class State, class Body>
void RunCountingAllocations(State& state, const char* counter, Body&& body) {
  std::uint64_t allocs = 0, iterations = 0;
  for (auto _ : state) {
    const std::uint64_t before = AllocationCount();
    body();
    allocs += AllocationCount() - before;
    ++iterations;
  }
  state.counters[counter] = iterations ? static_cast<double>(allocs) / static_cast<double>(iterations) : 0.0;
}
}  // namespace bench
