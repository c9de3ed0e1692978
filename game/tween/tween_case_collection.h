#pragma once
// A group of tweens finished together: its callback runs once every tween added to it has
// completed. The tweens keep the collection alive until they are gone; the collection does
// not keep them.
#include <functional>
#include <memory>
#include <vector>

#include "kit/tween/tween_callback.h"
#include "kit/tween/tween_case.h"

class TweenCaseCollection : public std::enable_shared_from_this<TweenCaseCollection> {
 public:
  struct Entry {
    TweenWeakRef tween;
    bool completed = false;
  };
  std::vector<Entry> tweenCases;
  TweenMulticast onCompleteCallback;
  int completedTweensCount = 0;
  int tweensCount = 0;

  static std::shared_ptr<TweenCaseCollection> Create() {
    return std::allocate_shared<TweenCaseCollection>(engine::PoolAllocator<TweenCaseCollection>{});
  }

  void AddTween(TweenCase* tween);
  // True when every tween of the collection has completed.
  bool IsComplete() const;
  void Complete();
  void Kill();
  TweenCaseCollection& OnComplete(std::function<void()> callback);
  TweenCaseCollection& operator+(TweenCase* tween) {
    AddTween(tween);
    return *this;
  }
};
