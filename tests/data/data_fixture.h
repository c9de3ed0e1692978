#pragma once
// A clean resource state per test: an empty temporary assets folder (files written with
// Write), no cached assets or configuration, and the error and warning lines logged.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/config_manager.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

class DataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoot_ = engine::Resources::Root();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The pid too: the suites of other build trees on this machine run the same tests.
    std::string name = std::string("unpark-data-") + info->test_suite_name() + "-" + info->name() + "-" +
                       std::to_string(::getpid());
    for (char& c : name) c = c == '/' ? '_' : c;  // parameterised names hold slashes
    root_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    engine::Resources::UnloadAll();
    ConfigManager::Reset();
    listener_ = engine::Debug::AddListener([this](engine::LogType type, const std::string& line) {
      if (type == engine::LogType::Error) errors.push_back(line);
      if (type == engine::LogType::Warning) warnings.push_back(line);
    });
  }
  void TearDown() override {
    engine::Debug::RemoveListener(listener_);
    engine::Resources::UnloadAll();
    ConfigManager::Reset();
    engine::Resources::SetRoot(savedRoot_);
    std::filesystem::remove_all(root_);
  }
  // Points the resources at the temporary folder (the shipped assets stay the default).
  void UseTempRoot() { engine::Resources::SetRoot(root_.string()); }
  void Write(const std::string& path, const std::string& json) {
    const auto file = root_ / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
  }
  void Remove(const std::string& path) { std::filesystem::remove(root_ / (path + ".json")); }

  std::vector<std::string> errors, warnings;

 private:
  std::string savedRoot_;
  std::filesystem::path root_;
  int listener_ = 0;
};
