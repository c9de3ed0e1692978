#pragma once
// A multicast callback without arguments. The first callback is held inline, so the
// usual single completion callback costs no allocation of its own.
#include <utility>
#include <vector>

#include "engine/core/inplace_function.h"

class TweenMulticast {
 public:
  using Callback = engine::InplaceFunction<void()>;

  void Add(Callback callback) {
    if (!callback) return;
    if (!first_) first_ = std::move(callback);
    else rest_.push_back(std::move(callback));
  }
  bool empty() const { return !first_; }

  // Runs every callback in the order added. They are moved out first, so a callback may
  // add callbacks (kept for a later Invoke) or drop the owner of this list.
  void Invoke() {
    if (!first_) return;
    Callback first = std::move(first_);
    first_ = nullptr;
    std::vector<Callback> rest = std::move(rest_);
    rest_.clear();
    first();
    for (auto& cb : rest) cb();
  }

 private:
  Callback first_;
  std::vector<Callback> rest_;
};
