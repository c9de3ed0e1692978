#pragma once
// An oriented box: `center` and `size` in the object's local space, scaled with it.
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};

 protected:
  void LocalBox(Vector3& c, Vector3& s) const override {
    c = center;
    s = size;
  }
};

}  // namespace engine
