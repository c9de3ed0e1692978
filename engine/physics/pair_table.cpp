#include "engine/physics/pair_table.h"

#include <algorithm>

namespace engine {
namespace {
constexpr std::size_t kInitialSlots = 64;

bool Same(const PairState& s, ObjectId a, ObjectId b) { return s.a == a && s.b == b; }
}  // namespace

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
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = Home(a, b);
  while (slots_[i].a) i = (i + 1) & mask;
  ++count_;
  slots_[i] = PairState{a, b, ca, cb};
  return slots_[i];
}

void PairTable::Clear() {
  std::fill(slots_.begin(), slots_.end(), PairState{});
  count_ = 0;
}

void PairTable::Reserve(std::size_t pairs) {
  if (kept_.capacity() < pairs) kept_.reserve(pairs);
  std::size_t slots = std::max(kInitialSlots, slots_.size());
  while (slots < pairs * 2) slots *= 2;
  if (slots != slots_.size()) Rehash(slots);
}

void PairTable::Grow() { Rehash(std::max(kInitialSlots, slots_.size() * 2)); }

void PairTable::Rehash(std::size_t slots) {
  std::vector<PairState> old;
  old.swap(slots_);
  slots_.assign(slots, PairState{});
  count_ = 0;
  for (const PairState& s : old)
    if (s.a) Insert(s.a, s.b, s.ca, s.cb) = s;
}

}  // namespace engine
