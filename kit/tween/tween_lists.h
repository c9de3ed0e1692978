#pragma once
// The three fixed-capacity lists of running tweens (per frame, per physics step, late)
// with their tick, deferred killing and compaction. Removal happens at the end of a tick
// and compaction only walks the slots after the first removed one, so ticking allocates
// nothing. The game's `Tween` grows a full list (with a warning); the kit's
// `TweenManager` refuses tweens beyond its capacity.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/tween/tween_ref.h"
#include "kit/tween/tween_type.h"

class TweenCase;

class TweenLists {
 public:
  static constexpr int kListCount = 3;
  static constexpr int kGrowth = 50;

  // logPrefix like "[Tween]: "; growable lists grow by 50 slots when full.
  TweenLists(std::string logPrefix, bool growable);
  ~TweenLists();
  TweenLists(const TweenLists&) = delete;
  TweenLists& operator=(const TweenLists&) = delete;

  // Sizes the arrays. Running tweens are kept (a list never shrinks below them).
  void Init(int updateCapacity, int fixedCapacity, int lateCapacity);
  // Drops every tween without completing it (the manager went away).
  void Clear();

  // Answers false when the tween was not added (already in a list, or the list is full
  // and may not grow).
  bool AddTween(TweenCase* tween, TweenType type);
  void Tick(TweenType type);
  void Kill(TweenCase* tween);

  void Pause(TweenType type);
  void Resume(TweenType type);
  void PauseAll();
  void ResumeAll();
  void Remove(TweenType type);
  void RemoveAll();

  std::uint64_t Frames(TweenType type) const { return L(type).frames; }
  int Count(TweenType type) const { return L(type).count; }
  int Capacity(TweenType type) const { return static_cast<int>(L(type).slots.size()); }
  bool HasActive(TweenType type) const { return L(type).hasActive; }
  // The list's slots (empty ones hold nullptr); live tweens sit in 0 .. Count-1 once compact.
  const std::vector<TweenRef>& Slots(TweenType type) const { return L(type).slots; }

  // Called for every tween added to a list (the game's open collection listens here).
  std::function<void(TweenCase*)> onAdded;

  // Internal: keeps a just-made case alive until it is added or the next tick passes.
  void Internal_Hold(TweenRef tween);
  // Internal: a case in list `listIndex` changed what decides the runs of a tick.
  void Internal_CaseChanged(int listIndex);

 private:
  struct List {
    std::uint64_t frames = 0;
    std::vector<TweenRef> slots;
    int count = 0;
    bool hasActive = false;
    bool requiresReorganization = false;
    int reorganizeFromId = -1;
    int maxActiveLookupId = -1;
    std::vector<TweenCase*> killing;
    // Moves whenever a case is added or cases are dropped or moved: a tick's runs keep
    // the slots and the count while it stands still.
    std::uint32_t shape = 0;
    // Where each run of the last tick ended, by its first slot; they hold while the shape
    // is still `runsShape`.
    std::vector<int> runEnds;
    std::uint32_t runsShape = 0;
    bool runsKnown = false;
  };
  List& L(TweenType t) { return lists_[Index(t)]; }
  const List& L(TweenType t) const { return lists_[Index(t)]; }
  static int Index(TweenType t);
  void RemoveFromList(List& list, TweenCase* tween);
  static void Reorganize(List& list);
  void Resize(List& list, int capacity);
  void ReleaseHeld();
  template <class Fn> void ForEach(List& list, Fn&& fn);

  std::string logPrefix_;
  bool growable_;
  List lists_[kListCount];
  // Made but not (yet) in a list: callers chain setters on the raw pointer right after
  // creation, so these live until the next tick of any list.
  std::vector<TweenRef> held_;
};
