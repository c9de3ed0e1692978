#pragma once
#include <cstdint>

// Whether a broadcast needs at least one listener.
enum MessengerMode : std::int32_t { DONT_REQUIRE_LISTENER = 0, REQUIRE_LISTENER = 1 };
