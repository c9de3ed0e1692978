#pragma once
// The hint: one car that can leave now lights up with its shine and wobbles toward its
// way out. The solver picks it so that the board stays solvable once it has gone, and so
// that its way avoids the pedestrian's walk when any car's way does. The tutorial level
// has none (it shows its own car).
class LevelHint {
 public:
  // A level in play (cars taking swipes, not won, not lost), past the tutorial level.
  static bool Offered();
  // Lights the hinted car and counts the hint in the level's figures; false when no
  // hint is offered now or no car can be named (a moving car is in the way: ask again).
  static bool Show();
  static void Reset();
};
