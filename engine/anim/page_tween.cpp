/*
 * Moves values, transform channels and timed callbacks along timelines, using pooled records that
 * handles address by index and generation. Creating a tween takes a record and puts it on an
 * update list; the engine hooks call PageTween::Update, which ticks the live top-level entries
 * through TickOne into Goto. Goto is the central step: it captures the start value on the first
 * move, writes the eased value or moves a sequence's children, then raises the callbacks. A
 * sequence owns its children and positions them itself, so their own list entries are dropped.
 * Killing makes handles stale at once, but the record is cleared for reuse only when no tick is
 * running.
 */
#include "engine/anim/page_tween.h"

#include <cmath>
#include <limits>
#include <memory>
#include <variant>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

// Channel reads and writes a transform directly, without getter or setter. None carries no value
// and is what sequences and delayed calls use.
enum class ValueKind : std::uint8_t { Float, Vec2, Vec3, Col, Int, Channel, None };

using Setter = std::variant<std::monostate, std::function<void(float)>, std::function<void(Vector2)>,
                            std::function<void(Vector3)>, std::function<void(Color)>, std::function<void(int)>>;
using Getter = std::variant<std::monostate, std::function<float()>, std::function<Vector2()>,
                            std::function<Vector3()>, std::function<Color()>, std::function<int()>>;

// Times are seconds local to one pass of the owning sequence. `full` is the child's length over
// all its loops, fixed when it is inserted.
struct SeqItem {
  std::uint32_t index = 0;  // 0: a callback
  double start = 0;
  double full = 0;
  std::function<void()> callback;
};

struct Record {
  // Raised on every kill and kept through reuse of the slot, so a handle to an earlier tween never
  // matches a later one.
  std::uint32_t generation = 1;
  bool used = false;
  bool killed = false;
  bool sequence = false;
  int parent = 0;  // owning sequence's index, 0 for a top-level tween

  // Settings.
  float delay = 0, duration = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  TweenEase ease = TweenEase::OutQuad;
  TweenUpdate update = TweenUpdate::Normal;
  bool independent = false, autoKill = true, relative = false;
  bool hasTarget = false, hasId = false;
  Ref<Object> target;
  int id = 0;

  // State.
  bool playing = true, started = false, captured = false, complete = false;
  double position = 0;  // past the delay, over all loops
  float delayElapsed = 0;

  // Value.
  ValueKind kind = ValueKind::None;
  TweenChannel channel = TweenChannel::LocalScale;
  // Every kind of value is widened to four floats here. For a relative tween `to` holds the offset
  // until Capture turns it into an absolute end value.
  Vector4 from{0}, to{0}, change{0};
  Setter set;
  Getter get;

  // Sequence.
  std::vector<SeqItem> items;
  // `seqDuration` is the end of the furthest item or interval, where Append places the next tween;
  // `lastStart` is where Join places one.
  double seqDuration = 0, lastStart = 0;

  std::function<void()> onStart, onUpdate, onStep, onComplete, onKill;
};

// Records sit behind unique_ptr so that a Record& stays valid when a callback creates tweens and
// the vector grows.
struct Pool {
  std::vector<std::unique_ptr<Record>> records{};  // slot 0 unused
  std::vector<std::uint32_t> freeList;
  std::vector<std::uint32_t> pendingRelease;  // killed; cleared after the current tick
  struct Entry {
    std::uint32_t index, generation;
  };
  // One list per TweenUpdate value, indexed by that value.
  std::vector<Entry> lists[3];
  // Depth of running Update calls; while it is above zero no killed record is cleared.
  int ticking = 0;
  bool hooked = false;
  // The placeholder in slot 0 lets index 0 mean "none": a callback in a SeqItem, or no parent in a
  // Record.
  Pool() { records.emplace_back(std::make_unique<Record>()); }
};
// Made on first use and never destroyed (tweens may be killed by objects torn down at
// exit); a plain pointer rather than a function-local static, whose guard every look-up
// (millions a run) would pay for.
Pool* gPool = nullptr;
// Kept out of line so that the inlined look-up is just a pointer test.
[[gnu::noinline]] Pool& MakePool() {
  gPool = new Pool();
  return *gPool;
}
inline Pool& TweenPool() { return gPool ? *gPool : MakePool(); }

// Resolves a handle, answering null for index 0, an index out of range, a free or killed record,
// or a generation that has moved on.
Record* Live(std::uint32_t index, std::uint32_t generation) {
  Pool& p = TweenPool();
  if (index == 0 || index >= p.records.size()) return nullptr;
  Record* r = p.records[index].get();
  return r->used && !r->killed && r->generation == generation ? r : nullptr;
}
// Unchecked access: the index must come from a live handle, a sequence item or the pool itself. A
// killed record can still be reached this way.
Record& R(std::uint32_t index) { return *TweenPool().records[index]; }

