#include "engine/core/object.h"

#include <vector>

namespace engine {
namespace {
using Slot = detail::ObjectSlot;
struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
  std::vector<std::uint32_t> freeList;
};

// After the slots grew (or moved), Resolve reads the new storage.
void Publish(Registry& r) {
  detail::gObjectSlots = r.slots.data();
  detail::gObjectSlotCount = static_cast<std::uint32_t>(r.slots.size());
}

// Never destroyed: objects held by other statics (cached assets, templates) are deleted
// during exit in no useful order, and each of them still unregisters here.
Registry& Reg() {
  static Registry* r = new Registry();
  return *r;
}
}  // namespace

Object::Object() {
  Registry& r = Reg();
  std::uint32_t index;
  if (!r.freeList.empty()) {
    index = r.freeList.back();
    r.freeList.pop_back();
  } else {
    index = static_cast<std::uint32_t>(r.slots.size());
    r.slots.push_back(Slot{});
    Publish(r);
  }
  r.slots[index].object = this;
  id_ = {index, r.slots[index].generation};
}

Object::~Object() {
  Registry& r = Reg();
  Slot& s = r.slots[id_.index];
  s.object = nullptr;
  s.generation++;
  r.freeList.push_back(id_.index);
}

}  // namespace engine
