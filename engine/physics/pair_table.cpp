#include "engine/physics/pair_table.h"

#include <algorithm>

#include "engine/physics/collider.h"

namespace engine {
namespace {
constexpr std::size_t kInitialSlots = 64;

bool Same(const PairState& s, ObjectId a, ObjectId b) { return s.a == a && s.b == b; }
}  // namespace

// A table tested alone holds no colliders.
void PairTable::Count(const PairState& s, int by) {
  if (s.ca) s.ca->pairCount_ = static_cast<std::uint32_t>(static_cast<int>(s.ca->pairCount_) + by);
  if (s.cb) s.cb->pairCount_ = static_cast<std::uint32_t>(static_cast<int>(s.cb->pairCount_) + by);
}

std::size_t PairTable::Home(ObjectId a, ObjectId b) const {
  // Instance ids are small and dense: mix them so neighbouring pairs spread out.
  std::uint64_t h = (std::uint64_t{a.index} << 32 | b.index) ^ (std::uint64_t{a.generation} << 48) ^ b.generation;
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return static_cast<std::size_t>(h) & (slots_.size() - 1);
}

std::size_t PairTable::SlotOf(ObjectId a, ObjectId b) const {
  if (pairs_.empty()) return slots_.size();
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = Home(a, b);; i = (i + 1) & mask) {
    const std::uint32_t s = slots_[i];
    if (s == kEmpty) return slots_.size();
    if (Same(pairs_[s - 1], a, b)) return i;
  }
}

PairState* PairTable::Find(ObjectId a, ObjectId b) {
  const std::size_t i = SlotOf(a, b);
  return i < slots_.size() ? &pairs_[slots_[i] - 1] : nullptr;
}

PairState& PairTable::Insert(ObjectId a, ObjectId b, Collider* ca, Collider* cb) {
  if ((pairs_.size() + 1) * 2 > slots_.size()) Grow();
  pairs_.push_back(PairState{a, b, ca, cb});
  Place(static_cast<std::uint32_t>(pairs_.size() - 1));
  Count(pairs_.back(), +1);
  return pairs_.back();
}

void PairTable::Place(std::uint32_t item) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = Home(pairs_[item].a, pairs_[item].b);
  while (slots_[i] != kEmpty) i = (i + 1) & mask;
  slots_[i] = item + 1;
}

void PairTable::Erase(ObjectId a, ObjectId b) {
  std::size_t hole = SlotOf(a, b);
  if (hole >= slots_.size()) return;
  const std::uint32_t item = slots_[hole] - 1;
  Count(pairs_[item], -1);
  const std::size_t mask = slots_.size() - 1;
  // Backward shift: a later pair of the same run whose home is not between the hole and
  // itself moves into the hole, so every pair stays reachable from its home.
  for (std::size_t j = (hole + 1) & mask; slots_[j] != kEmpty; j = (j + 1) & mask) {
    const PairState& moved = pairs_[slots_[j] - 1];
    const std::size_t home = Home(moved.a, moved.b);
    const bool staysPut = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
    if (staysPut) continue;
    slots_[hole] = slots_[j];
    hole = j;
  }
  slots_[hole] = kEmpty;
  // The last pair of the list takes the dropped one's place; its slot follows it.
  const std::uint32_t last = static_cast<std::uint32_t>(pairs_.size() - 1);
  if (item != last) {
    slots_[SlotOf(pairs_[last].a, pairs_[last].b)] = item + 1;
    pairs_[item] = pairs_[last];
  }
  pairs_.pop_back();
}

void PairTable::Clear() {
  for (const PairState& s : pairs_) Count(s, -1);
  pairs_.clear();
  std::fill(slots_.begin(), slots_.end(), kEmpty);
}

void PairTable::Reserve(std::size_t pairs) {
  std::size_t slots = std::max(kInitialSlots, slots_.size());
  while (slots < pairs * 2) slots *= 2;
  if (slots != slots_.size()) Rehash(slots);
  pairs_.reserve(slots / 2);
}

void PairTable::Grow() { Rehash(std::max(kInitialSlots, slots_.size() * 2)); }

void PairTable::Rehash(std::size_t slots) {
  slots_.assign(slots, kEmpty);
  pairs_.reserve(slots / 2);
  dropped_.reserve(slots / 2);  // as many as the table holds
  for (std::uint32_t i = 0; i < pairs_.size(); ++i) Place(i);
}

}  // namespace engine
