#pragma once
// Handles that keep a tween case alive (TweenRef) or watch it without keeping it
// (TweenWeakRef). The count lives in the case itself, so a case is one pool block with
// nothing in front of it and a list's slot is one pointer: a tick walks fewer bytes per
// tween. Tween cases belong to the thread that ticks their lists; the counts are plain.
#include <cstddef>
#include <cstdint>
#include <utility>

class TweenCase;

class TweenRef {
 public:
  TweenRef() = default;
  TweenRef(std::nullptr_t) {}
  // Holds `tween` unless it is null or already being destroyed.
  explicit TweenRef(TweenCase* tween);
  TweenRef(const TweenRef& other) : TweenRef(other.tween_) {}
  TweenRef(TweenRef&& other) noexcept : tween_(std::exchange(other.tween_, nullptr)) {}
  TweenRef& operator=(TweenRef other) noexcept {
    std::swap(tween_, other.tween_);
    return *this;
  }
  ~TweenRef() {
    if (tween_) Release(tween_);
  }

  TweenCase* get() const { return tween_; }
  TweenCase* operator->() const { return tween_; }
  TweenCase& operator*() const { return *tween_; }
  explicit operator bool() const { return tween_ != nullptr; }
  void reset() { TweenRef().swap(*this); }
  void swap(TweenRef& other) noexcept { std::swap(tween_, other.tween_); }
  friend bool operator==(const TweenRef& a, const TweenRef& b) { return a.tween_ == b.tween_; }
  friend bool operator==(const TweenRef& a, std::nullptr_t) { return a.tween_ == nullptr; }

 private:
  // The last release destroys the case and gives its block back to the pool.
  static void Release(TweenCase* tween) noexcept;

  TweenCase* tween_ = nullptr;
};

class TweenWeakRef {
 public:
  TweenWeakRef() = default;
  explicit TweenWeakRef(TweenCase* tween);
  TweenWeakRef(const TweenWeakRef& other);
  TweenWeakRef(TweenWeakRef&& other) noexcept : anchor_(std::exchange(other.anchor_, nullptr)) {}
  TweenWeakRef& operator=(TweenWeakRef other) noexcept {
    std::swap(anchor_, other.anchor_);
    return *this;
  }
  ~TweenWeakRef();

  // The case while it lives, else an empty handle.
  TweenRef lock() const;
  bool expired() const { return !lock(); }

  // What the handles of one case share: made by the first weak handle, cut from the case
  // when it is destroyed, dropped with the last weak handle.
  struct Anchor {
    TweenCase* target = nullptr;
    std::uint32_t handles = 0;
  };

 private:
  Anchor* anchor_ = nullptr;
};
