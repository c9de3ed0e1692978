#pragma once
// Where the background load of the next scene stands.
#include <cstdint>

enum class SceneLoadStatus : std::int32_t { Loading = 0, WaitForActivation = 1, Activate = 2, Done = 3 };