// Runs on every allocation but registers once, so a program that makes no tweens adds no hooks.
void InstallHooks() {
  Pool& p = TweenPool();
  if (p.hooked) return;
  p.hooked = true;
  Engine::AddHook(FramePhase::AfterUpdate,
                  [] { PageTween::Update(TweenUpdate::Normal, Time::deltaTime, Time::unscaledDeltaTime); });
  Engine::AddHook(FramePhase::AfterLateUpdate,
                  [] { PageTween::Update(TweenUpdate::Late, Time::deltaTime, Time::unscaledDeltaTime); });
  Engine::AddHook(FramePhase::AfterFixedUpdate,
                  [] { PageTween::Update(TweenUpdate::Fixed, Time::fixedDeltaTime, Time::fixedUnscaledDeltaTime); });
}

// A new tween always joins list 0; SetUpdate adds it to another list later. The default ease is
// copied now, so changing it affects later tweens only.
std::uint32_t Allocate() {
  InstallHooks();
  Pool& p = TweenPool();
  std::uint32_t index;
  if (!p.freeList.empty()) {
    index = p.freeList.back();
    p.freeList.pop_back();
  } else {
    index = static_cast<std::uint32_t>(p.records.size());
    p.records.emplace_back(std::make_unique<Record>());
  }
  Record& r = R(index);
  r.used = true;
  r.killed = false;
  r.ease = PageTween::defaultEase;
  p.lists[0].push_back({index, r.generation});
  return index;
}

// Assigning a fresh Record drops the callbacks and whatever they captured. The generation must be
// carried over, or old handles could match the slot's next user.
void Release(std::uint32_t index) {
  Record& r = R(index);
  const std::uint32_t generation = r.generation;
  r = Record{};
  r.generation = generation;
  TweenPool().freeList.push_back(index);
}

// Does nothing during a tick, because code further up the stack may still refer to a killed
// record; the outermost Update flushes at its end.
void FlushReleased() {
  Pool& p = TweenPool();
  if (p.ticking) return;
  for (std::uint32_t i : p.pendingRelease) Release(i);
  p.pendingRelease.clear();
}

// Length over all loops, without the delay: 3 loops of 0.5 s give 1.5, an endless tween gives
// infinity.
double TotalOf(const Record& r) {
  const double one = r.sequence ? r.seqDuration : r.duration;
  return r.loops < 0 ? std::numeric_limits<double>::infinity() : one * r.loops;
}
double CycleOf(const Record& r) { return r.sequence ? r.seqDuration : r.duration; }

// ---- values ----

Vector4 FromF(float v) { return {v, 0, 0, 0}; }
Vector4 FromV2(Vector2 v) { return {v.x, v.y, 0, 0}; }
Vector4 FromV3(Vector3 v) { return {v.x, v.y, v.z, 0}; }
Vector4 FromC(Color c) { return {c.r, c.g, c.b, c.a}; }

// Gives zero when the transform is gone or no getter was supplied.
Vector4 ReadValue(Record& r) {
  if (r.kind == ValueKind::Channel) {
    auto* t = static_cast<Transform*>(r.target.Get());
    if (!t) return Vector4{0};
    switch (r.channel) {
      case TweenChannel::LocalScale: return FromV3(t->localScale());
      case TweenChannel::Position: return FromV3(t->position());
      case TweenChannel::LocalPosition: return FromV3(t->localPosition());
      case TweenChannel::LocalEulerAngles: return FromV3(t->localEulerAngles());
    }
  }
  return std::visit(
      [](auto& g) -> Vector4 {
        using G = std::decay_t<decltype(g)>;
        if constexpr (std::is_same_v<G, std::monostate>) return Vector4{0};
        else {
          if (!g) return Vector4{0};
          auto v = g();
          using V = decltype(v);
          if constexpr (std::is_same_v<V, float>) return FromF(v);
          else if constexpr (std::is_same_v<V, Vector2>) return FromV2(v);
          else if constexpr (std::is_same_v<V, Vector3>) return FromV3(v);
          else if constexpr (std::is_same_v<V, Color>) return FromC(v);
          else return FromF(static_cast<float>(v));
        }
      },
      r.get);
}

