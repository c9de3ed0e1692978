/*
 * Holds the parts of a tween case outside the templated tick: starting, stopping, easing setup and
 * the virtual tick. Pause, Resume and Complete only set state, which the next tick of the list
 * acts on. That tick validates, advances, invokes and, once the case is complete, finishes it.
 */
#include "kit/tween/tween_case.h"

#include <algorithm>

#include "engine/core/log.h"
#include "kit/tween/tween_lists.h"

TweenCase* TweenCase::StartTween() {
  if (!lists_) {
    engine::Debug::LogError("[Tween]: A tween case was started without a manager; make cases with TweenCase::Make.");
    return this;
  }
  lists_->AddTween(this, tweenType);
  return this;
}

int TweenCase::TickRunVirtual(const TickPass& pass, int i) {
  TweenCase& c = *(*pass.slots)[static_cast<std::size_t>(i)];
  if (!c.Validate()) {
    c.Kill();
  } else if (c.Advance(pass.step)) {
    c.Invoke();
    if (c.isCompleted) c.Finish();
  }
  return i + 1;
}

void TweenCase::Finish() {
  // The end value goes in before the callbacks, so they see the finished target.
  DefaultComplete();
  onCompleteCallback.Invoke();
  Kill();
}

TweenCase* TweenCase::Kill() {
  if (lists_) {
    lists_->Kill(this);
  } else if (!isKilling) {
    isActive = false;
    isKilling = true;
  }
  return this;
}

TweenCase* TweenCase::Complete() {
  // Advance turns a paused case away, so without this the completion would wait for Resume.
  isPaused = false;
  state = 1.f;
  isCompleted = true;
  return this;
}

TweenCase* TweenCase::Pause() {
  isPaused = true;
  return this;
}

TweenCase* TweenCase::Resume() {
  isPaused = false;
  return this;
}

struct TweenCase::Curve {
  std::function<float(float)> at;
  float lastKeyTime = 1.f;
};

TweenCase::~TweenCase() {
  DropCurve();
  if (anchor_) anchor_->target = nullptr;  // its weak handles now find nothing
}

void TweenCase::DropCurve() {
  if (!curve_) return;
  // Built by placement new in a pool block, so it is destroyed by hand before the block goes back.
  curve_->~Curve();
  engine::BlockPool::Free(curve_, sizeof(Curve));
  curve_ = nullptr;
}

// Stretches progress to the curve's own time axis: with a last key at 2, p = 0.5 reads the curve
// at 1.
float TweenCase::CurveAt(float p) const { return curve_ ? curve_->at(p * curve_->lastKeyTime) : p; }

TweenCase* TweenCase::EnableCustomEasing(std::function<float(float)> curve, float lastKeyTime) {
  if (!curve) return this;
  if (!curve_) curve_ = ::new (engine::BlockPool::Allocate(sizeof(Curve))) Curve;
  curve_->at = std::move(curve);
  curve_->lastKeyTime = lastKeyTime;
  // Null sends Interpolate to CurveAt and matches no inline curve in a tick.
  easeFunction = nullptr;
  EasingChanged();
  return this;
}

TweenCase* TweenCase::SetType(TweenType type) {
  tweenType = type;
  return this;
}

TweenCase* TweenCase::SetUnscaledMode(bool unscaled) {
  isUnscaled = unscaled;
  return this;
}

TweenCase* TweenCase::SetEasing(Ease::Type type) {
  easeFunction = Ease::GetFunction(type);
  DropCurve();
  EasingChanged();
  return this;
}

void TweenCase::EasingChanged() {
  // A case not yet in a list has index -1 and no kept runs to renew.
  if (lists_ && listIndex_ >= 0) lists_->Internal_CaseChanged(listIndex_);
}

TweenCase* TweenCase::SetTime(float seconds) {
  delay_ = seconds;
  isInstant = !(seconds > 0.f);
  return this;
}

TweenCase* TweenCase::NextState(float delta) {
  // With a length of 2, a delta of 0.5 adds 0.25. Reaching 1 here leaves isCompleted to the next
  // tick.
  state = isInstant ? 1.f : std::clamp(state + delta / delay_, 0.f, 1.f);
  return this;
}

TweenCase* TweenCase::OnComplete(TweenCallback callback) {
  onCompleteCallback.Add(std::move(callback));
  return this;
}
