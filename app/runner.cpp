#include "app/runner.h"

#include <iostream>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace app {

namespace {
constexpr double kPlaySecondsWithoutWindow = 5.0;

bool Boot(const Options& o) {
  using namespace engine;
  std::string data = o.dataDir.empty() ? Application::DefaultDataPath() : o.dataDir;
  if (!Application::SetPersistentDataPath(data)) return false;
  Debug::SetLogFile(data + "/unpark.log");
  Random::InitState(o.seed.value_or(0x5eedULL));
  Screen::width = o.width;
  Screen::height = o.height;
  PlayerPrefs::Open(data + "/prefs.json");
  Input::Install();
  Engine::UseFixedClock(static_cast<float>(o.fps));
  SceneManager::RegisterScene("Game", [](Scene&) {});
  SceneManager::LoadScene("Game");
  return true;
}

void Shutdown() {
  using namespace engine;
  Application::NotifyQuit();
  PlayerPrefs::Close();
  Engine::Reset();
  Debug::SetLogFile("");
}
}  // namespace

int Run(const Options& options) {
  using namespace engine;
  Options o = options;
  if (!o.headless) {
    // The window arrives with the renderer; until then a play session runs headless.
    std::cout << "unpark: no window yet; running headless for " << kPlaySecondsWithoutWindow << " s\n";
    o.headless = true;
    if (!o.frames && !o.seconds) o.seconds = kPlaySecondsWithoutWindow;
  }
  Application::isHeadless = o.headless;
  if (!Boot(o)) return 1;

  long frames = 0;
  const double endTime = o.seconds ? *o.seconds - 1e-9 : 0.0;
  while (!Application::QuitRequested()) {
    if (o.frames && frames >= *o.frames) break;
    if (o.seconds && Time::unscaledTime >= endTime) break;
    if (!o.frames && !o.seconds && frames >= 600) break;  // a headless run always ends
    Engine::Frame();
    ++frames;
  }
  Debug::Log(Str("unpark: ran ", frames, " frames (", Time::unscaledTime, " s)"));
  Shutdown();
  return 0;
}

}  // namespace app
