#include "tools/solver/level_generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "data/level.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "tools/solver/bump_gadget.h"

using engine::Random;
using engine::Str;

namespace solver {
namespace {
constexpr int kHeadings[4] = {0, 90, 180, 270};

bool Apart(const BoardCells& a, const BoardCells& b) {
  return a.max.x < b.min.x || b.max.x < a.min.x || a.max.y < b.min.y || b.max.y < a.min.y;
}

bool Empty(const BoardCells& r) { return r.max.x < r.min.x || r.max.y < r.min.y; }

bool AllApart(const std::vector<BoardCells>& all, const BoardCells& cells) {
  return std::all_of(all.begin(), all.end(), [&](const BoardCells& t) { return Apart(t, cells); });
}

// The car kind of width 1 and this length, -1 when the table has none.
int CarKindOfLength(const Kinds& kinds, int length) {
  for (std::size_t k = 0; k < kinds.carSizes.size(); ++k)
    if (kinds.carSizes[k] == Vector2Int{1, length}) return static_cast<int>(k);
  return -1;
}

// Car kinds by index, smaller ones more often; only kinds whose length fits the board.
int PickCarKind(const Kinds& kinds, Vector2Int board) {
  const int longest = std::max(board.x, board.y);
  int total = 0;
  int weights[8] = {};
  const int n = std::min<int>(8, static_cast<int>(kinds.carSizes.size()));
  for (int k = 0; k < n; ++k) {
    const int len = kinds.carSizes[static_cast<std::size_t>(k)].y;
    weights[k] = len < longest ? std::max(1, 12 - 3 * len) : 0;
    total += weights[k];
  }
  int roll = Random::Range(0, std::max(1, total));
  for (int k = 0; k < n; ++k) {
    if (roll < weights[k]) return k;
    roll -= weights[k];
  }
  return 0;
}

struct Attempt {
  LevelLayout layout;
  Puzzle puzzle;        // the cars placed so far and the walls
  std::vector<BoardCells> taken;  // every footprint, gates and the pedestrian's lane included
  std::vector<BoardCells> keepClear;  // the knots' ways out: no obstacle goes there
  std::vector<BoardCells> knots;      // the knots' cars and barrels
};

bool Fits(const Attempt& a, const BoardCells& cells) {
  const Vector2Int size = a.layout.size;
  if (cells.min.x < 0 || cells.min.y < 0 || cells.max.x >= size.x || cells.max.y >= size.y || Empty(cells)) return false;
  return std::all_of(a.taken.begin(), a.taken.end(), [&](const BoardCells& t) { return Apart(t, cells); });
}

void PlacePedestrian(Attempt& a) {
  const Vector2Int size = a.layout.size;
  // A lane across the board, away from its edges so cars park on both sides of it. The
  // record faces 0: the walk runs through the waypoints' cell centres only at that heading.
  const bool rows = size.y >= size.x ? Random::Range(0, 4) != 0 : Random::Range(0, 4) == 0;
  const int span = rows ? size.y : size.x;
  const int at = span > 4 ? Random::Range(2, span - 2) : span / 2;
  // The whole lane is kept free of cars, but the walk stops a cell short of the edges:
  // cars that leave the board turn along the road there.
  if (rows) {
    a.layout.wayPoints = {{1, at}, {size.x - 2, at}};
    a.layout.obstacles.push_back({kPedestrianKind, {1, at}, 0});
    a.taken.push_back({{0, at}, {size.x - 1, at}});
  } else {
    a.layout.wayPoints = {{at, 1}, {at, size.y - 2}};
    a.layout.obstacles.push_back({kPedestrianKind, {at, 1}, 0});
    a.taken.push_back({{at, 0}, {at, size.y - 1}});
  }
}

void PlaceObstacles(Attempt& a, const Kinds& kinds, int count, int first) {
  const Vector2Int size = a.layout.size;
  const int kindsCount = std::min<int>(kPedestrianKind, static_cast<int>(kinds.obstacleSizes.size()));
  for (int i = 0; i < count && kindsCount > 0; ++i) {
    // Kinds go round from a seeded start, so a set of levels uses all of them.
    const int kind = (first + i) % kindsCount;
    for (int tries = 0; tries < 40; ++tries) {
      const int angle = kHeadings[Random::Range(0, 4)];
      const Vector2Int pos{Random::Range(0, size.x), Random::Range(0, size.y)};
      const BoardCells cells = CoveredCells(kinds.ObstacleSize(kind), pos, angle);
      if (!Fits(a, cells) || !AllApart(a.keepClear, cells)) continue;
      a.layout.obstacles.push_back({kind, pos, angle});
      a.taken.push_back(cells);
      if (kind != kGateKind) a.puzzle.walls.push_back(cells);
      break;
    }
  }
}

// How much a car on `cells` shuts the ways of the cars placed so far: a car left with no
// open way counts most (it now waits for the new one), a car losing one of two a little.
int Blocks(const std::vector<std::array<BoardCells, 2>>& openLanes, const BoardCells& cells) {
  int score = 0;
  for (const auto& lanes : openLanes) {
    int open = 0, shut = 0;
    for (const BoardCells& lane : lanes) {
      if (Empty(lane)) continue;
      ++open;
      if (!Apart(lane, cells)) ++shut;
    }
    if (shut > 0) score += shut == open ? 3 : 1;
  }
  return score;
}

bool PlaceCars(Attempt& a, const Kinds& kinds, int count, bool deep) {
  const Vector2Int size = a.layout.size;
  std::vector<std::array<BoardCells, 2>> openLanes;
  for (int placedCars = 0; placedCars < count; ++placedCars) {
    Grid grid = a.puzzle.MakeGrid();
    // The ways still open for the cars placed so far (an empty rectangle when shut).
    openLanes.clear();
    for (std::size_t i = 0; i < a.puzzle.cars.size(); ++i) {
      const Piece& car = a.puzzle.cars[i];
      std::array<BoardCells, 2> lanes{};
      const auto ways = Ways(car);
      for (std::size_t w = 0; w < 2; ++w)
        lanes[w] = WayClear(grid, car, static_cast<int>(i), ways[w]) ? LaneRect(size, car.cells, ways[w]) : BoardCells{};
      openLanes.push_back(lanes);
    }
    Record best;
    Piece bestPiece;
    int bestScore = -1;
    for (int tries = 0; tries < 120; ++tries) {
      const Record r{PickCarKind(kinds, size), {Random::Range(0, size.x), Random::Range(0, size.y)},
                     kHeadings[Random::Range(0, 4)]};
      const Piece piece{CoveredCells(kinds.CarSize(r.kind), r.position, r.angle), r.angle % 180 != 0};
      if (!Fits(a, piece.cells)) continue;
      if (FreeWay(grid, piece, -3) == Vector2Int{0, 0}) continue;
      // Deep levels take the spot that shuts the most ways; others any spot, now and then.
      int score = Blocks(openLanes, piece.cells) * 4 + Random::Range(0, deep ? 4 : 16);
      if (score > bestScore) {
        bestScore = score;
        best = r;
        bestPiece = piece;
      }
    }
    if (bestScore < 0) return false;
    a.layout.cars.push_back(best);
    a.puzzle.cars.push_back(bestPiece);
    a.taken.push_back(bestPiece.cells);
  }
  return true;
}
// Lays a knot that needs one planned bump where it touches nothing placed so far and its
// ways out cross no obstacle and no other knot.
bool PlaceKnot(Attempt& a, const Kinds& kinds) {
  std::vector<int> barrels;  // 1 x 1 kinds that never move
  for (int k = 0; k < std::min<int>(kPedestrianKind, static_cast<int>(kinds.obstacleSizes.size())); ++k)
    if (k != kGateKind && kinds.obstacleSizes[static_cast<std::size_t>(k)] == Vector2Int{1, 1}) barrels.push_back(k);
  if (barrels.empty()) return false;
  for (int tries = 0; tries < 100; ++tries) {
    BumpGadget g;
    if (!MakeBumpGadget(a.layout.size, g)) return false;
    const std::vector<BoardCells> footprint = g.Footprint();
    bool fits = true;
    // Its cars may stand in an earlier knot's ways out (that knot then waits for this
    // one), its barrels may not.
    for (const BoardCells& c : footprint) fits = fits && Fits(a, c);
    for (Vector2Int w : g.walls) fits = fits && AllApart(a.keepClear, {w, w});
    // Cars placed later may stand in the ways out (they leave first), the pedestrian may
    // walk across them; walls and other knots may not.
    for (const BoardCells& lane : g.lanes) fits = fits && AllApart(a.puzzle.walls, lane) && AllApart(a.knots, lane);
    for (const BoardCells& c : g.parked) fits = fits && AllApart(a.keepClear, c) && AllApart(a.taken, c);
    for (const GadgetPiece& p : g.cars) fits = fits && CarKindOfLength(kinds, p.cells.max.x - p.cells.min.x + p.cells.max.y - p.cells.min.y + 1) >= 0;
    if (!fits) continue;
    for (const GadgetPiece& p : g.cars) {
      const int length = p.cells.max.x - p.cells.min.x + p.cells.max.y - p.cells.min.y + 1;
      a.layout.cars.push_back(CarRecordFor(p.cells, p.alongX, CarKindOfLength(kinds, length)));
      a.puzzle.cars.push_back({p.cells, p.alongX});
    }
    for (Vector2Int w : g.walls) {
      a.layout.obstacles.push_back({barrels[static_cast<std::size_t>(Random::Range(0, static_cast<int>(barrels.size())))], w, 0});
      a.puzzle.walls.push_back({w, w});
    }
    a.taken.insert(a.taken.end(), footprint.begin(), footprint.end());
    a.knots.insert(a.knots.end(), footprint.begin(), footprint.end());
    a.knots.insert(a.knots.end(), g.parked.begin(), g.parked.end());
    a.keepClear.insert(a.keepClear.end(), g.lanes.begin(), g.lanes.end());
    a.keepClear.insert(a.keepClear.end(), g.parked.begin(), g.parked.end());
    return true;
  }
  return false;
}
}  // namespace

Generated Generate(const GenerateOptions& o, const Kinds& kinds) {
  Generated out;
  if (o.size.x < Level::kMinBoardSide || o.size.y < Level::kMinBoardSide || o.size.x > Level::kMaxBoardSide ||
      o.size.y > Level::kMaxBoardSide) {
    out.error = SizeLimitsText(o.size);
    return out;
  }
  if (o.cars < 1) {
    out.error = "cars must be at least 1";
    return out;
  }
  if (o.bumps < 0 || o.cars < 4 * o.bumps) {
    out.error = Str("--bumps ", o.bumps, " needs at least ", 4 * std::max(0, o.bumps), " cars (four for each bump)");
    return out;
  }
  Random::InitState(o.seed);
  const int firstKind = Random::Range(0, kPedestrianKind);
  double bestScore = std::numeric_limits<double>::max();
  PositionSearch search;
  int undecided = 0;  // attempts the exact search could not decide within the limit
  for (int attempt = 0; attempt < std::max(1, o.attempts); ++attempt) {
    Attempt a;
    a.layout.size = o.size;
    a.puzzle.size = o.size;
    if (o.pedestrian) PlacePedestrian(a);
    bool knots = true;
    for (int k = 0; k < o.bumps && knots; ++k) knots = PlaceKnot(a, kinds);
    if (!knots) continue;
    PlaceObstacles(a, kinds, o.obstacles, firstKind);
    if (!PlaceCars(a, kinds, o.cars - 4 * o.bumps, o.depth == 0 || attempt % 2 == 0)) continue;
    const Puzzle puzzle = Puzzle::Of(a.layout, kinds);
    Analysis an = Solve(puzzle);
    // The exact search has the last word: the knots' bumps must all be needed, and no
    // cheaper line may open up among the cars around them.
    const SearchResult& found = search.Solve(puzzle, {o.maxStates});
    undecided += found.verdict == Verdict::Undecided;
    if (!found.Solvable() || found.bumps != o.bumps) continue;
    an.difficulty = Difficulty(an.cars, an.freeAtStart, an.depth, found.bumps);
    // Nearest the wanted depth, then fewest cars free at the start.
    const double score = (o.depth > 0 ? std::abs(an.depth - o.depth) * 100.0 : -an.depth * 100.0) + an.freeAtStart;
    if (score < bestScore) {
      bestScore = score;
      out.layout = a.layout;
      out.analysis = an;
      out.search = found;
    }
  }
  if (bestScore == std::numeric_limits<double>::max())
    out.error = Str("could not place ", o.cars, " cars on a ", o.size.x, "x", o.size.y, " board with ", o.obstacles,
                    " obstacles", o.bumps > 0 ? Str(" and ", o.bumps, " planned bumps") : "",
                    undecided > 0 ? Str(" (the exact search left ", undecided, " attempts undecided within ", o.maxStates,
                                        " states: raise --max-states or ask for fewer cars)")
                                  : "");
  return out;
}

std::string SizeLimitsText(Vector2Int size) {
  return Str("size ", size.x, "x", size.y, " is outside ", Level::kMinBoardSide, "x", Level::kMinBoardSide, " .. ",
             Level::kMaxBoardSide, "x", Level::kMaxBoardSide, " (the sizes a level may have)");
}

}  // namespace solver
