#pragma once
// A callable holder like std::function whose target lives in a buffer inside it: a lambda
// with up to `Capacity` bytes of captures costs no allocation. Larger targets go to a
// BlockPool block, so even they stop costing heap allocations once the pool is warm. The
// buffer is small on purpose: holders sit in tween cases, which a tick walks by thousands.
// Copyable when the target is; calling an empty one is a programming error (asserted).
#include <cassert>
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/block_pool.h"

namespace engine {

template <class Signature, std::size_t Capacity = 16>
class InplaceFunction;

template <class R, class... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
 public:
  InplaceFunction() noexcept = default;
  InplaceFunction(std::nullptr_t) noexcept {}

  template <class F, class D = std::decay_t<F>>
    requires(!std::is_same_v<D, InplaceFunction> && std::is_invocable_r_v<R, D&, Args...> &&
             std::is_copy_constructible_v<D>)
  InplaceFunction(F&& f) {
    // An empty std::function or null function pointer makes an empty holder.
    if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> ||
                  requires(const D& d) { d == nullptr; }) {
      if (f == nullptr) return;
    }
    if constexpr (Inline<D>()) {
      ::new (static_cast<void*>(buffer_)) D(std::forward<F>(f));
    } else {
      void* block = BlockPool::Allocate(sizeof(D));
      ::new (block) D(std::forward<F>(f));
      *reinterpret_cast<void**>(buffer_) = block;
    }
    ops_ = &OpsFor<D>::kOps;
  }

  InplaceFunction(const InplaceFunction& other) {
    if (other.ops_) other.ops_->copy(other.buffer_, buffer_);
    ops_ = other.ops_;
  }
  InplaceFunction(InplaceFunction&& other) noexcept {
    if (other.ops_) other.ops_->move(other.buffer_, buffer_);
    ops_ = std::exchange(other.ops_, nullptr);
  }
  InplaceFunction& operator=(const InplaceFunction& other) {
    if (this != &other) *this = InplaceFunction(other);
    return *this;
  }
  InplaceFunction& operator=(InplaceFunction&& other) noexcept {
    if (this == &other) return *this;
    reset();
    if (other.ops_) other.ops_->move(other.buffer_, buffer_);
    ops_ = std::exchange(other.ops_, nullptr);
    return *this;
  }
  InplaceFunction& operator=(std::nullptr_t) noexcept {
    reset();
    return *this;
  }
  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, InplaceFunction>)
  InplaceFunction& operator=(F&& f) {
    return *this = InplaceFunction(std::forward<F>(f));
  }
  ~InplaceFunction() { reset(); }

  explicit operator bool() const noexcept { return ops_ != nullptr; }
  friend bool operator==(const InplaceFunction& f, std::nullptr_t) noexcept { return !f.ops_; }

  R operator()(Args... args) const {
    assert(ops_ && "calling an empty InplaceFunction");
    return ops_->call(const_cast<unsigned char*>(buffer_), std::forward<Args>(args)...);
  }

 private:
  struct Ops {
    R (*call)(void* storage, Args... args);  // by value: scalars travel in registers
    void (*copy)(const void* from, void* to);
    void (*move)(void* from, void* to) noexcept;  // leaves `from` destroyed
    void (*destroy)(void* storage) noexcept;
  };

  template <class D>
  static constexpr bool Inline() {
    return sizeof(D) <= Capacity && alignof(D) <= alignof(void*) &&
           std::is_nothrow_move_constructible_v<D>;
  }

  template <class D>
  struct OpsFor {
    static D* Get(void* storage) {
      if constexpr (Inline<D>()) return std::launder(reinterpret_cast<D*>(storage));
      else return static_cast<D*>(*reinterpret_cast<void**>(storage));
    }
    static R Call(void* storage, Args... args) { return std::invoke(*Get(storage), std::forward<Args>(args)...); }
    static void Copy(const void* from, void* to) {
      const D& source = *Get(const_cast<void*>(from));
      if constexpr (Inline<D>()) {
        ::new (to) D(source);
      } else {
        void* block = BlockPool::Allocate(sizeof(D));
        ::new (block) D(source);
        *reinterpret_cast<void**>(to) = block;
      }
    }
    static void Move(void* from, void* to) noexcept {
      if constexpr (Inline<D>()) {
        D* source = Get(from);
        ::new (to) D(std::move(*source));
        source->~D();
      } else {
        *reinterpret_cast<void**>(to) = *reinterpret_cast<void**>(from);  // the block changes hands
      }
    }
    static void Destroy(void* storage) noexcept {
      D* target = Get(storage);
      target->~D();
      if constexpr (!Inline<D>()) BlockPool::Free(target, sizeof(D));
    }
    static constexpr Ops kOps{&Call, &Copy, &Move, &Destroy};
  };

  void reset() noexcept {
    if (ops_) std::exchange(ops_, nullptr)->destroy(buffer_);
  }

  alignas(void*) unsigned char buffer_[Capacity < sizeof(void*) ? sizeof(void*) : Capacity];
  const Ops* ops_ = nullptr;
};

}  // namespace engine
