/*
 * Holds the program-wide state behind Application: the data folder, the quit flags, the last
 * address and the language override. Language and data folder are worked out when asked for unless
 * set beforehand. Quit only raises a flag, while NotifyQuit also tells the live behaviours, once
 * until ClearQuit rearms it.
 */
#include "engine/core/application.h"

#include <atomic>
#include <cstdlib>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/file_store.h"
#include "engine/platform/open_url.h"

namespace engine {
namespace {
std::string gDataPath;
// Lock-free, so a signal handler may ask for the quit.
std::atomic<bool> gQuit{false};
bool gQuitNotified = false;
std::string gLastUrl;
std::optional<SystemLanguage> gLanguage;

// Matches the start of a locale name: "zh_TW.UTF-8" gives ChineseTraditional, "zh_CN.UTF-8"
// ChineseSimplified and "C.UTF-8" English. An unset or empty locale counts as English, but one
// outside the table, such as "pl_PL", gives Unknown.
SystemLanguage FromLocale(const char* v) {
  if (!v || !*v) return SystemLanguage::English;
  std::string s(v);
  if (s.rfind("zh", 0) == 0) {
    if (s.find("TW") != std::string::npos || s.find("HK") != std::string::npos || s.find("Hant") != std::string::npos)
      return SystemLanguage::ChineseTraditional;
    return SystemLanguage::ChineseSimplified;
  }
  struct P { const char* prefix; SystemLanguage lang; };
  static const P table[] = {{"en", SystemLanguage::English}, {"fr", SystemLanguage::French},
                            {"de", SystemLanguage::German},  {"ja", SystemLanguage::Japanese},
                            {"ko", SystemLanguage::Korean},  {"ru", SystemLanguage::Russian},
                            {"es", SystemLanguage::Spanish}, {"pt", SystemLanguage::Portuguese},
                            {"it", SystemLanguage::Italian}, {"C", SystemLanguage::English},
                            {"POSIX", SystemLanguage::English}};
  for (const P& p : table)
    if (s.rfind(p.prefix, 0) == 0) return p.lang;
  return SystemLanguage::Unknown;
}
}  // namespace

SystemLanguage Application::systemLanguage() {
  // A language set by hand wins over the environment. Otherwise the variables are read on each
  // call in the usual POSIX order, an empty one counting as unset.
  if (gLanguage) return *gLanguage;
  const char* v = std::getenv("LC_ALL");
  if (!v || !*v) v = std::getenv("LC_MESSAGES");
  if (!v || !*v) v = std::getenv("LANG");
  return FromLocale(v);
}

void Application::SetSystemLanguage(SystemLanguage language) { gLanguage = language; }

const std::string& Application::persistentDataPath() {
  if (gDataPath.empty()) SetPersistentDataPath(DefaultDataPath());
  return gDataPath;
}

bool Application::SetPersistentDataPath(const std::string& dir) {
  // Stored before the folder is made, so after a failure persistentDataPath still answers this
  // path and does not fall back to the default.
  gDataPath = dir;
  if (!EnsureDirectory(dir)) {
    Debug::LogError(Str(dir, ": cannot create the data folder"));
    return false;
  }
  return true;
}

std::string Application::DefaultDataPath() { return DefaultDataFolder(); }

void Application::Quit() { gQuit = true; }
bool Application::QuitRequested() { return gQuit; }
void Application::ClearQuit() {
  gQuit = false;
  gQuitNotified = false;
}

void Application::OpenURL(const std::string& url) {
  // Recorded before the checks, so LastOpenedURL also answers refused addresses and those only
  // logged in a headless run.
  gLastUrl = url;
  bool allowed = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("mailto:", 0) == 0;
  if (!allowed) {
    Debug::LogWarning(Str("OpenURL: refused to open '", url, "' (only http, https and mailto addresses)"));
    return;
  }
  if (isHeadless) {
    Debug::Log(Str("OpenURL: ", url));
    return;
  }
  if (!OpenUrlExternally(url)) Debug::LogWarning(Str("OpenURL: cannot start xdg-open for ", url));
}

const std::string& Application::LastOpenedURL() { return gLastUrl; }

void Application::NotifyFocus(bool focused) {
  isFocused = focused;
  World::Get().ForEachLive([focused](MonoBehaviour* b) {
    b->OnApplicationFocus(focused);
    // Pause is the opposite of focus: losing focus sends OnApplicationFocus(false), then
    // OnApplicationPause(true).
    b->OnApplicationPause(!focused);
  });
}

void Application::NotifyQuit() {
  // Once per run, and from here on the program is leaving: a behaviour that asks to quit
  // while it is told (the SDK's ExitGame) finds the quit already under way.
  gQuit = true;
  if (gQuitNotified) return;
  // Set before the loop, so a behaviour calling NotifyQuit from OnApplicationQuit returns early
  // instead of starting a second round.
  gQuitNotified = true;
  World::Get().ForEachLive([](MonoBehaviour* b) { b->OnApplicationQuit(); });
}

}  // namespace engine
