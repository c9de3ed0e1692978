/*
 * Shared base for the tween tests. The engine comes up first, then the log listener, and the tween
 * module last, so lines logged while the module starts land in `logs` too. TearDown drops the
 * listener, which captures `this`, before the engine goes down, and puts the time scale back to 1.
 */
#pragma once
// A clean engine with the tween facility brought up by its start-up module, and the log
// lines of the test collected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/engine_fixture.h"
#include "engine/core/log.h"
#include "game/tween/tween.h"

class TweenTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Time::timeScale = 1.f;
    listener_ = engine::Debug::AddListener([this](engine::LogType type, const std::string& line) {
      logs.push_back({type, line});
    });
    host = engine::GameObject::Create("Initialiser");
    TweenInitModule{}.CreateComponent(host);
  }
  void TearDown() override {
    engine::Debug::RemoveListener(listener_);
    engine::Time::timeScale = 1.f;
    EngineTest::TearDown();
  }
  int CountLogs(const std::string& text) const {
    int n = 0;
    // Adds one per matching line, however often the text occurs in it.
    for (auto& [type, line] : logs) n += line.find(text) != std::string::npos;
    return n;
  }
  static void Frames(int n) { engine::Engine::RunFrames(n); }

  struct Line {
    engine::LogType type;
    std::string text;
  };
  std::vector<Line> logs;
  engine::GameObject* host = nullptr;

 private:
  int listener_ = 0;
};
