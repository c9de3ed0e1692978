#pragma once
// The analytics handler that calls the maker's native SDK ("com.talvine.MainActivity").
// Most reports become one custom event with one text parameter, always sent as UMeng;
// level reports become the SDK's level calls. Parameterised custom events reach the SDK
// only for Default and UMeng.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/android/android_java_class.h"
#include "engine/android/java_hash_map.h"
#include "kit/analytics/i_analytics_handler.h"
#include "kit/core/singleton.h"

class AnalyticsOrvexAndroidHandler : public Singleton<AnalyticsOrvexAndroidHandler>, public IAnalyticsHandler {
 public:
  void Init() override;
  void Register(const std::string&) override {}
  void Login(const std::string&) override {}
  void Signin(int day) override;
  void Guide(const std::string& stepId) override;
  void OnUserLv(int lv) override;
  void OnUnlockLevel(const std::string& levelId, const std::string& scene) override;
  void OnLevelStart(const std::string& levelId, const std::string& scene) override;
  void OnLevelGiveUp(const std::string& levelId, const std::string& scene) override;
  void OnLevelFailed(const std::string& levelId, const std::string& scene) override;
  void OnLevelWin(const std::string& levelId, const std::string& scene) override;
  void OnUMengLevelEvent(const std::string& levelId, const std::string& levelStatus, bool rePlay) override;
  void OnRVButtonShow(const std::string& sceneId) override;
  void OnRVButtonClick(const std::string& sceneId) override;
  void OnUMengGamePageEvent(const std::string& pageName, bool passive) override;
  void OnUMengAdEvent(const std::string& adStatus, const std::string& adType, const std::string& sceneId) override;
  void OnUMengSkinUnlockEvent(const std::string& skinType) override;
  void OnCustomEvent(const std::string& eventId, AnalyticsSDK sdk) override;
  void OnCustomEvent(const std::string& eventId, const std::string& key, const std::string& value,
                     AnalyticsSDK sdk) override;
  void OnCustomEvent(const std::string& eventId, const AnalyticsParams* param, AnalyticsSDK sdk) override;

 private:
  static const engine::AndroidJavaClass& Sdk();
  // One custom event with one text parameter, as UMeng. `value` may be value_.
  void ParameterEvent(const std::string& eventId, const std::string& key, const std::string& value) {
    OnCustomEvent(eventId, key, value, AnalyticsSDK::UMeng);
  }
  // value_ made of pieces of text, for ParameterEvent.
  template <class... Parts>
  const std::string& Value(const Parts&... parts) {
    value_.clear();
    (value_.append(parts), ...);
    return value_;
  }
  // "CustomEventWithParams" with the event id and a map of these text entries.
  template <class Range>
  void SendParams(const std::string& eventId, const Range& entries);
  // The parameter map of the next event: the kept one while nobody else holds it (an SDK
  // that kept the last map gets a new one rather than seeing it change).
  engine::JavaHashMap& NextParams();
  void LogLevel(const char* report, const std::string& levelId, const std::string& scene);

  static inline std::optional<engine::AndroidJavaClass> javaClass;
  // Kept from report to report: reports come during play (the win), which should not allocate.
  std::string value_;
  std::string line_;
  std::array<engine::JavaValue, 2> paramsCall_;  // event id, parameter map
};
