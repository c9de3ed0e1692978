#include "engine/core/object.h"

#include <vector>

namespace engine {
namespace {
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
  std::vector<std::uint32_t> freeList;
};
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

Object* Object::Resolve(ObjectId id) {
  if (id.index == 0) return nullptr;
  Registry& r = Reg();
  if (id.index >= r.slots.size()) return nullptr;
  const Slot& s = r.slots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

}  // namespace engine
