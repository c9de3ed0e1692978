#pragma once
// Internal to engine/physics: what the last step found for each pair of colliders the
// broadphase offered, touching or not. The pairs sit packed in one list, found through an
// open-addressing index (linear probing, kept at most half full): looking a pair up costs a
// hash and a probe or two, walking them costs the pairs there are (not the room reserved
// for a dense scene), and a steady step allocates nothing.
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
  // Answers point into the packed list: good until the next Insert or drop.
  PairState* Find(ObjectId a, ObjectId b);
  // The pair must not be in the table yet.
  PairState& Insert(ObjectId a, ObjectId b, Collider* ca, Collider* cb);
  std::size_t size() const { return pairs_.size(); }
  void Clear();
  // Room for `pairs` pairs without growing (nor for EraseIf's scratch): a world sizes its
  // table as colliders join, so pairs found during play fit.
  void Reserve(std::size_t pairs);

  // In no particular order (it changes as pairs are dropped).
  template <class Fn>
  void ForEach(Fn&& fn) const {
    for (const PairState& s : pairs_) fn(s);
  }

  // Drops the pairs for which `drop(state)` answers true, visiting every pair once.
  // Dropping costs a probe per dropped pair, not a rebuild.
  template <class Drop>
  void EraseIf(Drop&& drop) {
    dropped_.clear();
    for (const PairState& s : pairs_)
      if (drop(s)) dropped_.push_back(s);
    for (const PairState& s : dropped_) Erase(s.a, s.b);
  }

 private:
  static constexpr std::uint32_t kEmpty = 0;  // a slot holds a pair's place in pairs_ plus one
  std::size_t Home(ObjectId a, ObjectId b) const;
  std::size_t SlotOf(ObjectId a, ObjectId b) const;  // the slot naming the pair, or slots_.size()
  void Place(std::uint32_t item);  // the pair at pairs_[item] into a free slot
  static void Count(const PairState& pair, int by);  // the pair joins (+1) or leaves (-1) its colliders' counts
  void Grow();
  void Rehash(std::size_t slots);
  void Erase(ObjectId a, ObjectId b);

  std::vector<PairState> pairs_;
  std::vector<std::uint32_t> slots_;
  std::vector<PairState> dropped_;  // scratch of EraseIf, kept for its storage
};

}  // namespace engine