// Writes nothing once a bound target is destroyed. Ints are rounded to the nearest, halves away
// from zero: 2.5 is delivered as 3.
void WriteValue(Record& r, const Vector4& v) {
  if (r.hasTarget && !r.target.Get()) return;
  if (r.kind == ValueKind::Channel) {
    auto* t = static_cast<Transform*>(r.target.Get());
    const Vector3 v3{v.x, v.y, v.z};
    switch (r.channel) {
      case TweenChannel::LocalScale: t->SetLocalScale(v3); break;
      case TweenChannel::Position: t->SetPosition(v3); break;
      case TweenChannel::LocalPosition: t->SetLocalPosition(v3); break;
      case TweenChannel::LocalEulerAngles: t->SetLocalEulerAngles(v3); break;
    }
    return;
  }
  std::visit(
      [&v](auto& s) {
        using S = std::decay_t<decltype(s)>;
        if constexpr (!std::is_same_v<S, std::monostate>) {
          if (!s) return;
          if constexpr (std::is_same_v<S, std::function<void(float)>>) s(v.x);
          else if constexpr (std::is_same_v<S, std::function<void(Vector2)>>) s(Vector2{v.x, v.y});
          else if constexpr (std::is_same_v<S, std::function<void(Vector3)>>) s(Vector3{v.x, v.y, v.z});
          else if constexpr (std::is_same_v<S, std::function<void(Color)>>) s(Color{v.x, v.y, v.z, v.w});
          else s(static_cast<int>(std::lround(v.x)));
        }
      },
      r.set);
}

// Reads the start value once in the record's life, on the first move rather than at creation.
// `captured` survives Rewind, so a replay begins from the same value. Relative example: from 2
// with an offset of 3 gives to = 5 and change = 3.
void Capture(Record& r) {
  if (r.captured || r.sequence || r.kind == ValueKind::None) return;
  r.captured = true;
  r.from = ReadValue(r);
  if (r.relative) r.to = r.from + r.to;
  r.change = r.to - r.from;
}

// ---- moving along the timeline ----

bool Alive(std::uint32_t index, std::uint32_t generation) { return Live(index, generation) != nullptr; }

// Declared ahead because the calls form a cycle for nested sequences: Goto, SeqMove, SeqLocal,
// MoveItem and Goto again.
void Goto(std::uint32_t index, double position, bool topLevel);

// Puts one item of a sequence where local time `to` of the sequence wants it.
void MoveItem(const SeqItem& item, double to) {
  Record& c = R(item.index);
  if (!c.used || c.killed) return;
  const double local = to - item.start;
  // The sequence stands before this item. A child that has moved is wound back to 0; one that has
  // not is left alone, so it does not capture its start value too early.
  if (local < 0) {
    if (c.started && (c.position > 0 || c.complete)) Goto(item.index, 0, false);
    return;
  }
  // Past its end a child is held at `full`, and a started child already at the wanted position is
  // not evaluated again. With start 1 and full 0.5, sequence time 2 gives local 1 and desired 0.5.
  const double desired = std::min(local, item.full);
  if (!c.started || desired != c.position) Goto(item.index, desired, false);
}

// Moves a sequence's children between two local times of one pass.
void SeqLocal(std::uint32_t index, double from, double to, bool entry) {
  // Going forward, callbacks fire in the range after `from` up to and including `to`, so one at
  // 0.5 fires on the move 0.3 to 0.5 and not again on 0.5 to 0.7. `entry` also includes `from`
  // itself, for the start of a pass.
  const std::uint32_t generation = R(index).generation;
  const std::size_t n = R(index).items.size();
  if (to >= from) {
    for (std::size_t i = 0; i < n; ++i) {
      // Moving a child or running a callback can kill the sequence, so it is checked and the item
      // fetched afresh on each turn.
      if (!Alive(index, generation)) return;
      const SeqItem& item = R(index).items[i];
      if (item.index == 0) {
        if ((item.start > from || (entry && item.start == from)) && item.start <= to && item.callback) {
          auto fn = item.callback;  // the callback may kill the sequence and its items
          fn();
        }
      } else {
        MoveItem(item, to);
      }
    }
  } else {
    // Backwards, callbacks stay silent and items are visited last to first, so where two tweens
    // drive the same property the earlier one writes last and its start value stands.
    for (std::size_t i = n; i-- > 0;) {
      if (!Alive(index, generation)) return;
      const SeqItem& item = R(index).items[i];
      if (item.index != 0) MoveItem(item, to);
    }
  }
}

double LocalOf(const Record& r, double position, bool* reversed = nullptr) {
  const double d = CycleOf(r);
  if (d <= 0) return 0;
  double total = TotalOf(r);
  double cycle = std::floor(position / d);
  // The very end belongs to the last pass: length 2 with 3 loops at position 6 would otherwise
  // count as the start of a fourth pass and give 0 instead of 2.
  if (position >= total) cycle = r.loops - 1;
  double local = std::clamp(position - cycle * d, 0.0, d);
  const bool back = r.loopType == LoopType::Yoyo && std::fmod(cycle, 2.0) == 1.0;
  if (reversed) *reversed = back;
  return back ? d - local : local;
}

