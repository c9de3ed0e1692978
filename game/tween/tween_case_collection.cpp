/*
 * Counts the completed tweens of a group and fires its callback when the count equals the number
 * added. AddTween hooks each tween to do the counting. Complete and Kill only pass the request on
 * to tweens still alive.
 */
#include "game/tween/tween_case_collection.h"

void TweenCaseCollection::AddTween(TweenCase* tween) {
  if (!tween) return;
  const size_t index = tweenCases.size();
  tweenCases.push_back({TweenWeakRef(tween), false});
  tweensCount++;
  std::weak_ptr<TweenCaseCollection> self = weak_from_this();
  std::shared_ptr<TweenCaseCollection> keep = self.lock();
  // The hook keeps the collection alive for as long as the tween may still complete.
  tween->OnComplete([keep, index] {
    // The index survives a reallocation by later adds; the flag stops a repeated completion from
    // counting twice.
    if (!keep || keep->tweenCases[index].completed) return;
    keep->tweenCases[index].completed = true;
    keep->completedTweensCount++;
    if (keep->completedTweensCount == keep->tweensCount) keep->onCompleteCallback.Invoke();
  });
}

bool TweenCaseCollection::IsComplete() const {
  for (const Entry& e : tweenCases) {
    if (e.completed) continue;
    TweenRef t = e.tween.lock();
    // A tween gone without its flag set counts as not completed.
    if (!t || !t->isCompleted) return false;
  }
  return true;
}

void TweenCaseCollection::Complete() {
  for (const Entry& e : tweenCases)
    if (auto t = e.tween.lock()) t->Complete();
}

void TweenCaseCollection::Kill() {
  for (const Entry& e : tweenCases)
    if (auto t = e.tween.lock()) t->Kill();
}

TweenCaseCollection& TweenCaseCollection::OnComplete(std::function<void()> callback) {
  onCompleteCallback.Add(std::move(callback));
  return *this;
}
