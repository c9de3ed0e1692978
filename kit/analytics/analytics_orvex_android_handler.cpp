/*
 * Carries reports to the native SDK through static Java calls, logging many of them first. Level
 * reports call an SDK method directly. The short text reports build their value in value_, pass
 * through ParameterEvent to the key and value form of OnCustomEvent, and end in SendParams, which
 * fills a reused map and makes the call. value_, line_ and paramsCall_ are overwritten by later
 * reports, so keep no reference to them and do not let two reports overlap.
 */
#include "kit/analytics/analytics_orvex_android_handler.h"

#include "engine/core/log.h"
#include "kit/analytics/analytics_log_lines.h"
#include "kit/core/android_utils.h"

using engine::Debug;

namespace {
constexpr const char* kSdkClass = "com.talvine.MainActivity";
// Made once: a method name past the short-string size would be built for every report.
const std::string kCustomEventWithParams = "CustomEventWithParams";
// Event ids and keys of reports made as pages open, likewise.
const std::string kRewardAdPage = "rewardAdPage_Analytics";
const std::string kGamePage = "gamePage_Analytics";
// Asked only for events with parameters. All is refused as well, since it is a separate value and
// not a mask that contains UMeng.
bool Forwarded(AnalyticsSDK sdk) { return sdk == AnalyticsSDK::Default || sdk == AnalyticsSDK::UMeng; }
}  // namespace

// Makes the class handle on first use, so a report that comes before Init still has one.
const engine::AndroidJavaClass& AnalyticsOrvexAndroidHandler::Sdk() {
  if (!javaClass) javaClass.emplace(kSdkClass);
  return *javaClass;
}

void AnalyticsOrvexAndroidHandler::Init() {
  // Replaces a handle that Sdk() may already have made. The reserves below move allocation out of
  // play, but a value longer than 128 characters or a line longer than 256 still grows its buffer.
  javaClass.emplace(kSdkClass);
  value_.reserve(128);
  line_.reserve(256);
  // The returned reference is dropped on purpose: the call leaves a map in paramsCall_[1] for the
  // first event.
  NextParams();
}

void AnalyticsOrvexAndroidHandler::LogLevel(const char* report, const std::string& levelId, const std::string& scene) {
  analytics_log::WriteLevel(line_, report, levelId, scene);
  Debug::Log(line_);
}

// A kept map comes back with whatever it held, as nothing is cleared here. A use count of 1 means
// that paramsCall_ holds the only reference; at 2, someone else still has the map, so a new one
// takes its slot and the old one stays with that holder.
engine::JavaHashMap& AnalyticsOrvexAndroidHandler::NextParams() {
  auto* held = std::get_if<engine::AndroidJavaObject>(&paramsCall_[1]);
  // Ours alone: the last call's receiver let go of it.
  if (held && held->Instance().use_count() == 1)
    if (auto* map = dynamic_cast<engine::JavaHashMap*>(held->Instance().get())) return *map;
  auto made = std::make_shared<engine::JavaHashMap>();
  // Taken before `made` is moved from, because the pointer is null afterwards.
  engine::JavaHashMap& map = *made;
  paramsCall_[1] = engine::AndroidJavaObject::Wrap(std::move(made));
  return map;
}

// Can be defined here instead of in the header because its only callers, the two OnCustomEvent
// overloads with parameters, are in this file.
template <class Range>
void AnalyticsOrvexAndroidHandler::SendParams(const std::string& eventId, const Range& entries) {
  NextParams().AssignTexts(entries);
  // Assigning into the string already in the slot lets its buffer be reused; the else branch
  // serves a slot that holds no string yet.
  if (auto* id = std::get_if<std::string>(&paramsCall_[0])) id->assign(eventId);
  else paramsCall_[0] = eventId;
  Sdk().CallStaticWith(kCustomEventWithParams, engine::JavaArgs(paramsCall_.data(), paramsCall_.size()));
}

void AnalyticsOrvexAndroidHandler::Signin(int day) {
  ParameterEvent("signin", "signin", Value("sign_", std::to_string(day)));
}
void AnalyticsOrvexAndroidHandler::Guide(const std::string& stepId) { ParameterEvent("guide", "guide", Value("guide_", stepId)); }
// Logged only; the user level is not sent to the SDK.
void AnalyticsOrvexAndroidHandler::OnUserLv(int lv) { Debug::Log("OnUserLv ", lv); }

