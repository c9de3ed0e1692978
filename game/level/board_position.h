#pragma once
// The board as the solver sees it now: the cars where they stand (finishing ones too: a
// car turning onto the road still covers the cells at the edge), the obstacles other than
// gates that are opening or closing, and the ways of a car still driving off as walls (a
// car sent across them would run into it). The autoplay bot and the hint read it.
#include <vector>

#include "tools/solver/level_solver.h"

class MovableController;

// Fills `puzzle` (puzzle.cars[i] is cars[i]) keeping the lists' storage; false without a
// level in play.
bool ReadBoardPosition(solver::Puzzle& puzzle, std::vector<MovableController*>& cars);
// The cells the level's pedestrian walks, there and back (empty without one).
void ReadPedestrianWalk(std::vector<Vector2Int>& cells);