// Splits a forward move at the pass boundaries so that callbacks in each pass walked get their
// turn. With length 1, a move from 0.8 to 1.3 becomes 0.8 to 1, then 1 to 1.3 in the next pass.
void SeqMove(std::uint32_t index, double prev, double next) {
  Record& r = R(index);
  const std::uint32_t generation = r.generation;
  const double d = r.seqDuration;
  if (d <= 0) {
    SeqLocal(index, 0, 0, prev == 0);
    return;
  }
  // A backward move goes straight to the new local time, without walking the passes between.
  if (next < prev) {
    SeqLocal(index, LocalOf(r, prev), LocalOf(r, next), false);
    return;
  }
  double p = prev;
  // Walks at most 64 passes per move, which bounds the work when a step covers many short ones.
  for (int guard = 0; guard < 64 && Alive(index, generation); ++guard) {
    Record& s = R(index);
    double cycle = std::floor(p / d);
    if (s.loops > 0 && cycle >= s.loops) cycle = s.loops - 1;
    const double cycleStart = cycle * d;
    const double segEnd = std::min(next, cycleStart + d);
    const bool reversed = s.loopType == LoopType::Yoyo && std::fmod(cycle, 2.0) == 1.0;
    // Timeline time to local time, mirrored in a reversed pass: with length 2, x = 2.5 in the
    // second yoyo pass gives 1.5. A reversed pass therefore moves the children backwards and fires
    // no sequence callbacks.
    auto L = [&](double x) { return reversed ? d - (x - cycleStart) : x - cycleStart; };
    const bool atCycleStart = p == cycleStart;
    // A restarting loop jumps back: its tweens return to their start values first.
    if (atCycleStart && cycle > 0 && s.loopType == LoopType::Restart) SeqLocal(index, d, 0, false);
    if (!Alive(index, generation)) return;
    SeqLocal(index, L(p), L(segEnd), atCycleStart && !reversed);
    if (segEnd >= next) return;
    p = segEnd;
  }
}

// Takes a tween to an absolute position past its delay, clamped to its total. The order is
// onStart, value or children, onStep, onUpdate, onComplete, and liveness is checked after each of
// these callbacks. `topLevel` is false for a sequence's child, which then neither stops nor
// auto-kills itself, so the sequence can wind it back and replay it.
void Goto(std::uint32_t index, double position, bool topLevel) {
  Record& r = R(index);
  const std::uint32_t generation = r.generation;
  if (!r.started) {
    r.started = true;
    Capture(r);
    if (r.onStart) {
      // Called through a copy: the callback may kill this tween and have its record cleared, which
      // would destroy the function while it runs. The callbacks below are copied for the same
      // reason.
      auto fn = r.onStart;
      fn();
      if (!Alive(index, generation)) return;
    }
  }
  Record& t = R(index);
  const double total = TotalOf(t);
  position = std::clamp(position, 0.0, total);
  const double prev = t.position;
  t.position = position;
  if (t.sequence) {
    SeqMove(index, prev, position);
    if (!Alive(index, generation)) return;
  } else if (t.kind != ValueKind::None) {
    const double d = t.duration;
    const double local = LocalOf(t, position);
    // Avoids dividing by a zero duration. With finite loops the total is 0 as well, so the first
    // move lands on the end value.
    const float progress = d > 0 ? static_cast<float>(local / d) : (position > 0 || total == 0 ? 1.f : 0.f);
    const float e = EvaluateEase(t.ease, progress);
    WriteValue(t, t.from + t.change * e);
  }
  Record& u = R(index);
  const double cycle = CycleOf(u);
  // Fires once per pass boundary crossed going forward, at most 4 times per move. Duration 0.5
  // moving from 0.4 to 1.1 gives floor(2.2) - floor(0.8) = 2 steps.
  if (u.onStep && cycle > 0 && position > prev) {
    int steps = static_cast<int>(std::floor(position / cycle) - std::floor(prev / cycle));
    for (int i = 0; i < std::min(steps, 4); ++i) {
      auto fn = u.onStep;
      fn();
      if (!Alive(index, generation)) return;
    }
  }
  if (R(index).onUpdate) {
    auto fn = R(index).onUpdate;
    fn();
    if (!Alive(index, generation)) return;
  }
  Record& w = R(index);
  // Completion is worked out afresh on every move, so a child wound back by a looping sequence
  // clears its flag and raises onComplete again in the next pass.
  const bool nowComplete = position >= total;
  const bool newlyComplete = nowComplete && !w.complete;
  w.complete = nowComplete;
  if (newlyComplete) {
    if (topLevel) w.playing = false;
    if (w.onComplete) {
      auto fn = w.onComplete;
      fn();
      if (!Alive(index, generation)) return;
    }
    if (topLevel && R(index).autoKill) Tween(index, generation).Kill();
  }
  // Endless loops stay near the start of the timeline (an even number of passes keeps yoyo in phase).
  Record& z = R(index);
  // For example, with a cycle of 1, position 5.3 drops by 2 to 3.3: same phase, same direction.
  if (z.loops < 0 && cycle > 0 && z.position > 4 * cycle) z.position -= 2 * cycle * std::floor(z.position / (2 * cycle) - 1);
}

