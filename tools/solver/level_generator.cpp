#include "tools/solver/level_generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/random.h"

using engine::Random;
using engine::Str;

namespace solver {
namespace {
constexpr int kHeadings[4] = {0, 90, 180, 270};

bool Apart(const BoardCells& a, const BoardCells& b) {
  return a.max.x < b.min.x || b.max.x < a.min.x || a.max.y < b.min.y || b.max.y < a.min.y;
}

bool Empty(const BoardCells& r) { return r.max.x < r.min.x || r.max.y < r.min.y; }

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
      if (!Fits(a, cells)) continue;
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
}  // namespace

Generated Generate(const GenerateOptions& o, const Kinds& kinds) {
  Generated out;
  if (o.size.x < 2 || o.size.y < 2 || o.size.x > 30 || o.size.y > 30) {
    out.error = Str("size ", o.size.x, "x", o.size.y, " is outside 2x2..30x30");
    return out;
  }
  if (o.cars < 1) {
    out.error = "cars must be at least 1";
    return out;
  }
  Random::InitState(o.seed);
  const int firstKind = Random::Range(0, kPedestrianKind);
  double bestScore = std::numeric_limits<double>::max();
  for (int attempt = 0; attempt < std::max(1, o.attempts); ++attempt) {
    Attempt a;
    a.layout.size = o.size;
    a.puzzle.size = o.size;
    if (o.pedestrian) PlacePedestrian(a);
    PlaceObstacles(a, kinds, o.obstacles, firstKind);
    if (!PlaceCars(a, kinds, o.cars, o.depth == 0 || attempt % 2 == 0)) continue;
    Analysis an = Solve(Puzzle::Of(a.layout, kinds));
    if (!an.solvable) continue;  // cannot happen by construction; the solver has the last word
    // Nearest the wanted depth, then fewest cars free at the start.
    const double score = (o.depth > 0 ? std::abs(an.depth - o.depth) * 100.0 : -an.depth * 100.0) + an.freeAtStart;
    if (score < bestScore) {
      bestScore = score;
      out.layout = a.layout;
      out.analysis = an;
    }
  }
  if (bestScore == std::numeric_limits<double>::max())
    out.error = Str("could not place ", o.cars, " cars on a ", o.size.x, "x", o.size.y, " board with ", o.obstacles,
                    " obstacles");
  return out;
}

}  // namespace solver
