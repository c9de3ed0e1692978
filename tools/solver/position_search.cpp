/*
 * Decides whether a position can be emptied and, if so, by which swipes. Prepare turns the puzzle
 * into wall masks and a packed key with one 5-bit coordinate per car. Solve first lets Waves
 * remove free cars, and hands over to Search when some stay stuck. Occupy expands a key into the
 * row and column masks that Slide reads, so the masks must match the key in use before Slide, Mark
 * or Waves is called. When Search reaches an empty board, Reconstruct replays the stored moves
 * from the starting key.
 */
#include "tools/solver/position_search.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace solver {
namespace {
constexpr std::uint32_t kNone = 0xffffffffu;

// Bits lo..hi set.
std::uint32_t Span(int lo, int hi) {
  // Shifts in 64 bits so that a full-width span stays defined. Span(2, 4) gives (8 - 1) << 2 = 28,
  // binary 11100.
  return static_cast<std::uint32_t>(((std::uint64_t{1} << (hi - lo + 1)) - 1) << lo);
}
}  // namespace

bool PositionSearch::Prepare(const Puzzle& p) {
  size_ = p.size;
  // Coordinates must stay below 31, which is kGone, and a line of cells must fit a 32-bit mask.
  if (size_.x < 1 || size_.y < 1 || size_.x > kMaxSearchSide || size_.y > kMaxSearchSide) return false;
  wallRows_.fill(0);
  wallCols_.fill(0);
  // Walls are clipped to the board, so one reaching over the edge blocks just its cells on the
  // board.
  for (const BoardCells& w : p.walls)
    for (int y = std::max(0, w.min.y); y <= std::min(size_.y - 1, w.max.y); ++y)
      for (int x = std::max(0, w.min.x); x <= std::min(size_.x - 1, w.max.x); ++x) {
        wallRows_[static_cast<std::size_t>(y)] |= 1u << x;
        wallCols_[static_cast<std::size_t>(x)] |= 1u << y;
      }
  cars_ = static_cast<int>(p.cars.size());
  // At least one word, so a puzzle without cars still has a key. 13 cars need (13 + 11) / 12 = 2
  // words.
  words_ = std::max(1, (cars_ + kPerWord - 1) / kPerWord);
  carInfo_.clear();
  // Room for three keys in a row: the starting position, the one being expanded and its child.
  scratch_.assign(static_cast<std::size_t>(words_) * 3, 0);
  Word* key = scratch_.data();
  for (int i = 0; i < cars_; ++i) {
    const Piece& piece = p.cars[static_cast<std::size_t>(i)];
    const BoardCells& c = piece.cells;
    if (c.min.x < 0 || c.min.y < 0 || c.max.x >= size_.x || c.max.y >= size_.y || c.max.x < c.min.x ||
        c.max.y < c.min.y)
      return false;
    Car car;
    car.alongX = piece.alongX;
    car.lo = piece.alongX ? c.min.y : c.min.x;
    car.hi = piece.alongX ? c.max.y : c.max.x;
    car.length = piece.alongX ? c.max.x - c.min.x + 1 : c.max.y - c.min.y + 1;
    car.ways = Ways(piece);
    carInfo_.push_back(car);
    SetCoord(key, i, static_cast<std::uint32_t>(piece.alongX ? c.min.x : c.min.y));
  }
  // Spare slots get a fixed value, since Hash and Find work on whole words and must see equal
  // positions as equal.
  for (int i = cars_; i < words_ * kPerWord; ++i) SetCoord(key, i, kGone);
  return true;
}