// The flag and generation change before anything else, so handles are already stale inside onKill
// and a repeated kill returns early. Children go first, so their onKill runs before the sequence's
// own.
void KillRecord(std::uint32_t index) {
  Record& r = R(index);
  if (!r.used || r.killed) return;
  r.killed = true;
  r.generation++;
  for (const SeqItem& item : r.items)
    if (item.index != 0) KillRecord(item.index);
  TweenPool().pendingRelease.push_back(index);
  if (r.onKill) {
    // Moved out of the record so that clearing the record cannot destroy it during the call.
    auto fn = std::move(r.onKill);
    fn();
  }
}

// Advances one top-level entry. A destroyed target kills the tween without completing it, though
// onKill still runs.
void TickOne(std::uint32_t index, double dt) {
  Record& r = R(index);
  if (!r.playing || r.complete) return;
  if (r.hasTarget && !r.target.Get()) {
    KillRecord(index);
    return;
  }
  if (r.delayElapsed < r.delay) {
    r.delayElapsed += static_cast<float>(dt);
    if (r.delayElapsed < r.delay) return;
    // Time left over after the delay goes into the tween: delay 0.5, elapsed 0.45 and a step of
    // 0.1 start it about 0.05 in.
    dt = r.delayElapsed - r.delay;
    r.delayElapsed = r.delay;
  }
  Goto(index, r.position + dt, true);
}

// Shared by the To overloads. Nothing is read or written yet, so settings chained after creation
// still count.
Tween NewValueTween(ValueKind kind, Setter set, Getter get, Vector4 end, float duration) {
  std::uint32_t i = Allocate();
  Record& r = R(i);
  r.kind = kind;
  r.set = std::move(set);
  r.get = std::move(get);
  r.to = end;
  r.duration = std::max(0.f, duration);
  return Tween(i, r.generation);
}

}  // namespace

// ---- Tween handle ----

#define TWEEN_RECORD_OR(ret) \
  Record* r = Live(index_, generation_); \
  if (!r) return ret

bool Tween::IsActive() const { return Live(index_, generation_) != nullptr; }
bool Tween::IsPlaying() const {
  TWEEN_RECORD_OR(false);
  // A child's own flag does not drive it; the outermost sequence decides whether time is running.
  const Record* top = r;
  while (top->parent) top = &R(top->parent);
  return top->playing && !r->complete;
}
bool Tween::IsComplete() const {
  TWEEN_RECORD_OR(false);
  return r->complete;
}
bool Tween::IsSequence() const {
  TWEEN_RECORD_OR(false);
  return r->sequence;
}
// The delay is not included. With loops included, an endless tween answers -1.
float Tween::Duration(bool includeLoops) const {
  TWEEN_RECORD_OR(0.f);
  if (!includeLoops) return static_cast<float>(CycleOf(*r));
  return r->loops < 0 ? -1.f : static_cast<float>(TotalOf(*r));
}
float Tween::Elapsed(bool includeLoops) const {
  TWEEN_RECORD_OR(0.f);
  return static_cast<float>(includeLoops ? r->position : LocalOf(*r, r->position));
}
int Tween::CompletedLoops() const {
  TWEEN_RECORD_OR(0);
  const double d = CycleOf(*r);
  // A tween of zero length has no passes to count, so it reports 1 once complete and 0 before.
  return d > 0 ? static_cast<int>(std::floor(r->position / d)) : (r->complete ? 1 : 0);
}

