#pragma once
// Which list a tween lives in. The numbers are stored in assets and fixed.
enum class TweenType : int {
  Update = 0,  // ticked each rendered frame
  Fixed = 1,   // ticked each physics step
  Late = 2,    // ticked each rendered frame after the other per-frame work
};
