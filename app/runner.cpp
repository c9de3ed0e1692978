#include "app/runner.h"

#include "app/assets_locator.h"
#include "app/auto_player.h"
#include "app/page_preview.h"
#include "app/game_boot.h"
#include "game/boot/game_boot.h"
#include "game/level/game_statics.h"
#include "app/startup_timings.h"
#include "engine/android/android_bridge.h"
#include "engine/platform/file_store.h"
#include "engine/platform/run_loop.h"

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/gl_driver_preload.h"
#include "engine/render/graphics.h"
#include "engine/render/imgui_pass.h"
#include "engine/platform/window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "kit/app/app_manager.h"
#include "kit/core/build_config.h"

namespace app {

namespace {
constexpr int kExitNoAssets = 2;
constexpr int kExitNoGl = 3;
constexpr int kExitFolderInUse = 4;
constexpr double kHiddenWindowFps = 4;  // a hidden or minimised window only keeps the game ticking
constexpr long kHeadlessFrameLimit = 600;  // a headless run without limits always ends

// A simulated phone screen: the insets are taken from whatever size the screen has now,
// so the safe area follows a resized or full-screen window.
void ApplySafeArea(const SafeAreaInsets& in) {
  using namespace engine;
  const int w = std::max(Screen::width - in.left - in.right, 1);
  const int h = std::max(Screen::height - in.top - in.bottom, 1);
  Screen::safeAreaOverride = {static_cast<float>(std::min(in.left, Screen::width - 1)),
                              static_cast<float>(std::min(in.bottom, Screen::height - 1)), static_cast<float>(w),
                              static_cast<float>(h)};
}

// What a phone's notch and home bar hide: black bars over the screen outside the safe
// area, above every canvas and transparent to touches, so that runs and screenshots show
// whether the UI keeps clear of them.
void CreateNotchOverlay(const SafeAreaInsets& in) {
  using namespace engine;
  GameObject* root = CreateUiObject("SimulatedNotch");
  root->AddComponent<Canvas>()->sortingOrder = 32767;  // unscaled: its units are pixels
  GameObject::DontDestroyOnLoad(root);
  struct Bar {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, size;
  };
  const float t = static_cast<float>(in.top), b = static_cast<float>(in.bottom);
  const float l = static_cast<float>(in.left), r = static_cast<float>(in.right);
  const Bar bars[] = {{"Top", {0, 1}, {1, 1}, {0.5f, 1}, {0, t}},
                      {"Bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, b}},
                      {"Left", {0, 0}, {0, 1}, {0, 0.5f}, {l, 0}},
                      {"Right", {1, 0}, {1, 1}, {1, 0.5f}, {r, 0}}};
  for (const Bar& bar : bars) {
    if (bar.size.x + bar.size.y <= 0) continue;
    GameObject* go = CreateUiObject(bar.name, root->transform());
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchors(bar.anchorMin, bar.anchorMax);
    rt->SetPivot(bar.pivot);
    rt->SetSizeDelta(bar.size);
    rt->SetAnchoredPosition({0, 0});
    auto* image = go->AddComponent<Image>();
    image->color = Color(0, 0, 0, 1);
    image->raycastTarget = false;
  }
}

// Answers 0, or the exit code of a start that cannot go on.
int Boot(const Options& o) {
  using namespace engine;
  // A run starts with no quit pending, whatever an earlier run in this process asked for.
  Application::ClearQuit();
  std::string data = o.dataDir.empty() ? Application::DefaultDataPath() : o.dataDir;
  if (!Application::SetPersistentDataPath(data)) return 1;
  // Two instances on one folder would replace each other's files; the second one leaves
  // before it touches anything (the log included).
  bool inUse = false;
  std::string lockProblem;
  if (!LockDataFolder(data, inUse, lockProblem) && !lockProblem.empty()) {
    std::cerr << "unpark: " << lockProblem << (inUse ? "; exiting" : "; running on without it") << "\n";
    if (inUse) return kExitFolderInUse;
  }
  Debug::SetLogFile(data + "/unpark.log");
  // A run killed in the middle of a write leaves its temporary file; nothing else uses them.
  RemoveStaleTemporaries(data);
  Random::InitState(o.seed.value_or(Random::kDefaultSeed));
  Screen::width = o.width;
  Screen::height = o.height;
  Screen::safeAreaOverride = {};
  if (o.safeArea) ApplySafeArea(*o.safeArea);
  PlayerPrefs::Open(data + "/prefs.json");
  Input::Install();
  AndroidBridge::Install();
  Engine::UseFixedClock(static_cast<float>(o.fps));
  BootGame();  // the shipped start: the splash, the kit, then the game scene
  if (o.autoplay) {
    // The bot outlives the splash scene, which the game scene replaces.
    engine::GameObject* bot = engine::GameObject::Create("AutoPlayer");
    engine::GameObject::DontDestroyOnLoad(bot);
    bot->AddComponent<AutoPlayer>()->levels = o.autoplayLevels;
  }
  if (!o.page.empty()) {
    if (!IsPreviewPage(o.page)) return false;
    PreviewPageWhenPlayable(o.page);
  }
  if (o.safeArea) CreateNotchOverlay(*o.safeArea);
  return 0;
}

void Shutdown() {
  using namespace engine;
  Application::NotifyQuit();
  ImGuiPass::Uninstall();
  Graphics::Shutdown();
  Window::Close();
  // The last writes are tried whatever failed before, then what failed is summed up.
  FinalWrites();
  PlayerPrefs::Close();
  Engine::Reset();
  // The game's lists point at objects the reset has just destroyed: a later run in the same
  // process (tests) must not find last run's cars before its own are spawned.
  ResetGameStatics();
  SummarizeWriteFailures();
  Debug::SetLogFile("");
  UnlockDataFolder();
}

// Opens the window (or the offscreen surface) and the renderer; prints why not.
bool StartGraphics(const Options& o, bool offscreen) {
  using namespace engine;
  std::string error;
  WindowOptions w;
  w.title = Application::productName;
  w.width = o.width;
  w.height = o.height;
  w.fitDesktop = !offscreen && !o.sizeGiven;
  w.offscreen = offscreen;
  if (Window::Open(w, error)) {
    StartupTimings::Mark("window");
    if (Graphics::Init()) return true;
  }
  if (error.empty()) error = "the renderer did not start (see the log)";
  std::cerr << "unpark: no OpenGL available: " << error << "\n";
  return false;
}

std::string ScreenshotPath() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  // Two presses within a second must not overwrite the first picture.
  const std::string base = engine::Application::persistentDataPath() + "/screenshot-" + stamp;
  std::string path = base + ".png";
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(path, ec); ++n) path = base + "-" + std::to_string(n) + ".png";
  return path;
}

// The window's frame rate: --fps when given, else the rate the game asks for, else 60.
double WindowFrameRate(const Options& o) {
  if (o.fpsGiven) return o.fps;
  return engine::Application::targetFrameRate > 0 ? engine::Application::targetFrameRate : 60.0;
}

// SIGTERM and SIGINT end the run the normal way: the frame in hand finishes, the game hears
// of the quit and stores what it must. A second signal finds the default action again and
// ends the process at once.
extern "C" void OnTerminationSignal(int) { engine::Application::Quit(); }

struct SignalCatch {
  struct sigaction term {}, interrupt {};
};
SignalCatch CatchTerminationSignals() {
  SignalCatch before;
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, &before.term);
  sigaction(SIGINT, &action, &before.interrupt);
  return before;
}
SignalCatch signalsBefore;  // one run at a time