Tween& Tween::SetEase(TweenEase ease) {
  TWEEN_RECORD_OR(*this);
  r->ease = ease;
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  TWEEN_RECORD_OR(*this);
  // Any negative count means endless, and 0 becomes 1.
  r->loops = loops < 0 ? -1 : std::max(1, loops);
  r->loopType = type;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  TWEEN_RECORD_OR(*this);
  r->delay = std::max(0.f, seconds);
  return *this;
}
Tween& Tween::SetUpdate(bool independentOfTimeScale) {
  TWEEN_RECORD_OR(*this);
  r->independent = independentOfTimeScale;
  return *this;
}
Tween& Tween::SetUpdate(TweenUpdate update, bool independentOfTimeScale) {
  TWEEN_RECORD_OR(*this);
  r->independent = independentOfTimeScale;
  // A child stays on its list setting because its sequence moves it. The entry left in the old
  // list is erased by that list's next Update.
  if (r->update != update && !r->parent) {
    r->update = update;
    TweenPool().lists[static_cast<int>(update)].push_back({index_, generation_});  // the old entry is skipped
  }
  return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
  TWEEN_RECORD_OR(*this);
  r->autoKill = autoKill;
  return *this;
}
Tween& Tween::SetRelative(bool relative) {
  TWEEN_RECORD_OR(*this);
  // Too late after Capture, which has already folded the offset into `to`.
  if (!r->captured) r->relative = relative;
  return *this;
}
// The target ties the tween to an object's life and is what PageTween::Kill(target) matches; null
// unties it. Channel tweens refuse a change because their target is cast to Transform unchecked.
Tween& Tween::SetTarget(Object* target) {
  TWEEN_RECORD_OR(*this);
  if (r->kind == ValueKind::Channel) return *this;  // bound to its transform for good
  r->target = target;
  r->hasTarget = target != nullptr;
  return *this;
}
Tween& Tween::SetId(int id) {
  TWEEN_RECORD_OR(*this);
  r->id = id;
  r->hasId = true;
  return *this;
}
// Strings share the int id space through their hash, the same one KillById uses.
Tween& Tween::SetId(std::string_view id) { return SetId(AnimatorStringToHash(id)); }

// Each setter replaces the callback set before; they do not add up.
#define TWEEN_CALLBACK(Name, field)                \
  Tween& Tween::Name(std::function<void()> fn) {   \
    TWEEN_RECORD_OR(*this);                        \
    r->field = std::move(fn);                      \
    return *this;                                  \
  }
TWEEN_CALLBACK(OnStart, onStart)
TWEEN_CALLBACK(OnUpdate, onUpdate)
TWEEN_CALLBACK(OnStepComplete, onStep)
TWEEN_CALLBACK(OnComplete, onComplete)
TWEEN_CALLBACK(OnKill, onKill)
#undef TWEEN_CALLBACK

Tween& Tween::Pause() {
  TWEEN_RECORD_OR(*this);
  r->playing = false;
  return *this;
}
Tween& Tween::Play() {
  TWEEN_RECORD_OR(*this);
  // A completed tween needs Rewind or Restart before it can run again.
  if (!r->complete) r->playing = true;
  return *this;
}
Tween& Tween::TogglePause() { return IsPlaying() ? Pause() : Play(); }

// Puts the start value back and leaves the tween paused. A child is refused, as its sequence owns
// its position. To rewind a finished tween, auto-kill must have been off, or the handle is already
// stale.
Tween& Tween::Rewind(bool includeDelay) {
  TWEEN_RECORD_OR(*this);
  if (r->parent) return *this;
  const std::uint32_t gen = generation_;
  if (r->started) {
    if (r->sequence) SeqLocal(index_, LocalOf(*r, r->position), 0, false);
    else if (r->captured) WriteValue(*r, r->from);
  }
  // The setter or a child's callback may have killed the tween just now.
  if (!(r = Live(index_, gen))) return *this;
  r->position = 0;
  r->complete = false;
  // onStart will run again on the next move, but the start value is not read again.
  r->started = false;
  r->playing = false;
  if (includeDelay) r->delayElapsed = 0;
  return *this;
}

Tween& Tween::Restart(bool includeDelay) {
  Rewind(includeDelay);
  TWEEN_RECORD_OR(*this);
  // Marks the delay as already served, so the replay begins at the next tick.
  if (!includeDelay) r->delayElapsed = r->delay;
  r->playing = true;
  return *this;
}

// Skips the remaining delay and jumps to the end in one move, raising the usual callbacks on the
// way. Endless tweens have no end and are left as they are, as are children.
void Tween::Complete() {
  Record* r = Live(index_, generation_);
  if (!r || r->parent || r->loops < 0 || r->complete) return;
  r->delayElapsed = r->delay;
  Goto(index_, TotalOf(*r), true);
  FlushReleased();
}

void Tween::Kill(bool complete) {
  Record* r = Live(index_, generation_);
  if (!r || r->parent) return;
  if (complete) {
    Complete();
    // Complete may already have auto-killed it. If it did not, for example with auto-kill off or
    // endless loops, the kill below still happens.
    if (!Live(index_, generation_)) return;
  }
  KillRecord(index_);
  FlushReleased();
}

