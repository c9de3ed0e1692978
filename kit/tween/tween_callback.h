#pragma once
// A multicast callback without arguments. Its callbacks sit in a block-pool block made on
// the first Add, so a case without completion callbacks carries one pointer, and adding
// the usual single callback costs no heap allocation once the pool is warm.
#include <new>
#include <utility>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/inplace_function.h"

class TweenMulticast {
 public:
  using Callback = engine::InplaceFunction<void()>;

  TweenMulticast() = default;
  TweenMulticast(const TweenMulticast& other) {
    if (other.calls_) calls_ = New(*other.calls_);
  }
  TweenMulticast(TweenMulticast&& other) noexcept : calls_(std::exchange(other.calls_, nullptr)) {}
  TweenMulticast& operator=(TweenMulticast other) noexcept {
    std::swap(calls_, other.calls_);
    return *this;
  }
  ~TweenMulticast() { Delete(calls_); }

  void Add(Callback callback) {
    if (!callback) return;
    if (!calls_) calls_ = New(Calls{});
    if (!calls_->first) calls_->first = std::move(callback);
    else calls_->rest.push_back(std::move(callback));
  }
  bool empty() const { return !calls_ || !calls_->first; }

  // Runs every callback in the order added. They are moved out first, so a callback may
  // add callbacks (kept for a later Invoke) or drop the owner of this list.
  void Invoke() {
    if (empty()) return;
    Callback first = std::move(calls_->first);
    calls_->first = nullptr;
    std::vector<Callback> rest = std::move(calls_->rest);
    calls_->rest.clear();
    first();
    for (auto& cb : rest) cb();
  }

 private:
  struct Calls {
    Callback first;
    std::vector<Callback> rest;
  };
  static Calls* New(Calls calls) {
    return ::new (engine::BlockPool::Allocate(sizeof(Calls))) Calls(std::move(calls));
  }
  static void Delete(Calls* calls) noexcept {
    if (!calls) return;
    calls->~Calls();
    engine::BlockPool::Free(calls, sizeof(Calls));
  }

  Calls* calls_ = nullptr;
};
