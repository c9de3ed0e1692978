#pragma once
// The six panes of the real-name screen.
#include <cstdint>

enum class RealNameAuthPaneId : std::uint8_t {
  Register = 0,
  RegisterSucc = 1,
  RegisterFail = 2,
  Info = 3,
  TimeLimit = 4,
  PayLimit = 5
};
