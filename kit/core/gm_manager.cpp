/*
 * Captures the engine's log lines into a fixed ring, counts them by severity, measures the frame
 * rate and switches the debug panel's parts on and off. Init hooks the log listener first and then
 * makes the panel, whose Awake publishes itself as the instance. The log, counters and sections
 * are static, so they work without a panel and outlive one; Reset drops the listener and starts
 * them afresh.
 */
#include "kit/core/gm_manager.h"

#include <ctime>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/static_resets.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "kit/core/lumakit_manager.h"

using namespace engine;

UNPARK_STATIC_RESET(GMManager, &GMManager::Reset);

namespace {
// The type of a line by the engine's kind of message, and its counter.
struct Kind {
  const char* name;
  int counter;
};
// Shown compares these names as text, so a renamed type must change there too. Errors and
// exceptions leave the switch and share the last return. Counters 2 and 3 are the ones that set
// fpsRed_ in LogHandler.
Kind KindOf(LogType type) {
  switch (type) {
    case LogType::Assert: return {"Fatal", 3};
    case LogType::Warning: return {"Warning", 1};
    case LogType::Log: return {"Info", 0};
    case LogType::Error:
    case LogType::Exception: break;
  }
  return {"Error", 2};
}

void ClockText(std::string& out) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  out.assign(text);
}
}  // namespace

void GMManager::Init() {
  const BuildConfig* build = LumakitManager::BuildConfig();
  if (!build || !BuildConfig::developmentSwitches) return;
  // One switch of the three is enough to capture the log and make the panel; Awake then decides
  // which parts show.
  if (!build->IsGMEnabled && !build->AdDebug && !build->AnalyticsDebug) return;
  if (!listener_) {
    // Room for a usual line in every slot now, so capturing lines during play allocates
    // nothing (a longer line grows its slot once).
    for (LogData& entry : logs_) {
      entry.time.reserve(15);
      entry.message.reserve(160);
    }
    listener_ = Debug::AddListener([](LogType type, const std::string& line) { LogHandler(type, line); });
  }
  // Awake sets this, so calling Init again makes no second panel.
  if (instance) return;
  GameObject* go = Instantiate(Resources::LoadPrefab(kTemplate));
  if (!go) {
    Debug::LogError(Str("GMManager: no template \"", kTemplate, "\"; no debug panel"));
    return;
  }
  GameObject::DontDestroyOnLoad(go);
}

// A known name has its drawing replaced in place, which keeps its position in the panel. Empty
// callables are refused, so DrawInstruct can call every entry unchecked.
void GMManager::AddSection(const std::string& name, Section section) {
  if (!section) return;
  for (NamedSection& s : sections_)
    if (s.name == name) {
      s.draw = std::move(section);
      return;
    }
  sections_.push_back({name, std::move(section)});
}

void GMManager::DrawInstruct(GMGui& gui) {
  for (const NamedSection& s : sections_) s.draw(gui);
}

size_t GMManager::SectionCount() { return sections_.size(); }

void GMManager::LogHandler(LogType type, const std::string& message) {
  const Kind kind = KindOf(type);
  ++counts_[static_cast<size_t>(kind.counter)];
  if (kind.counter >= 2) fpsRed_ = true;
  // A ring of kept entries: the 201st line takes the oldest one's place (and its buffers).
  int slot;
  if (logCount_ < kMaxLogCount) {
    slot = (logStart_ + logCount_) % kMaxLogCount;
    ++logCount_;
  } else {
    slot = logStart_;
    logStart_ = (logStart_ + 1) % kMaxLogCount;
    // If the selected line was the oldest, index 0, it has just lost its slot, and the index
    // becomes -1: nothing selected.
    if (instance && instance->currentLogIndex >= 0) --instance->currentLogIndex;  // it moved up one
  }
  LogData& entry = logs_[static_cast<size_t>(slot)];
  ClockText(entry.time);
  entry.type.assign(kind.name);
  entry.message.assign(message);
  entry.stackTrace.clear();  // the engine's log carries no stack
}