// Sets or clears one car in both mask sets. Clearing wipes the bits whoever set them, so cars and
// walls must not share cells.
void PositionSearch::Mark(int i, std::uint32_t coord, bool on) {
  const Car& car = carInfo_[static_cast<std::size_t>(i)];
  const int c = static_cast<int>(coord);
  // A car along X in row 2 at column 4 with length 3 has along = bits 4..6 and across = bit 2:
  // rows_[2] gets 4..6, and cols_[4] to cols_[6] each get bit 2.
  const std::uint32_t along = Span(c, c + car.length - 1), across = Span(car.lo, car.hi);
  // Along X the car covers bits c.. of its rows and bits lo..hi of its columns; along the
  // rows the other way round.
  auto& lines = car.alongX ? rows_ : cols_;
  auto& crossLines = car.alongX ? cols_ : rows_;
  for (int k = car.lo; k <= car.hi; ++k) {
    auto& l = lines[static_cast<std::size_t>(k)];
    l = on ? l | along : l & ~along;
  }
  for (int k = c; k < c + car.length; ++k) {
    auto& l = crossLines[static_cast<std::size_t>(k)];
    l = on ? l | across : l & ~across;
  }
}

void PositionSearch::Occupy(const Word* key) {
  rows_ = wallRows_;
  cols_ = wallCols_;
  for (int i = 0; i < cars_; ++i)
    if (const std::uint32_t c = Coord(key, i); c != kGone) Mark(i, c, true);
}

// Merges the lines the car covers into one mask, so the nearest blocker in any of them decides.
// The car's own bits are in there too and are shifted or masked away below.
std::uint32_t PositionSearch::Slide(int i, std::uint32_t coord, int w) const {
  const Car& car = carInfo_[static_cast<std::size_t>(i)];
  const auto& lines = car.alongX ? rows_ : cols_;
  std::uint64_t taken = 0;
  for (int k = car.lo; k <= car.hi; ++k) taken |= lines[static_cast<std::size_t>(k)];
  const Vector2Int step = car.ways[static_cast<std::size_t>(w)];
  if (step.x > 0 || step.y > 0) {
    // Length 2 at 3 with a blocker at 8: shifting by 5 leaves bit 3 lowest, so the car stops at 3
    // + 3 = 6 and covers 6 and 7.
    const std::uint64_t ahead = taken >> (coord + static_cast<std::uint32_t>(car.length));
    if (ahead == 0) return kGone;
    return coord + static_cast<std::uint32_t>(std::countr_zero(ahead));
  }
  const std::uint64_t behind = taken & ((std::uint64_t{1} << coord) - 1);
  if (behind == 0) return kGone;
  // One past the highest taken cell. From 6 with a blocker at 1, behind is 2, which has 62 leading
  // zeros, so the car stops at 2.
  return static_cast<std::uint32_t>(64 - std::countl_zero(behind));
}

bool PositionSearch::Waves(Word* key, std::vector<Move>* out) {
  int left = 0;
  for (bool removed = true; removed;) {
    removed = false;
    // Counted afresh in each pass; the last pass removes nothing, so its count is the number of
    // cars still stuck.
    left = 0;
    for (int i = 0; i < cars_; ++i) {
      const std::uint32_t c = Coord(key, i);
      if (c == kGone) continue;
      int way = -1;
      for (int w = 0; w < 2 && way < 0; ++w)
        if (Slide(i, c, w) == kGone) way = w;
      if (way < 0) {
        ++left;
        continue;
      }
      // Updating the masks at once lets cars later in the same pass use the freed cells.
      Mark(i, c, false);
      SetCoord(key, i, kGone);
      if (out) out->push_back({i, carInfo_[static_cast<std::size_t>(i)].ways[static_cast<std::size_t>(way)], true, 0});
      removed = true;
    }
  }
  return left == 0;
}

std::size_t PositionSearch::Hash(const Word* key) const {
  std::uint64_t h = 0x9e3779b97f4a7c15ull;
  for (int k = 0; k < words_; ++k) {
    h ^= key[k];
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 31;
  }
  return static_cast<std::size_t>(h ^ (h >> 29));
}

// Doubles the table and places the nodes again from their stored hashes. The size stays a power of
// two, which the mask needs, and nodes are distinct, so no keys are compared.
void PositionSearch::Grow() {
  table_.assign(table_.size() * 2, 0);
  const std::size_t mask = table_.size() - 1;
  for (std::uint32_t n = 0; n < hashes_.size(); ++n) {
    std::size_t s = hashes_[n] & mask;
    while (table_[s] != 0) s = (s + 1) & mask;
    table_[s] = n + 1;
  }
}

