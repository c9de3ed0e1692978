#pragma once
// Internal to engine/physics: what the last step found for each pair of colliders the
// broadphase offered, touching or not. An open-addressing table (linear probing, kept at
// most half full) so that looking a pair up costs a hash and a probe or two, and a
// steady step allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Collider;

struct PairState {
  ObjectId a, b;  // a has the smaller instance id
  Collider* ca = nullptr;  // the colliders; a pair leaves the table before either does
  Collider* cb = nullptr;
  std::uint32_t seenStep = 0;  // the last step that tested or kept this pair
  bool trigger = false;
  bool touching = false;
};

// Each collider counts the pairs it is in (inserted, erased, cleared here), so a step can
// tell, without walking the table, whether every pair of its changed colliders was seen.
class PairTable {
 public:
  PairState* Find(ObjectId a, ObjectId b);
  // The pair must not be in the table yet.
  PairState& Insert(ObjectId a, ObjectId b, Collider* ca, Collider* cb);
  std::size_t size() const { return count_; }
  void Clear();
  // Room for `pairs` pairs without growing (nor for EraseIf's scratch): a world sizes its
  // table as colliders join, so pairs found during play fit.
  void Reserve(std::size_t pairs);

  template <class Fn>
  void ForEach(Fn&& fn) const {
    for (const PairState& s : slots_)
      if (s.a) fn(s);
  }

  // Drops the pairs for which `drop(state)` answers true, visiting every pair once. The
  // others stay where they are: dropping costs a probe per dropped pair, not a rebuild.
  template <class Drop>
  void EraseIf(Drop&& drop) {
    dropped_.clear();
    for (const PairState& s : slots_)
      if (s.a && drop(s)) dropped_.push_back(s);
    for (const PairState& s : dropped_) Erase(s.a, s.b);
  }

 private:
  std::size_t Home(ObjectId a, ObjectId b) const;
  PairState& Place(const PairState& pair);  // into a free slot; counts nothing
  static void Count(const PairState& pair, int by);  // the pair joins (+1) or leaves (-1) its colliders' counts
  void Grow();
  void Rehash(std::size_t slots);
  void Erase(ObjectId a, ObjectId b);

  std::vector<PairState> slots_;  // empty slots have a default (empty) a
  std::vector<PairState> dropped_;  // scratch of EraseIf, kept for its storage
  std::size_t count_ = 0;
};

}  // namespace engine
