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

PairState* PairTable::Find(ObjectId a, ObjectId b) {
  if (count_ == 0) return nullptr;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = Home(a, b);; i = (i + 1) & mask) {
    PairState& s = slots_[i];
    if (!s.a) return nullptr;
    if (Same(s, a, b)) return &s;
  }
}

PairState& PairTable::Insert(ObjectId a, ObjectId b, Collider* ca, Collider* cb) {
  if ((count_ + 1) * 2 > slots_.size()) Grow();
  PairState& placed = Place(PairState{a, b, ca, cb});
  Count(placed, +1);
  return placed;
}

PairState& PairTable::Place(const PairState& pair) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = Home(pair.a, pair.b);
  while (slots_[i].a) i = (i + 1) & mask;
  ++count_;
  slots_[i] = pair;
  return slots_[i];
}

void PairTable::Erase(ObjectId a, ObjectId b) {
  PairState* found = Find(a, b);
  if (!found) return;
  Count(*found, -1);
  const std::size_t mask = slots_.size() - 1;
  std::size_t hole = static_cast<std::size_t>(found - slots_.data());
  // Backward shift: a later pair of the same run whose home is not between the hole and
  // itself moves into the hole, so every pair stays reachable from its home.
  for (std::size_t j = (hole + 1) & mask; slots_[j].a; j = (j + 1) & mask) {
    const std::size_t home = Home(slots_[j].a, slots_[j].b);
    const bool staysPut = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
    if (staysPut) continue;
    slots_[hole] = slots_[j];
    hole = j;
  }
  slots_[hole] = PairState{};
  --count_;
}

void PairTable::Clear() {
  for (PairState& s : slots_)
    if (s.a) {
      Count(s, -1);
      s = PairState{};
    }
  count_ = 0;
}

void PairTable::Reserve(std::size_t pairs) {
  std::size_t slots = std::max(kInitialSlots, slots_.size());
  while (slots < pairs * 2) slots *= 2;
  if (slots != slots_.size()) Rehash(slots);
}

void PairTable::Grow() { Rehash(std::max(kInitialSlots, slots_.size() * 2)); }

void PairTable::Rehash(std::size_t slots) {
  std::vector<PairState> old;
  old.swap(slots_);
  slots_.assign(slots, PairState{});
  dropped_.reserve(slots / 2);  // as many as the table holds
  count_ = 0;
  for (const PairState& s : old)
    if (s.a) Place(s);
}

}  // namespace engine