namespace {
// Answers null, after logging the reason, if the child cannot be taken. A child must be unstarted
// and unowned, since a sequence places it from position 0 and is its sole owner.
Record* AddableChild(Record* seq, const Tween& child, std::uint32_t childIndex) {
  if (!seq->sequence) {
    Debug::LogError("[Tween]: only sequences take other tweens");
    return nullptr;
  }
  if (seq->started) {
    Debug::LogError("[Tween]: a sequence cannot change once it has started");
    return nullptr;
  }
  Record* c = child.IsActive() ? &R(childIndex) : nullptr;
  if (!c) {
    Debug::LogError("[Tween]: cannot add a killed tween to a sequence");
    return nullptr;
  }
  if (c->parent || c->started) {
    Debug::LogError("[Tween]: a tween that is in a sequence or already playing cannot be added to one");
    return nullptr;
  }
  return c;
}
}  // namespace

Tween& Tween::Insert(float atSeconds, Tween t) {
  TWEEN_RECORD_OR(*this);
  Record* c = AddableChild(r, t, t.index_);
  if (!c) return *this;
  if (c->loops < 0) {
    Debug::LogWarning("[Tween]: an endless loop inside a sequence plays once");
    c->loops = 1;
  }
  c->parent = static_cast<int>(index_);
  c->playing = true;
  // The child's delay becomes part of its place in the sequence. Inserted at 1 with delay 0.5,
  // duration 2 and 2 loops, it starts at 1.5, has full = 4 and stretches the sequence to 5.5. Set
  // delay and loops before inserting, as the item keeps these numbers.
  const double start = std::max(0.f, atSeconds) + c->delay;
  c->delay = 0;
  const double full = TotalOf(*c);
  r->items.push_back(SeqItem{t.index_, start, full, nullptr});
  r->lastStart = start;
  r->seqDuration = std::max(r->seqDuration, start + full);
  return *this;
}

Tween& Tween::Append(Tween t) {
  TWEEN_RECORD_OR(*this);
  return Insert(static_cast<float>(r->seqDuration), t);
}

// Starts alongside the tween inserted last, after that tween's delay. Callbacks do not move this
// point, so a Join after AppendCallback still pairs with the tween.
Tween& Tween::Join(Tween t) {
  TWEEN_RECORD_OR(*this);
  return Insert(static_cast<float>(r->lastStart), t);
}

Tween& Tween::AppendInterval(float seconds) {
  TWEEN_RECORD_OR(*this);
  // Just lengthens the sequence: the next Append lands after the gap, and with nothing behind it
  // the gap delays completion.
  if (r->sequence && !r->started) r->seqDuration += std::max(0.f, seconds);
  return *this;
}

Tween& Tween::PrependInterval(float seconds) {
  TWEEN_RECORD_OR(*this);
  if (!r->sequence || r->started) return *this;
  const double s = std::max(0.f, seconds);
  // Shifts callbacks as well as tweens, keeping their spacing.
  for (SeqItem& item : r->items) item.start += s;
  r->lastStart += s;
  r->seqDuration += s;
  return *this;
}

Tween& Tween::InsertCallback(float atSeconds, std::function<void()> fn) {
  TWEEN_RECORD_OR(*this);
  if (!r->sequence || r->started) {
    Debug::LogError("[Tween]: callbacks go into sequences that have not started");
    return *this;
  }
  const double at = std::max(0.f, atSeconds);
  // Index 0 marks the item as a callback, which SeqLocal runs only when moving forward.
  r->items.push_back(SeqItem{0, at, 0, std::move(fn)});
  r->seqDuration = std::max(r->seqDuration, at);
  return *this;
}

Tween& Tween::AppendCallback(std::function<void()> fn) {
  TWEEN_RECORD_OR(*this);
  return InsertCallback(static_cast<float>(r->seqDuration), std::move(fn));
}

#undef TWEEN_RECORD_OR

// ---- PageTween ----

Tween PageTween::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  return NewValueTween(ValueKind::Float, std::move(set), std::move(get), FromF(end), duration);
}
Tween PageTween::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration) {
  return NewValueTween(ValueKind::Vec2, std::move(set), std::move(get), FromV2(end), duration);
}
Tween PageTween::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration) {
  return NewValueTween(ValueKind::Vec3, std::move(set), std::move(get), FromV3(end), duration);
}
Tween PageTween::To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
  return NewValueTween(ValueKind::Col, std::move(set), std::move(get), FromC(end), duration);
}
Tween PageTween::To(std::function<int()> get, std::function<void(int)> set, int end, float duration) {
  return NewValueTween(ValueKind::Int, std::move(set), std::move(get), FromF(static_cast<float>(end)), duration);
}

// The transform is held as a Ref target, so destroying it ends the tween at its next running tick.
Tween PageTween::To(Transform* transform, TweenChannel channel, Vector3 end, float duration) {
  if (!transform) {
    Debug::LogError("[Tween]: no transform to tween");
    return {};
  }
  Tween t = NewValueTween(ValueKind::Channel, {}, {}, FromV3(end), duration);
  Record& r = R(t.index_);
  r.channel = channel;
  r.target = transform;
  r.hasTarget = true;
  return t;
}

