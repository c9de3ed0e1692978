#pragma once
// The exact solver: it searches positions, not only removals. A swipe sends one car along
// its axis until it leaves the board or stops against the first car or wall in its way,
// and a bumped car stays in the last cell it fully reached; so a car can be parked part of
// the way on purpose to free another (a planned bump).
//
// The wave rule is the fast path: taking a car away only frees cells, so when removing
// every car with a clear way, again and again, empties the board, that is a win in one
// swipe per car, the fewest there can be. When it sticks, a breadth-first search over
// packed positions (a hashed visited set) finds the win with the fewest swipes or proves
// there is none. It is a 0-1 search: a swipe that takes a car off costs nothing extra (each
// car leaves once whatever the order), a swipe that leaves the car on the board is one
// planned bump, and the position a wave empties is a goal. A limit on the positions
// visited ends it as undecided rather than letting it run on.
//
// Gates count as open and the pedestrian as passing, as the wave rule counts them: both
// get out of the way if the player waits.
//
// Use: put the cars where they stand now into a Puzzle (the cells each covers and its
// axis; cars that have left are simply absent) and ask PositionSearch::Solve. The answer
// is the verdict, the shortest win (its first move is the hint) and the positions visited.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/solver/level_solver.h"

namespace solver {

enum class Verdict {
  Solvable,   // `moves` is a shortest win
  Lost,       // no sequence of swipes empties the board
  Undecided,  // the state limit was reached first
};

// One swipe: car `car` (an index into the puzzle's cars) sent by board step `step` (one of
// its Ways); `leaves` when it drives off the board, else it stops `cells` cells on.
struct Move {
  int car = -1;
  Vector2Int step{0, 0};
  bool leaves = false;
  int cells = 0;
  bool operator==(const Move&) const = default;
};

struct SearchLimits {
  // Positions the search may visit. The default never binds on a shipped level (the wave
  // rule or a short search decides them all); the visited set takes some 100 to 200 MB there.
  std::size_t maxStates = 2'000'000;
  // Take every car with a clear way off at once, before each planned bump. Much faster on
  // big boards full of free cars, and every win it finds is a real one, but not always the
  // shortest (a free car left standing can be the stopper a later bump needs), so when it
  // finds none the answer is Undecided, not Lost. Without it, an exact search that reaches
  // the limit tries this way too (with a limit of its own) before it answers Undecided.
  bool freeCarsFirst = false;
};

struct SearchResult {
  Verdict verdict = Verdict::Undecided;
  // `moves` has the fewest swipes there can be; false for a win found by taking free cars
  // first when the exact search could not finish within the limit.
  bool shortest = true;
  std::vector<Move> moves;  // the win, in order (empty unless solvable)
  int swipes = 0;           // moves.size()
  int bumps = 0;            // moves that leave their car on the board
  std::size_t states = 0;   // positions visited (1 when the wave rule decided), both searches counted
  bool byWaves = false;     // the wave rule alone emptied the board

  bool Solvable() const { return verdict == Verdict::Solvable; }
  // The move to play now: the first of the shortest win, or nothing.
  const Move* FirstMove() const { return moves.empty() ? nullptr : &moves.front(); }
};

// Boards up to this many cells a side (a place along an axis takes 5 bits, and 31 marks a
// car that has left); the level loader allows 30.
inline constexpr int kMaxSearchSide = 31;

// Keeps its tables between calls, so a caller asking again and again (the autoplay bot,
// a hint) allocates only when a bigger position comes along.
class PositionSearch {
 public:
  // The shortest win from `position`. A position the search cannot hold (a side above
  // kMaxSearchSide, a car reaching off the board) answers Undecided with 0 states.
  const SearchResult& Solve(const Puzzle& position, const SearchLimits& limits = {});
  const SearchResult& Result() const { return result_; }

 private:
  using Word = std::uint64_t;
  static constexpr int kBits = 5, kPerWord = 12;
  static constexpr std::uint32_t kGone = 31;

  struct Car {
    bool alongX;
    int lo, hi;    // the rows (along X) or columns (along the rows) it covers across its axis
    int length;    // cells along its axis
    std::array<Vector2Int, 2> ways;
  };

  bool Prepare(const Puzzle& position);
  std::uint32_t Coord(const Word* key, int car) const {
    return static_cast<std::uint32_t>(key[car / kPerWord] >> (car % kPerWord * kBits)) & 31u;
  }
  static void SetCoord(Word* key, int car, std::uint32_t v) {
    Word& w = key[car / kPerWord];
    const int shift = car % kPerWord * kBits;
    w = (w & ~(Word{31} << shift)) | (Word{v} << shift);
  }
  // Occupancy of the position `key` into rows_ and cols_.
  void Occupy(const Word* key);
  void Mark(int car, std::uint32_t coord, bool on);
  // Where car `car` at `coord` stops when sent by way `w`: kGone when it leaves.
  std::uint32_t Slide(int car, std::uint32_t coord, int w) const;
  // Removes wave after wave of free cars from the occupancy and `key`; appends the
  // removals to `out` when given. True when the board is then empty.
  bool Waves(Word* key, std::vector<Move>* out);
  // The visited set: the node holding `key`, adding it when new.
  std::uint32_t Find(const Word* key, bool& added);
  void Grow();
  std::size_t Hash(const Word* key) const;
  // The search after the wave rule stuck: the exact one, or taking free cars first.
  void Search(std::size_t maxStates, bool freeCarsFirst);
  void Reconstruct(std::uint32_t goal, bool freeCarsFirst);

  int cars_ = 0, words_ = 0;
  Vector2Int size_{0, 0};
  std::vector<Car> carInfo_;
  std::array<std::uint32_t, kMaxSearchSide> wallRows_{}, wallCols_{};
  std::array<std::uint32_t, kMaxSearchSide> rows_{}, cols_{};  // bit x of rows_[y]: cell (x, y) taken

  // Nodes of the search: key words, the parent, the move from it, the bumps so far.
  std::vector<Word> keys_;
  std::vector<std::uint32_t> parent_, bumps_;
  std::vector<std::uint32_t> via_;  // car * 2 + way
  std::vector<std::uint32_t> hashes_;
  std::vector<std::uint32_t> table_;  // node + 1, 0 for a free slot
  // 0-1 search by levels of bumps: nodes of the level being expanded, nodes one bump on.
  std::vector<std::uint32_t> now_, next_;
  std::vector<Word> scratch_;
  SearchResult result_;
};

// One-off convenience over PositionSearch.
SearchResult SolvePosition(const Puzzle& position, const SearchLimits& limits = {});

}  // namespace solver
