#pragma once
// The phone's vibrator, reached through the Android activity's system service "vibrator",
// and the player's vibration setting (kit settings store "IsVibrateEnabled"). Off a phone
// every call does nothing.
#include <cstdint>
#include <vector>

class VibrateManager {
 public:
  static bool IsVibrateEnabled();
  static void SetIsVibrateEnabled(bool value);
  static bool IsOnMobile();

  // 20, 50 and 200 ms, when on a phone and vibration is enabled.
  static void WeakVibrate();
  static void StrongVibrate();
  static void SeriesVibrate();

  // These ignore the setting (callers decide).
  static void Vibrate();  // the platform's default short vibration
  static void Vibrate(std::int64_t milliseconds);
  static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
  static void Cancel();

  // Forgets the vibrator object (tests that replace the activity).
  static void Reset();

  static constexpr std::int64_t kDefaultVibrationMs = 400;
};
