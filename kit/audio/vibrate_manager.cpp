/*
 * Sends vibration requests to a Java vibrator object that is fetched on first need and then
 * cached. The three named strengths pass through BuzzIfEnabled, which checks the player's setting;
 * the Vibrate overloads and Cancel skip that check. Each route tests IsOnMobile before touching
 * Java, so nothing is fetched on other platforms.
 */
#include "kit/audio/vibrate_manager.h"

#include <optional>
#include <string>

#include "engine/android/android_bridge.h"
#include "engine/core/application.h"
#include "kit/core/game_settings_prefs.h"

namespace {
constexpr const char* kVibrateEnabled = "IsVibrateEnabled";

std::optional<engine::AndroidJavaObject>& Cached() {
  static std::optional<engine::AndroidJavaObject> vibrator;
  return vibrator;
}

// Fetched once from the current activity.
const engine::AndroidJavaObject& Vibrator() {
  auto& vibrator = Cached();
  // An empty optional means not asked yet. Without an activity an empty object is stored instead,
  // which is why callers test the result before using it.
  if (!vibrator) {
    engine::AndroidJavaObject activity = engine::AndroidBridge::CurrentActivity();
    vibrator = activity ? activity.Call<engine::AndroidJavaObject>("getSystemService", std::string("vibrator"))
                        : engine::AndroidJavaObject{};
  }
  return *vibrator;
}

void Buzz(std::int64_t milliseconds) {
  if (!VibrateManager::IsOnMobile()) return;
  if (const auto& v = Vibrator()) v.Call("vibrate", milliseconds);
}

void BuzzIfEnabled(std::int64_t milliseconds) {
  if (VibrateManager::IsVibrateEnabled()) Buzz(milliseconds);
}
}  // namespace

bool VibrateManager::IsVibrateEnabled() { return GameSettingsPrefs::GetBool(kVibrateEnabled, true); }
void VibrateManager::SetIsVibrateEnabled(bool value) { GameSettingsPrefs::SetBool(kVibrateEnabled, value); }

// Android is the one phone platform this build runs on.
bool VibrateManager::IsOnMobile() { return engine::Application::platform == engine::RuntimePlatform::Android; }

void VibrateManager::WeakVibrate() { BuzzIfEnabled(20); }
void VibrateManager::StrongVibrate() { BuzzIfEnabled(50); }
void VibrateManager::SeriesVibrate() { BuzzIfEnabled(200); }

void VibrateManager::Vibrate() { Buzz(kDefaultVibrationMs); }
void VibrateManager::Vibrate(std::int64_t milliseconds) { Buzz(milliseconds); }

void VibrateManager::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
  if (!IsOnMobile()) return;
  // In Android's pattern form the first number is a wait, then buzz and pause times alternate: {0,
  // 100, 50, 100} with repeat -1 buzzes twice for 100 ms, 50 ms apart. A repeat of 0 or more loops
  // from that index until Cancel.
  if (const auto& v = Vibrator()) v.Call("vibrate", pattern, repeat);
}

void VibrateManager::Cancel() {
  if (!IsOnMobile()) return;
  if (const auto& v = Vibrator()) v.Call("cancel");
}

void VibrateManager::Reset() { Cached().reset(); }