void AnalyticsOrvexAndroidHandler::OnUnlockLevel(const std::string& levelId, const std::string&) {
  Debug::Log("OnUnlockLevel ", levelId);
  Sdk().CallStatic("OnUnlockLevel", levelId);
}
void AnalyticsOrvexAndroidHandler::OnLevelStart(const std::string& levelId, const std::string& scene) {
  LogLevel("OnLevelStart", levelId, scene);
  // The only level call that hands the scene to the SDK; give-up, failure and win just log it.
  Sdk().CallStatic("OnLevelStart", levelId, scene);
}
void AnalyticsOrvexAndroidHandler::OnLevelGiveUp(const std::string& levelId, const std::string& scene) {
  LogLevel("OnLevelGiveUp", levelId, scene);
  Sdk().CallStatic("OnLevelGiveUp", levelId);
}
void AnalyticsOrvexAndroidHandler::OnLevelFailed(const std::string& levelId, const std::string& scene) {
  LogLevel("OnLevelFailed", levelId, scene);
  Sdk().CallStatic("OnLevelFailed", levelId);
}
void AnalyticsOrvexAndroidHandler::OnLevelWin(const std::string& levelId, const std::string& scene) {
  LogLevel("OnLevelWin", levelId, scene);
  // The SDK's method for a win is "OnLevelFinish", while the log says "OnLevelWin". The name is
  // plain text, so the compiler will not notice a mismatch with the Java side.
  Sdk().CallStatic("OnLevelFinish", levelId);
}
void AnalyticsOrvexAndroidHandler::OnUMengLevelEvent(const std::string& levelId, const std::string& levelStatus,
                                                     bool rePlay) {
  // The last piece is "0" for true and "1" for false: level "7", status "failed" and rePlay true
  // give "level_7_failed_0".
  ParameterEvent("level_Analytics", "level", Value("level_", levelId, "_", levelStatus, "_", rePlay ? "0" : "1"));
}
// The show report carries "clickBtn_" and the click report "showPage_", as the
// dashboards built on these events expect.
void AnalyticsOrvexAndroidHandler::OnRVButtonShow(const std::string& sceneId) {
  ParameterEvent(kRewardAdPage, "rewardAdPage", Value("clickBtn_", sceneId));
}
void AnalyticsOrvexAndroidHandler::OnRVButtonClick(const std::string& sceneId) {
  ParameterEvent(kRewardAdPage, "rewardAdPage", Value("showPage_", sceneId));
}
void AnalyticsOrvexAndroidHandler::OnUMengGamePageEvent(const std::string& pageName, bool passive) {
  // The event id doubles as the key. Page "shop" gives "shop_user" when passive is false and
  // "shop_game" when it is true.
  ParameterEvent(kGamePage, kGamePage, Value(pageName, "_", passive ? "game" : "user"));
}
void AnalyticsOrvexAndroidHandler::OnUMengAdEvent(const std::string& adStatus, const std::string& adType,
                                                  const std::string& sceneId) {
  ParameterEvent("ad_Analytics", "ad", Value(adStatus, "_", adType, "_", sceneId));
}
void AnalyticsOrvexAndroidHandler::OnUMengSkinUnlockEvent(const std::string& skinType) {
  ParameterEvent("skin", "skin", Value("skin_", skinType, "_click"));
}

// Not filtered: the sdk reaches only the log line, and the event goes out by its id even when it
// was meant for Adjust.
void AnalyticsOrvexAndroidHandler::OnCustomEvent(const std::string& eventId, AnalyticsSDK sdk) {
  analytics_log::WriteCustomEvent(line_, eventId, sdk);
  Debug::Log(line_);
  Sdk().CallStatic("CustomEvent", eventId);
}

// `value` may be value_ itself, so nothing may write to value_ before SendParams has read it; the
// log text goes into line_ instead. A refused event leaves no log line either.
void AnalyticsOrvexAndroidHandler::OnCustomEvent(const std::string& eventId, const std::string& key,
                                                 const std::string& value, AnalyticsSDK sdk) {
  if (!Forwarded(sdk)) return;
  analytics_log::WriteCustomEvent(line_, eventId, key, value, sdk);
  Debug::Log(line_);
  // Views into key and value, not copies; both strings outlive the SendParams call.
  const std::pair<std::string_view, std::string_view> one[] = {{key, value}};
  SendParams(eventId, one);
}

void AnalyticsOrvexAndroidHandler::OnCustomEvent(const std::string& eventId, const AnalyticsParams* param,
                                                 AnalyticsSDK sdk) {
  // Null has to be ruled out before the log line below dereferences param.
  if (!Forwarded(sdk) || !param) return;
  Debug::Log(analytics_log::CustomEvent(eventId, *param, sdk));
  SendParams(eventId, *param);
}
