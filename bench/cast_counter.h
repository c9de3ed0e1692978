#pragma once
#include <cstdint>

// Counts the program's own dynamic_casts (each one walks class type records and compares
// their names): a benchmark linked with unpark_bench_count_casts() reports them per frame.
// The counter is wrapped around the C++ runtime's cast at link time, so only casts in
// our code (and the libraries linked in statically) are seen.
namespace bench {
std::uint64_t DynamicCastCount();
}  // namespace bench
