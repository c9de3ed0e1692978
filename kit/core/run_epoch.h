#pragma once
// Counts engine runs: every engine Reset (shutdown, or between tests) starts a new one.
// State that must end with its run (a singleton's "already shut down" mark) records the
// run it belongs to.
#include <cstdint>

std::uint64_t KitRunEpoch();