// Linear probing from the hash's low bits. Keeping the table at most half full guarantees a free
// slot that ends the loop.
std::uint32_t PositionSearch::Find(const Word* key, bool& added) {
  const std::size_t h = Hash(key);
  const std::size_t mask = table_.size() - 1;
  const std::size_t bytes = static_cast<std::size_t>(words_) * sizeof(Word);
  for (std::size_t s = h & mask;; s = (s + 1) & mask) {
    const std::uint32_t slot = table_[s];
    if (slot == 0) {
      const auto n = static_cast<std::uint32_t>(hashes_.size());
      // The key must not point into keys_, because growing the vector could move it; callers pass
      // scratch keys.
      keys_.insert(keys_.end(), key, key + words_);
      hashes_.push_back(static_cast<std::uint32_t>(h));
      parent_.push_back(kNone);
      via_.push_back(0);
      // kNone is the largest value, so the first cost found for a new node counts as an
      // improvement.
      bumps_.push_back(kNone);
      table_[s] = n + 1;
      added = true;
      if (hashes_.size() * 2 > table_.size()) Grow();
      return n;
    }
    const std::uint32_t n = slot - 1;
    if (hashes_[n] == static_cast<std::uint32_t>(h) &&
        std::memcmp(&keys_[static_cast<std::size_t>(n) * static_cast<std::size_t>(words_)], key, bytes) == 0) {
      added = false;
      return n;
    }
  }
}

void PositionSearch::Reconstruct(std::uint32_t goal, bool greedy) {
  std::vector<std::uint32_t> path;
  // The root is the one node whose parent stays kNone: it costs 0 and nothing can improve on that.
  for (std::uint32_t n = goal; parent_[n] != kNone; n = parent_[n]) path.push_back(via_[n]);
  std::reverse(path.begin(), path.end());
  Word* cur = scratch_.data();  // still the starting position
  Occupy(cur);
  // Repeats the removals Search made before and after each bump; without them the stored moves
  // would meet different blockers.
  if (greedy) Waves(cur, &result_.moves);
  for (std::uint32_t v : path) {
    // Undoes car * 2 + way: 7 is car 3, way 1.
    const int car = static_cast<int>(v / 2), w = static_cast<int>(v % 2);
    const std::uint32_t from = Coord(cur, car), to = Slide(car, from, w);
    const bool leaves = to == kGone;
    result_.moves.push_back({car, carInfo_[static_cast<std::size_t>(car)].ways[static_cast<std::size_t>(w)], leaves,
                             leaves ? 0 : static_cast<int>(to > from ? to - from : from - to)});
    Mark(car, from, false);
    if (!leaves) Mark(car, to, true);
    SetCoord(cur, car, to);
    if (greedy) Waves(cur, &result_.moves);
  }
}

const SearchResult& PositionSearch::Solve(const Puzzle& position, const SearchLimits& limits) {
  result_ = SearchResult{};
  if (!Prepare(position)) return result_;
  const std::size_t w = static_cast<std::size_t>(words_);
  Word* start = scratch_.data();
  Word* cur = start + w;

  // The fast path: the wave rule.
  std::copy(start, start + w, cur);
  Occupy(cur);
  result_.states = 1;
  if (Waves(cur, &result_.moves)) {
    result_.verdict = Verdict::Solvable;
    result_.byWaves = true;
    result_.swipes = static_cast<int>(result_.moves.size());
    return result_;
  }
  // Drops the removals of the stuck attempt, which are not a win.
  result_.moves.clear();
  Search(limits.maxStates, limits.freeCarsFirst);
  if (result_.verdict == Verdict::Undecided && !limits.freeCarsFirst) {
    // Too many positions to prove the fewest swipes: a real win is still worth having.
    const std::size_t exactStates = result_.states;
    Search(limits.maxStates, true);
    result_.states += exactStates;
  }
  return result_;
}

