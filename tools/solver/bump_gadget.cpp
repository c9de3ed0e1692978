/*
 * Builds a random deadlock of four cars that the solver opens with exactly one bump. Draw lays the
 * knot out in its own coordinates, MakeBumpGadget turns, mirrors and shifts it onto the board, and
 * SolvePosition tries it there with nothing else around. A candidate that fails at any stage is
 * dropped and drawn afresh, so the caller's gadget is written only on success. The solver's moves
 * also supply the lanes and parking places.
 */
#include "tools/solver/bump_gadget.h"

#include <algorithm>

#include "engine/core/random.h"
#include "tools/solver/position_search.h"

using engine::Random;

namespace solver {
namespace {
struct Local {
  std::vector<GadgetPiece> cars;
  std::vector<Vector2Int> walls;
};

BoardCells Row(int row, int from, int length) { return {{from, row}, {from + length - 1, row}}; }
BoardCells Column(int column, int from, int length) { return {{column, from}, {column, from + length - 1}}; }

// The knot in its own frame: A drives along +x in row r and bumps into S.
bool Draw(Local& g) {
  const int la = Random::Range(2, 4), slack = Random::Range(0, 3) == 0 ? 2 : 1;
  const int ls = Random::Range(2, 4), k = Random::Range(0, ls), lb = Random::Range(2, 4), gap = Random::Range(0, 2);
  const int lt = Random::Range(2, 4);
  const int r = k + 1, a = 1, sc = a + la + slack;
  const int c = a + Random::Range(0, slack);             // B's column: a cell A gives up
  const int bTop = r + 1 + gap, bBottom = bTop + lb - 1;
  const int sTop = r - k, sBottom = sTop + ls - 1;
  const int tFirst = std::max(bTop, sBottom + 1);
  // S reaches as low as B, so no row for T could cross B and still pass under S: with ls 3, k 0,
  // lb 2 and gap 0, tFirst is 4 and bBottom 3.
  if (tFirst > bBottom) return false;
  const int t = Random::Range(tFirst, bBottom + 1);       // T's row, crossing B's column and S's
  const int tl = Random::Range(std::max(c + 1, sc - lt + 1), sc + 1);
  // The cars wait in a ring: A for S, S for T, T for B, and B for A's row. The walls close the
  // other way out for each, so A has to drive up to S to clear column c. With la 2 and slack 1, A
  // covers columns 1 to 2 and S stands in column 4; one cell forward frees column 1 for B.
  g.cars = {{Row(r, a, la), true}, {Column(c, bTop, lb), false}, {Row(t, tl, lt), true}, {Column(sc, sTop, ls), false}};
  g.walls = {{a - 1, r}, {c, bBottom + 1}, {tl + lt, t}, {sc, sTop - 1}};
  return true;
}

// box is the far corner, not a size, so points stay within 0 to box. Mirroring comes first, then
// each quarter turn swaps the sides: {0, 1} in box {5, 4} becomes {3, 0} in {4, 5}.
Vector2Int Turn(Vector2Int p, int quarter, bool mirror, Vector2Int box) {
  if (mirror) p.x = box.x - p.x;
  for (int q = 0; q < quarter; ++q) {
    p = {box.y - p.y, p.x};
    box = {box.y, box.x};
  }
  return p;
}

BoardCells TurnCells(const BoardCells& c, int quarter, bool mirror, Vector2Int box, Vector2Int shift) {
  const Vector2Int a = Turn(c.min, quarter, mirror, box) + shift, b = Turn(c.max, quarter, mirror, box) + shift;
  return {glm::min(a, b), glm::max(a, b)};
}

bool OnBoard(const BoardCells& c, Vector2Int size) {
  return c.min.x >= 0 && c.min.y >= 0 && c.max.x < size.x && c.max.y < size.y;
}
}  // namespace

std::vector<BoardCells> BumpGadget::Footprint() const {
  std::vector<BoardCells> out;
  for (const GadgetPiece& p : cars) out.push_back(p.cells);
  for (Vector2Int w : walls) out.push_back({w, w});
  return out;
}

bool MakeBumpGadget(Vector2Int size, BumpGadget& out) {
  for (int tries = 0; tries < 200; ++tries) {
    Local g;
    if (!Draw(g)) continue;
    // Its box in its own frame, from 0.
    Vector2Int lo{1 << 20, 1 << 20}, hi{-(1 << 20), -(1 << 20)};
    for (const GadgetPiece& p : g.cars) lo = glm::min(lo, p.cells.min), hi = glm::max(hi, p.cells.max);
    for (Vector2Int w : g.walls) lo = glm::min(lo, w), hi = glm::max(hi, w);
    const Vector2Int box = hi - lo;
    const int quarter = Random::Range(0, 4);
    const bool mirror = Random::Range(0, 2) == 1;
    const Vector2Int span = quarter % 2 ? Vector2Int{box.y, box.x} : box;
    // The knot takes span + 1 cells a side, so a span equal to the board's size is already too
    // big.
    if (span.x >= size.x || span.y >= size.y) continue;
    const Vector2Int shift{Random::Range(0, size.x - span.x), Random::Range(0, size.y - span.y)};
    BumpGadget made;
    for (const GadgetPiece& p : g.cars) {
      const BoardCells local{p.cells.min - lo, p.cells.max - lo};
      made.cars.push_back({TurnCells(local, quarter, mirror, box, shift), p.alongX != (quarter % 2 == 1)});
    }
    for (Vector2Int w : g.walls) made.walls.push_back(TurnCells({w - lo, w - lo}, quarter, mirror, box, shift).min);
    if (!std::all_of(made.cars.begin(), made.cars.end(), [&](const GadgetPiece& p) { return OnBoard(p.cells, size); }))
      continue;

    // The knot alone on the board must need its one bump; its line of play gives the lanes.
    Puzzle alone;
    alone.size = size;
    for (const GadgetPiece& p : made.cars) alone.cars.push_back({p.cells, p.alongX});
    for (Vector2Int w : made.walls) alone.walls.push_back({w, w});
    const SearchResult r = SolvePosition(alone);
    if (!r.Solvable() || r.bumps != 1) continue;
    std::vector<BoardCells> at;
    for (const Piece& p : alone.cars) at.push_back(p.cells);
    // The moves are replayed in order, so a lane starts where the car stands when it leaves, after
    // any earlier slide.
    for (const Move& m : r.moves) {
      BoardCells& c = at[static_cast<std::size_t>(m.car)];
      if (m.leaves) {
        made.lanes.push_back(LaneRect(size, c, m.step));
      } else {
        c.min += m.step * m.cells;
        c.max += m.step * m.cells;
        made.parked.push_back(c);
      }
    }
    out = std::move(made);
    return true;
  }
  return false;
}

// The axis leaves two headings and a coin toss picks one: cells 2 to 4 of row 3 give {4, 3} at 90
// or {2, 3} at 270.
Record CarRecordFor(const BoardCells& cells, bool alongX, int kind) {
  const bool forward = Random::Range(0, 2) == 0;
  // The front-left cell of each heading (see CoveredCells).
  if (alongX) return forward ? Record{kind, {cells.max.x, cells.min.y}, 90} : Record{kind, {cells.min.x, cells.max.y}, 270};
  return forward ? Record{kind, cells.min, 0} : Record{kind, cells.max, 180};
}

}  // namespace solver
