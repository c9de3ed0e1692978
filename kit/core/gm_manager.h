#pragma once
// The debug ("GM") panel of development builds: the corner texts, the GM button and the
// "DEBUGGER" window with its FPS readout, the console of the last 200 log lines, the
// device tabs and the Instruct tab, where kit managers and the page framework draw their
// sections in the order they registered them.
//
// This part holds what the panel knows (sections, captured lines, counters, filters, the
// FPS, which window shows) and needs no GUI; the scene object with its texts and the
// window drawn with Dear ImGui come from the "UI/GMCanvas" template (kit/gm). The window's
// drawer is enabled only while a window shows, so the GUI pass has nothing to do otherwise.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "kit/core/gm_gui.h"

namespace engine {
class GameObject;
}

enum class DebugType { Instruct = 0, Console = 1, System = 2, Screen = 3, Quality = 4, Environment = 5 };

struct LogData {
  std::string time;  // "HH:mm:ss"
  std::string type;  // "Info", "Warning", "Error" or "Fatal"
  std::string message;
  std::string stackTrace;
};

class GMManager : public engine::MonoBehaviour {
 public:
  using Section = std::function<void(GMGui&)>;
  static constexpr const char* kTemplate = "UI/GMCanvas";
  static constexpr int kMaxLogCount = 200;
  static constexpr float kShrinkHeight = 60.f;

  static inline GMManager* instance = nullptr;

  // The template's parts.
  engine::GameObject* gm = nullptr;             // corner text of the GM switch
  engine::GameObject* adDebug = nullptr;        // corner text of the ads debug switch
  engine::GameObject* analyticDebug = nullptr;  // corner text of the analytics debug switch
  engine::GameObject* gmButton = nullptr;
  engine::Behaviour* window = nullptr;  // draws the windows; enabled only while one shows

  // The window's state.
  DebugType debugType = DebugType::Console;
  int currentLogIndex = -1;  // selected console line (oldest = 0), -1 for none
  bool expansion = false;
  engine::Rect windowRect{100, 10, 100, kShrinkHeight};
  bool isShowDebugText = true;
  bool isShowDebugWindow = false;
  bool isShowMonitor = false;  // the frame-statistics overlay
  // Console filters.
  bool showInfoLog = true, showWarningLog = true, showErrorLog = true, showFatalLog = true;

  // Creates the panel from its template when the development switches are on and the
  // build asks for any of GM, ads debug or analytics debug; from then on every log line
  // is captured. Safe to call again (one panel).
  static void Init();

  // Adds a section to the Instruct tab. A name already added keeps its place and takes
  // the new drawer, so a start-up run twice does not draw a section twice.
  static void AddSection(const std::string& name, Section section);
  // Draws every section once, in the order added.
  static void DrawInstruct(GMGui& gui);
  static size_t SectionCount();

  // Log capture (the engine's log listener).
  static void LogHandler(engine::LogType type, const std::string& message);
  static int LogCount();
  static const LogData& GetLog(int index);  // 0 = the oldest kept
  static int InfoCount() { return counts_[0]; }
  static int WarningCount() { return counts_[1]; }
  static int ErrorCount() { return counts_[2]; }
  static int FatalCount() { return counts_[3]; }
  // Empties the console and its counters; the FPS readout is white again.
  static void ClearLogs();
  // Whether the console shows line `index` under the current filters.
  bool Shown(int index) const;

  // FPS: frames over the real time since the last readout, at least a second apart.
  static int Fps() { return fps_; }
  static bool FpsRed() { return fpsRed_; }
  static void CountFrame(double realTime);

  void OnGMClick();        // the GM button and F1: show or hide the window
  void UpdateDebugText();  // the corner texts follow their switches while shown
  void Expand();           // the shrunk window's FPS button
  void Shrink();           // the expanded window's FPS button
  // The drawer runs while the window or the monitor shows, and only then.
  void UpdateWindowDrawer();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  static void Reset();

 private:
  struct NamedSection {
    std::string name;
    Section draw;
  };
  static inline std::vector<NamedSection> sections_;
  static inline std::array<LogData, kMaxLogCount> logs_;
  static inline int logStart_ = 0, logCount_ = 0;
  static inline std::array<int, 4> counts_{};
  static inline int listener_ = 0;
  static inline int fps_ = 0;
  static inline bool fpsRed_ = false;
  static inline int frameNumber_ = 0;
  static inline double lastShowFPSTime_ = -1.0;
};
