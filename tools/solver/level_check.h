#pragma once
// The board rules a level file must keep beyond its fields' types: every footprint on the
// board and apart from the others, waypoints on the board, and the walking pedestrian's
// record standing on the first waypoint.
#include <string>
#include <vector>

#include "tools/solver/level_layout.h"

namespace solver {

struct Fault {
  std::string field;  // "movableObjects[3].position"
  std::string what;   // "reaches off the 6 x 8 board"
};

std::vector<Fault> CheckBoard(const LevelLayout& layout, const Kinds& kinds);

}  // namespace solver