void PositionSearch::Search(std::size_t maxStates, bool greedy) {
  const std::size_t w = static_cast<std::size_t>(words_);
  Word* start = scratch_.data();
  Word* cur = start + w;
  Word* child = start + 2 * w;
  keys_.clear();
  hashes_.clear();
  parent_.clear();
  via_.clear();
  bumps_.clear();
  table_.assign(1024, 0);
  now_.clear();
  next_.clear();
  bool added = false;
  std::copy(start, start + w, cur);
  if (greedy) {
    Occupy(cur);
    Waves(cur, nullptr);
  }
  // Needs no test for an empty board: Solve calls Search after Waves has failed on this same
  // position.
  const std::uint32_t root = Find(cur, added);
  bumps_[root] = 0;
  now_.push_back(root);
  std::uint32_t level = 0;
  std::uint32_t goal = kNone;
  while (goal == kNone) {
    if (now_.empty()) {
      if (next_.empty()) break;
      std::swap(now_, next_);
      ++level;
      continue;
    }
    const std::uint32_t n = now_.back();
    now_.pop_back();
    // A node can be queued for level 3 and then be reached with 2 bumps; its level 3 entry is
    // skipped here.
    if (bumps_[n] != level) continue;  // reached again with fewer bumps and expanded then
    std::copy_n(&keys_[n * w], w, cur);
    Occupy(cur);
    int left = 0;
    for (int i = 0; i < cars_; ++i) left += Coord(cur, i) != kGone;
    for (int i = 0; i < cars_ && goal == kNone; ++i) {
      const std::uint32_t from = Coord(cur, i);
      if (from == kGone) continue;
      for (int way = 0; way < 2; ++way) {
        const std::uint32_t to = Slide(i, from, way);
        if (to == from) continue;  // already against its blocker
        if (greedy && to == kGone) continue;  // none: every free car is already off
        std::copy(cur, cur + w, child);
        SetCoord(child, i, to);
        bool empty = false;
        if (greedy) {
          // The child's own free cars go off at once; the occupancy is the parent's again after.
          Mark(i, from, false);
          Mark(i, to, true);
          empty = Waves(child, nullptr);
          // Waves cleared more cars from the masks, so they are rebuilt before the parent's next
          // move is tried.
          Occupy(cur);
        }
        const std::uint32_t cost = level + (to == kGone ? 0 : 1);
        const std::uint32_t c = Find(child, added);
        // Strictly cheaper routes alone replace a parent, which also keeps equal-cost moves from
        // looping.
        if (bumps_[c] <= cost) continue;
        bumps_[c] = cost;
        parent_[c] = n;
        via_[c] = static_cast<std::uint32_t>(i * 2 + way);
        // Stopping at the first goal is enough, because positions are expanded in order of bumps
        // and cheaper goals would have turned up earlier.
        if ((to == kGone && left == 1) || empty) {
          goal = c;
          break;
        }
        (to == kGone ? now_ : next_).push_back(c);
      }
    }
    // Checked after a node is fully expanded, so the count can pass the limit by that node's
    // children.
    if (goal == kNone && hashes_.size() >= maxStates) {
      result_.states = hashes_.size();
      result_.verdict = Verdict::Undecided;
      return;
    }
  }
  result_.states = hashes_.size();
  if (goal == kNone) {
    // Taking free cars off at once skips lines of play, so running out proves nothing.
    result_.verdict = greedy ? Verdict::Undecided : Verdict::Lost;
    return;
  }
  result_.verdict = Verdict::Solvable;
  result_.shortest = !greedy;
  result_.bumps = static_cast<int>(bumps_[goal]);
  Reconstruct(goal, greedy);
  result_.swipes = static_cast<int>(result_.moves.size());
}

SearchResult SolvePosition(const Puzzle& position, const SearchLimits& limits) {
  PositionSearch search;
  // Returns a copy, as the referenced result dies with the local search.
  return search.Solve(position, limits);
}

}  // namespace solver
