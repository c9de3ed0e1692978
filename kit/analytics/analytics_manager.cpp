/*
 * Filters usage reports and forwards the complete ones to the installed handler, looked up afresh
 * for each report. Nothing is queued: a report made while no handler is installed is lost, so Init
 * or SetHandler has to come before the first one that matters. Level start, failure and win fan
 * out into two handler calls, while the other reports make one.
 */
#include "kit/analytics/analytics_manager.h"

#include "engine/core/static_resets.h"
#include "kit/analytics/analytics_orvex_android_handler.h"

UNPARK_STATIC_RESET(AnalyticsManager, &AnalyticsManager::Reset);

const char* AnalyticsSDKName(AnalyticsSDK sdk) {
  // There is no default label, so compilers that check enum switches can point out a missing case.
  // The return after the switch covers values outside the enum, such as a cast integer, which read
  // as "Default".
  switch (sdk) {
    case AnalyticsSDK::Default: return "Default";
    case AnalyticsSDK::UMeng: return "UMeng";
    case AnalyticsSDK::TrackingIO: return "TrackingIO";
    case AnalyticsSDK::Adjust: return "Adjust";
    case AnalyticsSDK::Firebase: return "Firebase";
    case AnalyticsSDK::All: return "All";
  }
  return "Default";
}

void AnalyticsManager::Init() {
  AnalyticsOrvexAndroidHandler* handler = AnalyticsOrvexAndroidHandler::Instance();
  // Passed a second time as owner, so reports stop reaching the handler once its object is
  // destroyed.
  SetHandler(handler, handler);
  if (handler) handler->Init();
}

void AnalyticsManager::SetHandler(IAnalyticsHandler* handler, engine::Object* owner) { analyticsHandler.Set(handler, owner); }

IAnalyticsHandler* AnalyticsManager::Handler() { return analyticsHandler.Get(); }

void AnalyticsManager::Reset() { SetHandler(nullptr); }

// An empty account id is forwarded, not dropped, because it is this report's default argument.
// Login does the same.
void AnalyticsManager::Register(const std::string& accountId) {
  if (auto* h = Handler()) h->Register(accountId);
}
void AnalyticsManager::Login(const std::string& accountId) {
  if (auto* h = Handler()) h->Login(accountId);
}
void AnalyticsManager::Signin(int day) {
  if (auto* h = Handler()) h->Signin(day);
}
// The step id is passed on unchecked, even when empty, unlike the ids in the level reports below.
void AnalyticsManager::Guide(const std::string& stepId) {
  if (auto* h = Handler()) h->Guide(stepId);
}
void AnalyticsManager::OnUserLv(int lv) {
  if (auto* h = Handler()) h->OnUserLv(lv);
}
void AnalyticsManager::OnUnlockLevel(const std::string& levelId, const std::string& scene) {
  if (auto* h = Handler(); h && !levelId.empty()) h->OnUnlockLevel(levelId, scene);
}
void AnalyticsManager::OnLevelGiveUp(const std::string& levelId, const std::string& scene) {
  if (auto* h = Handler(); h && !levelId.empty()) h->OnLevelGiveUp(levelId, scene);
}
// The handler is fetched once so that both calls go to the same one. For level "3" it receives
// OnLevelStart("3", scene) and then OnUMengLevelEvent("3", "start", false), the false meaning not
// a replay.
void AnalyticsManager::OnLevelStart(const std::string& levelId, const std::string& scene) {
  auto* h = Handler();
  if (!h || levelId.empty()) return;
  h->OnLevelStart(levelId, scene);
  h->OnUMengLevelEvent(levelId, "start", false);
}
void AnalyticsManager::OnLevelFailed(const std::string& levelId, const std::string& scene) {
  auto* h = Handler();
  if (!h || levelId.empty()) return;
  h->OnLevelFailed(levelId, scene);
  h->OnUMengLevelEvent(levelId, "failed", false);
}
void AnalyticsManager::OnLevelWin(const std::string& levelId, const std::string& scene) {
  auto* h = Handler();
  if (!h || levelId.empty()) return;
  h->OnLevelWin(levelId, scene);
  // The status text for a win is "success", not "win"; anything that matches on the status has to
  // use that word.
  h->OnUMengLevelEvent(levelId, "success", false);
}
// The direct way in for callers that need their own status or the replay flag. Only the level id
// is checked; the status goes through as given. Calling it with "start" next to OnLevelStart would
// report the same start twice.
void AnalyticsManager::OnUMengLevelEvent(const std::string& levelId, const std::string& levelStatus, bool rePlay) {
  if (auto* h = Handler(); h && !levelId.empty()) h->OnUMengLevelEvent(levelId, levelStatus, rePlay);
}
void AnalyticsManager::OnRVButtonShow(const std::string& sceneId) {
  if (auto* h = Handler(); h && !sceneId.empty()) h->OnRVButtonShow(sceneId);
}
void AnalyticsManager::OnRVButtonClick(const std::string& sceneId) {
  if (auto* h = Handler(); h && !sceneId.empty()) h->OnRVButtonClick(sceneId);
}
void AnalyticsManager::OnUMengGamePageEvent(const std::string& pageName, bool passive) {
  if (auto* h = Handler(); h && !pageName.empty()) h->OnUMengGamePageEvent(pageName, passive);
}
void AnalyticsManager::OnUMengSkinUnlockEvent(const std::string& skinType) {
  if (auto* h = Handler(); h && !skinType.empty()) h->OnUMengSkinUnlockEvent(skinType);
}
void AnalyticsManager::OnCustomEvent(const std::string& eventId, AnalyticsSDK sdk) {
  if (auto* h = Handler(); h && !eventId.empty()) h->OnCustomEvent(eventId, sdk);
}
// One empty part drops the whole event: id "open" with key "page" and an empty value sends
// nothing, not even the plain event "open".
void AnalyticsManager::OnCustomEvent(const std::string& eventId, const std::string& key, const std::string& value,
                                     AnalyticsSDK sdk) {
  if (auto* h = Handler(); h && !eventId.empty() && !key.empty() && !value.empty())
    h->OnCustomEvent(eventId, key, value, sdk);
}
// Null and an empty map are treated alike and send nothing; an event without parameters belongs to
// the first overload. The pointer is handed on without a copy being made here.
void AnalyticsManager::OnCustomEvent(const std::string& eventId, const AnalyticsParams* param, AnalyticsSDK sdk) {
  if (auto* h = Handler(); h && !eventId.empty() && param && !param->empty()) h->OnCustomEvent(eventId, param, sdk);
}