void RestoreSignals(const SignalCatch& before) {
  sigaction(SIGTERM, &before.term, nullptr);
  sigaction(SIGINT, &before.interrupt, nullptr);
}

bool LimitReached(const Options& o, long frames, double endTime) {
  if (o.frames && frames >= *o.frames) return true;
  if (o.seconds && engine::Time::unscaledTime >= endTime) return true;
  return false;
}
}  // namespace

Runner::Runner(Options options) : o_(std::move(options)) {
  windowed_ = !o_.headless;
  screenshot_ = !o_.screenshot.empty();
  // Headless runs without a screenshot never touch GL.
  graphics_ = windowed_ || screenshot_;
  endTime_ = o_.seconds ? *o_.seconds - 1e-9 : 0.0;
}

bool Runner::Start() {
  using namespace engine;
  // Without a display SDL would fall back to an invisible offscreen window and run forever.
  if (windowed_ && !Window::DisplayAvailable()) {
    std::cerr << "unpark: no display found; set DISPLAY or use --headless\n";
    exitCode_ = kExitNoGl;
    return false;
  }
  const AssetsFound assets = FindAssets(ThisProcessAssetsSearch(o_.assetsDir));
  if (assets.dir.empty()) {
    std::cerr << "unpark: " << assets.error << "\n";
    exitCode_ = kExitNoAssets;
    return false;
  }
  Resources::SetRoot(assets.dir);
  BuildConfig::developmentSwitches = o_.gm;
  // The log file keeps every line; the console only what needs the player's attention.
  Debug::SetStderrMinimum(o_.verbose ? LogType::Log : LogType::Warning);
  Application::isHeadless = o_.headless;
  Application::framesDrawn = graphics_;
  if (o_.timings) StartupTimings::Enable();
  if (graphics_) GlDriverPreload::Start();
  if (const int failed = Boot(o_); failed != 0) {
    GlDriverPreload::Finish();
    exitCode_ = failed;
    return false;
  }
  StartupTimings::Mark("boot");
  Debug::Log(Str("unpark: assets from ", Resources::Root()));

  const bool opened = graphics_ && StartGraphics(o_, !windowed_);
  GlDriverPreload::Finish();
  if (graphics_ && !opened) {
    Shutdown();
    exitCode_ = kExitNoGl;
    return false;
  }
  if (graphics_) StartupTimings::Mark("renderer");
  ImGuiPass::drawEachFrame = windowed_;
  ImGuiPass::Install();
  if (windowed_) {
    // The close button is the back key: the SDK asks before the game ends.
    Window::SetCloseHandler([] { AppManager::ExitGame(); });
    Engine::UseRealClock();
    renderHook_ = Engine::AddHook(FramePhase::Render, [] {
      Graphics::RenderScene();
      Graphics::RenderUi();
    });
  }
  // Before the UI lays out (order 0), after the window reported its size.
  if (o_.safeArea)
    safeAreaHook_ = Engine::AddHook(FramePhase::FrameBegin, [in = *o_.safeArea] { ApplySafeArea(in); }, -50);
  signalsBefore = CatchTerminationSignals();
  started_ = true;
  return true;
}

