#pragma once
// Application services: quitting, frame rate, product facts, platform, language,
// opening addresses, the persistent data folder, focus and quit notifications.
#include <functional>
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer = 0, Android = 1, LinuxEditor = 2 };

enum class SystemLanguage {
  English, ChineseSimplified, ChineseTraditional, Chinese, French, German, Japanese, Korean, Russian, Spanish,
  Portuguese, Italian, Unknown
};

class Application {
 public:
  static inline std::string productName = "Unpark";
  static inline std::string version = "0.1.0";
  static inline std::string identifier = "com.unpark.game";
  static inline std::string companyName = "Unpark team";
  static inline int targetFrameRate = -1;
  static inline int vSyncCount = 1;
  static inline RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  static inline bool isFocused = true;
  static inline bool isHeadless = true;
  // False while no frame will ever be drawn (a headless run without a screenshot): work
  // whose only outcome is a picture (particles moving, confetti falling) is skipped.
  static inline bool framesDrawn = true;

  static SystemLanguage systemLanguage();
  static void SetSystemLanguage(SystemLanguage language);  // tests and --lang
  static const std::string& persistentDataPath();
  // Sets the data folder and creates it; answers false when it cannot be made.
  static bool SetPersistentDataPath(const std::string& dir);
  // The default data folder: $XDG_DATA_HOME/unpark, else ~/.local/share/unpark.
  static std::string DefaultDataPath();

  // Safe to call from a signal handler.
  static void Quit();
  static bool QuitRequested();
  // A new run: no quit pending, and the quit not yet told to the behaviours.
  static void ClearQuit();

  // Opens the address in the desktop browser; headless runs only log it. Only http(s)
  // and mailto addresses are opened, and never through a shell.
  static void OpenURL(const std::string& url);
  static const std::string& LastOpenedURL();

  // Tell every live behaviour (OnApplicationFocus / OnApplicationQuit). The quit is told
  // once per run and marks the quit as requested.
  static void NotifyFocus(bool focused);
  static void NotifyQuit();
};

}  // namespace engine
