#pragma once
// A list of live components with constant-time removal: each member keeps its slot, and
// removal moves the last member into the hole.
#include <cstddef>
#include <vector>

namespace engine {

// `slotOf(member)` answers a reference to the member's stored slot (-1 when not listed).
template <class T, class SlotOf>
void SetListed(std::vector<T*>& list, T* member, bool listed, SlotOf slotOf) {
  int& slot = slotOf(member);
  if (listed && slot < 0) {
    slot = static_cast<int>(list.size());
    list.push_back(member);
  } else if (!listed && slot >= 0) {
    T* last = list.back();
    list[static_cast<size_t>(slot)] = last;
    slotOf(last) = slot;
    list.pop_back();
    slot = -1;
  }
}

}  // namespace engine
