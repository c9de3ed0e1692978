/*
 * Owns the running tweens in three slot arrays and advances them once per tick. A new case waits
 * in `held_` until AddTween moves its reference into the first free slot; Tick then walks the
 * slots in order. Kill just marks and queues a case, and the end of that list's tick releases it,
 * leaving a hole that Reorganize closes before the next walk or add. So slots do not shift under a
 * running pass when callbacks start or kill tweens. Each change of layout raises the list's
 * `shape`, which tells whether remembered run ends still apply.
 */
#include "kit/tween/tween_lists.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "kit/tween/tween_case.h"

using engine::Debug;
using engine::Str;
using engine::Time;

namespace {
const char* ListLabel(int index) {
  static const char* const kLabels[TweenLists::kListCount] = {"update", "fixed", "late"};
  return kLabels[index];
}
}  // namespace

TweenLists::TweenLists(std::string logPrefix, bool growable) : logPrefix_(std::move(logPrefix)), growable_(growable) {}

TweenLists::~TweenLists() { Clear(); }

// A value outside the three lists falls back to the update list, so the result is always a valid
// index.
int TweenLists::Index(TweenType t) {
  const int i = static_cast<int>(t);
  return i >= 0 && i < kListCount ? i : 0;
}

void TweenLists::Init(int updateCapacity, int fixedCapacity, int lateCapacity) {
  const int capacities[kListCount] = {updateCapacity, fixedCapacity, lateCapacity};
  for (int i = 0; i < kListCount; ++i) {
    List& list = lists_[i];
    // Compacting first puts live tweens in 0 .. count-1, so the resize below cuts off empty slots
    // alone. With 10 running and 5 requested, the list gets 10.
    if (list.requiresReorganization) Reorganize(list);
    Resize(list, std::max({capacities[i], list.count, 0}));
    // A case is queued for killing at most once, so room for one entry per slot lets Kill push
    // without allocating.
    list.killing.reserve(list.slots.size());
  }
}

void TweenLists::Resize(List& list, int capacity) {
  list.slots.resize(static_cast<size_t>(capacity));
  list.runEnds.resize(static_cast<size_t>(capacity));
  // Resizing may move the storage and `runEnds` may gain zeroed entries, so run ends remembered
  // under the old shape must not be used.
  list.shape++;
}

void TweenLists::Clear() {
  // Moved out first: a case's destructor may release captures that start or kill tweens.
  std::vector<TweenRef> dropped;
  for (List& list : lists_) {
    for (auto& slot : list.slots) {
      if (!slot) continue;
      // Detaching each case first means that a later Kill through a surviving reference finds no
      // list and queues nothing.
      slot->activeId = -1;
      slot->listIndex_ = -1;
      slot->isActive = false;
      dropped.push_back(std::move(slot));
    }
    list.count = 0;
    list.hasActive = false;
    list.requiresReorganization = false;
    list.reorganizeFromId = -1;
    list.maxActiveLookupId = -1;
    list.killing.clear();
    list.shape++;
  }
  for (auto& h : held_) dropped.push_back(std::move(h));
  held_.clear();
  dropped.clear();
}

// Without this reference, a case that its creator knows just by raw pointer would have no owner
// between creation and AddTween.
void TweenLists::Internal_Hold(TweenRef tween) { held_.push_back(std::move(tween)); }

void TweenLists::Internal_CaseChanged(int listIndex) {
  if (listIndex >= 0 && listIndex < kListCount) lists_[listIndex].shape++;
}

void TweenLists::ReleaseHeld() {
  if (held_.empty()) return;
  // Swapped out so that destructors running here cannot touch the vector being cleared.
  std::vector<TweenRef> dropped;
  dropped.swap(held_);
  dropped.clear();
  if (held_.empty()) held_.swap(dropped);  // keep the storage for the next frame
}

