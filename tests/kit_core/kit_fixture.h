#pragma once
// A clean kit per test: a fresh engine, stored settings and data folder in a temporary
// folder, empty settings caches and event table, resources from the shipped assets, and
// the error lines logged.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/engine_fixture.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/resources.h"
#include "kit/core/build_config.h"
#include "kit/core/game_settings_prefs.h"
#include "kit/core/io_utils.h"
#include "kit/core/messenger_internal.h"

class KitTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    BuildConfig::developmentSwitches = true;  // the tests run as the development build
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("unpark-kit-") + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" +
                       info->name();
    for (char& c : name) c = c == '/' ? '_' : c;
    dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    savedDataPath_ = engine::Application::persistentDataPath();
    engine::Application::SetPersistentDataPath(dir.string());
    prefsFile = (dir / "prefs.json").string();
    engine::PlayerPrefs::Open(prefsFile);
    engine::Resources::UnloadAll();
    IOUtils::Reset();
    GameSettingsPrefs::ClearCaches();
    MessengerInternal::eventTable.clear();
    MessengerInternal::DEFAULT_MODE = DONT_REQUIRE_LISTENER;
    listener_ = engine::Debug::AddListener([this](engine::LogType type, const std::string& line) {
      if (type == engine::LogType::Error) errors.push_back(line);
      if (type == engine::LogType::Log) logs.push_back(line);
    });
  }
  void TearDown() override {
    engine::Debug::RemoveListener(listener_);
    engine::PlayerPrefs::Close();
    engine::Resources::UnloadAll();
    IOUtils::Reset();
    GameSettingsPrefs::ClearCaches();
    MessengerInternal::eventTable.clear();
    if (!savedDataPath_.empty()) engine::Application::SetPersistentDataPath(savedDataPath_);
    std::filesystem::remove_all(dir);
    BuildConfig::developmentSwitches = false;
    EngineTest::TearDown();
  }
  // A restart of the program as far as stored settings go: they are written and read back,
  // and the in-memory caches are gone.
  void Restart() {
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(prefsFile);
    GameSettingsPrefs::ClearCaches();
  }

  std::filesystem::path dir;
  std::string prefsFile;
  std::vector<std::string> errors, logs;

 private:
  std::string savedDataPath_;
  int listener_ = 0;
};
