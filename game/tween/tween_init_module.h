#pragma once
// The start-up module that brings the tween facility up on the start-up object.
#include "engine/core/game_object.h"

class Tween;

struct TweenInitModule {
  static constexpr const char* kModuleName = "Tween";

  int updateCapacity = 300;
  int fixedCapacity = 30;
  int lateCapacity = 0;
  bool enableSystemLogs = false;

  // Adds the Tween component to `initialiser` and sizes its lists.
  Tween* CreateComponent(engine::GameObject* initialiser) const;
};
