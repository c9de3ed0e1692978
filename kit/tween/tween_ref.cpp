#include "kit/tween/tween_ref.h"

#include <new>

#include "engine/core/block_pool.h"
#include "kit/tween/tween_case.h"

TweenRef::TweenRef(TweenCase* tween) {
  if (!tween || tween->refs_ >= TweenCase::kDying) return;
  ++tween->refs_;
  tween_ = tween;
}

void TweenRef::Release(TweenCase* tween) noexcept {
  if (--tween->refs_ != 0) return;
  // Handles made and dropped while it is being destroyed (by its callbacks' captures)
  // count up from here and never bring it back to zero.
  tween->refs_ = TweenCase::kDying;
  delete tween;
}

TweenWeakRef::TweenWeakRef(TweenCase* tween) {
  if (!tween || tween->refs_ >= TweenCase::kDying) return;
  if (!tween->anchor_) {
    tween->anchor_ = ::new (engine::BlockPool::Allocate(sizeof(Anchor))) Anchor{tween, 0};
  }
  anchor_ = tween->anchor_;
  ++anchor_->handles;
}

TweenWeakRef::TweenWeakRef(const TweenWeakRef& other) : anchor_(other.anchor_) {
  if (anchor_) ++anchor_->handles;
}

TweenWeakRef::~TweenWeakRef() {
  if (!anchor_ || --anchor_->handles != 0) return;
  if (anchor_->target) anchor_->target->anchor_ = nullptr;
  engine::BlockPool::Free(anchor_, sizeof(Anchor));
}

TweenRef TweenWeakRef::lock() const { return TweenRef(anchor_ ? anchor_->target : nullptr); }