int GMManager::LogCount() { return logCount_; }

// Index 0 is the oldest line kept. With 200 slots and the start at 4, index 199 gives 203 % 200 =
// slot 3, the newest. The index is not checked against LogCount, and the reference shows another
// line once its slot is reused.
const LogData& GMManager::GetLog(int index) {
  return logs_[static_cast<size_t>((logStart_ + index) % kMaxLogCount)];
}

void GMManager::ClearLogs() {
  // Only the bounds are reset; the slots keep their buffers for the next lines.
  logStart_ = logCount_ = 0;
  counts_ = {};
  fpsRed_ = false;
  if (instance) instance->currentLogIndex = -1;
}

bool GMManager::Shown(int index) const {
  const std::string& type = GetLog(index).type;
  if (type == "Info") return showInfoLog;
  if (type == "Warning") return showWarningLog;
  if (type == "Error") return showErrorLog;
  return showFatalLog;
}

// The first call only starts the clock. After that, frames are averaged over at least one second
// and truncated: 91 frames in 1.5 s give 60.
void GMManager::CountFrame(double realTime) {
  ++frameNumber_;
  if (lastShowFPSTime_ < 0) {
    lastShowFPSTime_ = realTime;
    frameNumber_ = 0;
    return;
  }
  const double elapsed = realTime - lastShowFPSTime_;
  if (elapsed < 1.0) return;
  fps_ = static_cast<int>(frameNumber_ / elapsed);
  frameNumber_ = 0;
  lastShowFPSTime_ = realTime;
}

void GMManager::Awake() {
  instance = this;
  isShowDebugText = true;
  isShowDebugWindow = false;
  windowRect = {100, 10, 100, kShrinkHeight};
  UpdateDebugText();
  const BuildConfig* build = LumakitManager::BuildConfig();
  if (gmButton) gmButton->SetActive(build && build->GMEnabled());
  UpdateWindowDrawer();
}

void GMManager::Update() {
  CountFrame(Time::realtimeSinceStartup);
  // The key works only while the button is active, so it follows the GM switch read in Awake.
  if (gmButton && gmButton->activeSelf() && Input::GetKeyDown(KeyCode::F1)) OnGMClick();
}

void GMManager::OnDestroy() {
  // A panel that is no longer the current one must not clear its successor's pointer.
  if (instance == this) instance = nullptr;
}

void GMManager::OnGMClick() {
  isShowDebugWindow = !isShowDebugWindow;
  Debug::Log(isShowDebugWindow ? "GMManager: debug window shown" : "GMManager: debug window hidden");
  UpdateWindowDrawer();
}

void GMManager::UpdateDebugText() {
  const BuildConfig* build = LumakitManager::BuildConfig();
  auto show = [this](GameObject* text, bool on) {
    if (text) text->SetActive(isShowDebugText && on);
  };
  show(gm, build && build->GMEnabled());
  show(adDebug, build && build->AdDebug);
  show(analyticDebug, build && build->AnalyticsDebug);
}

void GMManager::Expand() {
  debugType = DebugType::Instruct;
  expansion = true;
  windowRect.width = 420;
  windowRect.height = 760;
}

void GMManager::Shrink() {
  expansion = false;
  windowRect.width = 100;
  windowRect.height = kShrinkHeight;
}

void GMManager::UpdateWindowDrawer() {
  // The monitor shares this drawer, so hiding the debug window must not disable it while the
  // monitor is on.
  if (window) window->set_enabled(isShowDebugWindow || isShowMonitor);
}

void GMManager::Reset() {
  sections_.clear();
  // The handle is needed for removal, so it is zeroed afterwards; zero lets the next Init listen
  // again.
  if (listener_) Debug::RemoveListener(listener_);
  listener_ = 0;
  instance = nullptr;
  logStart_ = logCount_ = 0;
  counts_ = {};
  fps_ = 0;
  fpsRed_ = false;
  frameNumber_ = 0;
  lastShowFPSTime_ = -1.0;
}