bool TweenLists::AddTween(TweenCase* tween, TweenType type) {
  if (!tween) return false;
  if (tween->listIndex_ >= 0) {
    Debug::LogWarning(Str(logPrefix_, "A tween was started twice; the second start is ignored."));
    return false;
  }
  const int index = Index(type);
  List& list = lists_[index];
  if (list.count >= static_cast<int>(list.slots.size())) {
    if (!growable_) {
      Debug::LogError(Str(logPrefix_, "The amount of the tweens (", ListLabel(index), ") reached its capacity of ",
                          list.slots.size(), "; the tween is not started."));
      // A refused case stays in `held_` if it was there, so its pointer remains usable until the
      // next tick releases it.
      tween->isActive = false;
      return false;
    }
    Resize(list, static_cast<int>(list.slots.size()) + kGrowth);
    list.killing.reserve(list.slots.size());
    Debug::LogWarning(Str(logPrefix_, "The amount of the tweens (", ListLabel(index),
                          ") was adjusted. Current size - ", list.slots.size(),
                          ". Change the default amount to prevent performance leak!"));
  }
  // New cases go to slot `count`, which is free only in a compact list. With slots 0 to 3 used and
  // slot 1 removed, count is 3 but slot 3 is still occupied; compaction moves its case to slot 2.
  if (list.requiresReorganization) Reorganize(list);

  TweenRef owned;
  // Searched from the back because a just-made case is usually the last one held. Moving the
  // reference out keeps the case owned throughout.
  for (size_t i = held_.size(); i-- > 0;) {
    if (held_[i].get() == tween) {
      owned = std::move(held_[i]);
      held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  if (!owned) owned = TweenRef(tween);

  const int slot = list.count;
  list.slots[slot] = std::move(owned);
  tween->activeId = slot;
  tween->listIndex_ = index;
  list.maxActiveLookupId = slot;
  list.count++;
  list.shape++;
  list.hasActive = true;
  tween->isActive = true;
  // Called last, when the case already has its slot and list index and is marked active.
  if (onAdded) onAdded(tween);
  return true;
}

void TweenLists::Kill(TweenCase* tween) {
  // `isKilling` makes repeated calls harmless; a second queue entry could outlive the case that
  // the first one released.
  if (!tween || tween->isKilling) return;
  tween->isActive = false;
  tween->isKilling = true;
  // A case that never made it into a list has nothing to remove.
  if (tween->listIndex_ >= 0) lists_[tween->listIndex_].killing.push_back(tween);
}

void TweenLists::Tick(TweenType type) {
  const int index = Index(type);
  List& list = lists_[index];
  // Counted before the early return, so the frame number advances on an empty list too.
  list.frames++;
  ReleaseHeld();
  if (!list.hasActive) return;
  if (list.requiresReorganization) Reorganize(list);

  const bool fixed = type == TweenType::Fixed;
  const std::uint32_t shapeAtStart = list.shape;
  // The pass points at the live slots, count and shape, so changes made by callbacks are visible
  // during the walk. `runEnds` is passed as a raw pointer, which growth can invalidate; growth
  // also changes the shape.
  TweenCase::TickPass pass{&list.slots, &list.count, &list.shape, list.runEnds.data(), {}, {}};
  // A shape it never has again while the runs are not known: the shape only moves up.
  pass.runsShape = list.runsKnown ? list.runsShape : shapeAtStart - 1;
  pass.step.scaled = fixed ? Time::fixedDeltaTime : Time::deltaTime;
  pass.step.unscaled = fixed ? Time::fixedUnscaledDeltaTime : Time::unscaledDeltaTime;
  pass.step.scaledStopped = Time::timeScale == 0.f;

  // The count is re-read each time round: cases started by callbacks run in this pass.
  for (int i = 0; i < list.count;) {
    if (TweenCase* c = list.slots[static_cast<std::size_t>(i)].get()) {
      // One call may advance several neighbouring cases and answers the slot where the walk goes
      // on. Storing that under the run's first slot lets the next tick reuse it.
      const int next = c->TickRun(pass, i);
      list.runEnds[static_cast<std::size_t>(i)] = next;
      i = next;
    } else {
      ++i;
    }
  }
  // Runs cut short by a change of shape are never read: their shape has gone.
  list.runsKnown = list.shape == shapeAtStart;
  list.runsShape = shapeAtStart;

  for (size_t k = list.killing.size(); k-- > 0;) RemoveFromList(list, list.killing[k]);
  list.killing.clear();
}

void TweenLists::RemoveFromList(List& list, TweenCase* tween) {
  const int slot = tween->activeId;
  // Skips a case that no longer sits in the slot it names, so the count cannot drop twice for one
  // tween.
  if (slot < 0 || slot >= static_cast<int>(list.slots.size()) || list.slots[slot].get() != tween) return;
  tween->activeId = -1;
  tween->listIndex_ = -1;
  list.requiresReorganization = true;
  // Keeps the lowest hole, since compaction starts there: removing slots 5 and then 2 leaves 2.
  list.reorganizeFromId = list.reorganizeFromId < 0 ? slot : std::min(list.reorganizeFromId, slot);
  // The reference is moved out and dropped last, so a destructor that calls back into the lists
  // finds the slot and count already updated.
  TweenRef released = std::move(list.slots[slot]);
  list.count--;
  list.shape++;
  list.hasActive = list.count > 0;
  released.reset();  // may delete the case; nothing below touches it
}

// Closes the holes in one forward pass that keeps the order. For A, empty, B, empty, C the first
// hole is 1 and the last used slot 4: B moves to 1, C to 2, and the last used slot becomes 2. If
// the lowest hole is itself the last used slot, nothing has to move.
void TweenLists::Reorganize(List& list) {
  if (list.count == 0) {
    list.reorganizeFromId = -1;
    list.maxActiveLookupId = -1;
  } else if (list.maxActiveLookupId == list.reorganizeFromId) {
    list.maxActiveLookupId--;
  } else if (list.reorganizeFromId >= 0) {
    int write = list.reorganizeFromId;
    for (int read = list.reorganizeFromId + 1; read <= list.maxActiveLookupId; ++read) {
      if (!list.slots[read]) continue;
      list.slots[write] = std::move(list.slots[read]);
      list.slots[write]->activeId = write;
      ++write;
    }
    list.maxActiveLookupId = write - 1;
  }
  list.requiresReorganization = false;
  list.reorganizeFromId = -1;
  list.shape++;
}

template <class Fn>
void TweenLists::ForEach(List& list, Fn&& fn) {
  // Bounded by the last used slot, not by `count`: after a removal and before compaction, live
  // cases can sit beyond `count`.
  const int end = std::min(list.maxActiveLookupId + 1, static_cast<int>(list.slots.size()));
  for (int i = 0; i < end; ++i)
    if (TweenCase* c = list.slots[i].get()) fn(c);
}

void TweenLists::Pause(TweenType type) {
  ForEach(L(type), [](TweenCase* c) { c->isPaused = true; });
}
void TweenLists::Resume(TweenType type) {
  ForEach(L(type), [](TweenCase* c) { c->isPaused = false; });
}
void TweenLists::PauseAll() {
  for (List& list : lists_) ForEach(list, [](TweenCase* c) { c->isPaused = true; });
}
void TweenLists::ResumeAll() {
  for (List& list : lists_) ForEach(list, [](TweenCase* c) { c->isPaused = false; });
}
void TweenLists::Remove(TweenType type) {
  // Kill only queues, so the slots stay put during this walk; the cases leave at the end of the
  // list's next tick, or of the current one if it is running.
  ForEach(L(type), [this](TweenCase* c) { Kill(c); });
}
void TweenLists::RemoveAll() {
  for (List& list : lists_) ForEach(list, [this](TweenCase* c) { Kill(c); });
}