Tween PageTween::NewSequence() {
  std::uint32_t i = Allocate();
  Record& r = R(i);
  r.sequence = true;
  // Goto applies no ease to a sequence itself; the children use their own.
  r.ease = TweenEase::Linear;
  return Tween(i, r.generation);
}

// A valueless tween of zero duration: the delay does the waiting and the first move after it
// completes at once. Even with a delay of 0 the callback waits for a tick instead of running
// inside this call.
Tween PageTween::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
  std::uint32_t i = Allocate();
  Record& r = R(i);
  r.ease = TweenEase::Linear;
  r.delay = std::max(0.f, delay);
  r.independent = ignoreTimeScale;
  r.onComplete = std::move(callback);
  return Tween(i, r.generation);
}

namespace {
// Goes by index and reads the size each time, since callbacks may add records during the loop.
// Children are passed over because they die with their sequence, so a target or id set only on a
// child does not match.
template <class Pred>
int KillWhere(Pred pred, bool complete) {
  Pool& p = TweenPool();
  int count = 0;
  for (std::uint32_t i = 1; i < p.records.size(); ++i) {
    Record& r = *p.records[i];
    if (!r.used || r.killed || r.parent || !pred(r)) continue;
    Tween(i, r.generation).Kill(complete);
    ++count;
  }
  return count;
}
}  // namespace

int PageTween::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  const ObjectId id = target->GetId();
  // Compares object ids rather than resolving the Ref for each record.
  return KillWhere([id](const Record& r) { return r.hasTarget && r.target.Id() == id; }, complete);
}
int PageTween::KillById(int id, bool complete) {
  return KillWhere([id](const Record& r) { return r.hasId && r.id == id; }, complete);
}
int PageTween::KillById(std::string_view id, bool complete) { return KillById(AnimatorStringToHash(id), complete); }
int PageTween::KillAll(bool complete) {
  return KillWhere([](const Record&) { return true; }, complete);
}

// A tween still waiting out its delay counts; paused, completed and sequence-owned ones do not.
bool PageTween::IsTweening(const Object* target) {
  if (!target) return false;
  const ObjectId id = target->GetId();
  for (const auto& r : TweenPool().records)
    if (r->used && !r->killed && !r->parent && r->hasTarget && r->target.Id() == id && r->playing && !r->complete)
      return true;
  return false;
}

// Includes paused tweens and completed ones kept by auto-kill off; a sequence counts as one.
int PageTween::ActiveCount() {
  int n = 0;
  for (const auto& r : TweenPool().records) n += r->used && !r->killed && !r->parent;
  return n;
}

std::size_t PageTween::PoolSize() { return TweenPool().records.size() - 1; }

// Fills the pool ahead of time so that later tweens need not allocate records.
void PageTween::Reserve(std::size_t records) {
  Pool& p = TweenPool();
  p.records.reserve(records + 1);
  p.freeList.reserve(records);
  p.pendingRelease.reserve(records);
  for (auto& l : p.lists) l.reserve(records);
  // The new records are handed out after the free ones, lowest index first, as records
  // made on demand would be.
  std::vector<std::uint32_t> added;
  while (p.records.size() < records + 1) {
    added.push_back(static_cast<std::uint32_t>(p.records.size()));
    p.records.emplace_back(std::make_unique<Record>());
  }
  // Allocate takes from the back, so the new indices go in front, reversed: free {5} plus new 6,
  // 7, 8 becomes {8, 7, 6, 5} and is handed out as 5, 6, 7, 8.
  p.freeList.insert(p.freeList.begin(), added.rbegin(), added.rend());
}

void PageTween::Update(TweenUpdate list, float deltaTime, float unscaledDeltaTime) {
  Pool& p = TweenPool();
  auto& entries = p.lists[static_cast<int>(list)];
  ++p.ticking;
  // Tweens created meanwhile wait for the next tick.
  const std::size_t n = entries.size();
  bool stale = false;
  for (std::size_t i = 0; i < n; ++i) {
    // Copied, because a callback that creates a tween can reallocate this list.
    const auto e = entries[i];
    Record* r = Live(e.index, e.generation);
    if (!r || r->parent || r->update != list) {
      stale = true;
      continue;
    }
    TickOne(e.index, r->independent ? unscaledDeltaTime : deltaTime);
  }
  --p.ticking;
  // Erased after the loop, so indices stay valid while it runs, and only when a dead, owned or
  // moved entry was met.
  if (stale) {
    std::erase_if(entries, [list](const Pool::Entry& e) {
      Record* r = Live(e.index, e.generation);
      return !r || r->parent || r->update != list;
    });
  }
  FlushReleased();
}

}  // namespace engine
