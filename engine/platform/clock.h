#pragma once
// The platform's monotonic clock: what a windowed frame measures its length with and the
// desktop loop paces itself by. Never goes back, unrelated to the time of day.
namespace engine {

class Clock {
 public:
  // Seconds since an arbitrary start that stays fixed for the process.
  static double Seconds();
};

}  // namespace engine
