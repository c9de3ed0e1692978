#pragma once
// The back end a kit facade forwards to. With an owner (the handler's own component), the
// handler counts as gone once that object has been destroyed, so a facade never calls a
// handler that no longer exists.
#include "engine/core/object.h"

template <class Interface>
class InstalledHandler {
 public:
  void Set(Interface* handler, engine::Object* owner = nullptr) {
    handler_ = handler;
    owner_ = owner;
    hasOwner_ = owner != nullptr;
  }
  Interface* Get() const {
    if (hasOwner_ && !owner_.Get()) return nullptr;
    return handler_;
  }

 private:
  Interface* handler_ = nullptr;
  engine::Ref<engine::Object> owner_;
  bool hasOwner_ = false;
};
