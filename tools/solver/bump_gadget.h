#pragma once
// A knot of four cars and four barrels that no car can leave until one is parked part of
// the way on purpose: A stands between a barrel and car S with a cell or two to spare; B
// waits for A (a barrel behind it), T for B, S for T. Sliding A on until it stops against
// S frees B's way, and then B, T, S and A leave in turn. Drawn in its own frame (A drives
// along +x), then turned, mirrored and shifted onto the board at random.
#include <vector>

#include "tools/solver/level_layout.h"

namespace solver {

struct GadgetPiece {
  BoardCells cells;
  bool alongX = false;
};

struct BumpGadget {
  std::vector<GadgetPiece> cars;  // A, B, T, S
  std::vector<Vector2Int> walls;  // 1 x 1 obstacles
  // The ways out the planned line of play takes (to the board's edge): kept free of
  // other obstacles and other knots, so the one bump is enough.
  std::vector<BoardCells> lanes;
  std::vector<BoardCells> parked;  // where the bumped car stands after its bump
  std::vector<BoardCells> Footprint() const;  // cars and walls
};

// A random knot that fits on a board of `size`, or nothing after a number of tries. Uses
// the one random source.
bool MakeBumpGadget(Vector2Int size, BumpGadget& out);

// The record of a car of `kind` covering `cells` and facing along its axis at one of the
// two headings that cover them (picked at random).
Record CarRecordFor(const BoardCells& cells, bool alongX, int kind);

}  // namespace solver