bool Runner::Over() const {
  if (!started_ || engine::Application::QuitRequested() || LimitReached(o_, frames_, endTime_)) return true;
  return !windowed_ && !o_.frames && !o_.seconds && !o_.autoplayLevels && frames_ >= kHeadlessFrameLimit;
}

bool Runner::Step() {
  using namespace engine;
  if (Over()) return false;
  if (windowed_) Window::PumpEvents();
  Engine::Frame();
  ++frames_;
  // A window draws inside the frame (its render hook); offscreen runs draw at the end.
  if (frames_ == 1) StartupTimings::Mark(windowed_ ? "first update and draw" : "first update");
  if (windowed_) {
    if (Input::GetKeyDown(KeyCode::F12)) {
      std::string path = ScreenshotPath();
      if (Graphics::SaveScreenshot(path)) Debug::Log(Str("unpark: screenshot saved to ", path));
    }
    // Nothing changed and the window still shows it: no copy, no present.
    if (PixelRect shown; Graphics::BlitToWindow(Window::KeepsBackBuffer(), Window::NeedsRepaint(), shown))
      Window::Present(shown);
    if (frames_ == 1) {
      StartupTimings::Mark("present");
      StartupTimings::PrintOnce(std::cout, "first frame");
    }
  }
  return !Over();
}

double Runner::FrameRate() const {
  if (!windowed_) return 0.0;
  return engine::Window::IsVisible() ? WindowFrameRate(o_) : kHiddenWindowFps;
}

int Runner::Finish() {
  using namespace engine;
  Application::framesDrawn = true;
  if (!started_) return exitCode_;
  started_ = false;
  Debug::Log(Str("unpark: ran ", frames_, " frames (", Time::unscaledTime, " s)"));

  int code = 0;
  if (screenshot_) {
    // What the window would show after the last frame: scene, UI and GUI pass.
    if (!windowed_) {
      if (frames_ > 1) StartupTimings::Mark("later updates");
      Graphics::RenderFrame();
      if (StartupTimings::Enabled()) {
        Graphics::Finish();  // the GPU's share counts; the PNG that follows does not
        StartupTimings::Mark("draw");
        StartupTimings::PrintOnce(std::cout, "first rendered frame");
      }
    }
    if (Graphics::SaveScreenshot(o_.screenshot)) Debug::Log(Str("unpark: screenshot saved to ", o_.screenshot));
    else code = 1;
  }
  StartupTimings::PrintOnce(std::cout, "no frame drawn (headless); last update");
  // The game hears of the end before the state is dumped: what it stores on the way out
  // (a won level's coins and next level) is part of the state at exit.
  Application::NotifyQuit();
  if (!o_.dumpState.empty() && !WriteStateDump(o_.dumpState)) code = 1;
  if (o_.autoplayLevels > 0 && !AutoPlayer::runSucceeded) code = 1;
  if (renderHook_) Engine::RemoveHook(renderHook_);
  if (safeAreaHook_) Engine::RemoveHook(safeAreaHook_);
  renderHook_ = safeAreaHook_ = 0;
  Shutdown();
  Window::SetCloseHandler(nullptr);
  RestoreSignals(signalsBefore);
  Debug::SetStderrMinimum(LogType::Log);
  BuildConfig::developmentSwitches = false;
  exitCode_ = code;
  return code;
}

int Run(const Options& o) {
  // The run loop may return before the first frame (a browser calls the frames later), so
  // the runner and its exit code outlive this call.
  static std::unique_ptr<Runner> runner;
  static int code = 0;
  runner = std::make_unique<Runner>(o);
  if (!runner->Start()) return runner->ExitCode();
  code = 0;
  Runner* r = runner.get();
  engine::RunLoop::Run([r] { return r->Step(); }, [r] { return r->FrameRate(); }, [r] {
    code = r->Finish();
    runner.reset();
  });
  return code;
}

}  // namespace app
