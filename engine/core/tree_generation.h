#pragma once
// A count of changes to the shape of the object tree: an object activated or deactivated,
// a parent or sibling order changed, a component added or removed, a behaviour enabled or
// disabled. What is read off the tree and kept (the UI's drawn elements and raycast
// targets, a canvas's root) stays true while the count stands still, so frames that change
// nothing of that shape skip the walk.
#include <cstdint>

namespace engine {

class TreeGeneration {
 public:
  static std::uint64_t Current() { return value_; }
  static void Bump() { ++value_; }

 private:
  static inline std::uint64_t value_ = 1;
};

}  // namespace engine
