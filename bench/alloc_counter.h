#pragma once
#include <cstdint>

// Counts calls to the global operator new, so benchmarks can report allocations in steady state.
namespace bench {
std::uint64_t AllocationCount();
}
