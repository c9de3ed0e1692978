#pragma once
// Pictures of levels as SVG, drawn from above: the lot's cells, the cars in their colours
// with an arrow for their heading, the obstacles by kind, the pedestrian's waypoints and
// walk, and the roads around the lot with the exit. A sheet lays out a whole set with each
// level's number and score and the difficulty curve as a small chart.
#include <string>
#include <vector>

#include "tools/solver/level_layout.h"

namespace solver {

// The name a picture gives obstacle kind `kind` ("cone", "gate", "pedestrian", ...).
std::string ObstacleKindName(int kind);

// One level as a whole SVG document, `title` above it.
std::string LevelSvg(const LevelLayout& layout, const Kinds& kinds, const std::string& title);

struct SheetEntry {
  int number = 0;       // 1-based, as the game numbers levels
  bool loaded = false;  // a broken level is drawn as an empty frame
  LevelLayout layout;
  double score = 0;
};

// The contact sheet: `columns` levels a row, then the curve of the scores.
std::string SheetSvg(const std::vector<SheetEntry>& levels, const Kinds& kinds, int columns = 10);

}  // namespace solver
