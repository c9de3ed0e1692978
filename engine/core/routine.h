#pragma once
// Timed routines as C++20 coroutines.
//
//   Routine Blink(int times) {
//     for (int i = 0; i < times; ++i) { Toggle(); co_await WaitForSeconds(0.5f); }
//   }
//   StartCoroutine(Blink(3));
//
// A routine is lazy until started; once started it runs at once up to its first wait.
// A routine can also be stepped by hand (MoveNext / Current), which lets a wrapper run
// another routine's body one step at a time and forward its waits.
#include "engine/core/coroutine_compat.h"
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

struct RoutinePromise;
using RoutineHandle = std::coroutine_handle<RoutinePromise>;

// Handle of a started routine; empty when starting failed or the routine has ended.
struct Coroutine {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
  explicit operator bool() const { return slot != 0; }
  bool operator==(const Coroutine&) const = default;
};

// What a routine is waiting for.
struct YieldInstruction {
  enum class Kind : std::uint8_t {
    None,             // run again in the next frame
    Seconds,          // scaled game time
    SecondsRealtime,  // unscaled time
    EndOfFrame,       // after rendering, this frame
    Until,            // until the predicate answers true
    While,            // while the predicate answers true
    Routine,          // another routine, run inline until it ends
    Started,          // a routine started separately, until it ends
  };
  Kind kind = Kind::None;
  double seconds = 0;
  std::function<bool()> predicate;
  RoutineHandle nested;  // owned while kind == Routine
  Coroutine started;
};

struct WaitForNextFrame : YieldInstruction {
  WaitForNextFrame() { kind = Kind::None; }
};
struct WaitForSeconds : YieldInstruction {
  explicit WaitForSeconds(double s) { kind = Kind::Seconds; seconds = s; }
};
struct WaitForSecondsRealtime : YieldInstruction {
  explicit WaitForSecondsRealtime(double s) { kind = Kind::SecondsRealtime; seconds = s; }
};
struct WaitForEndOfFrame : YieldInstruction {
  WaitForEndOfFrame() { kind = Kind::EndOfFrame; }
};
struct WaitUntil : YieldInstruction {
  explicit WaitUntil(std::function<bool()> p) { kind = Kind::Until; predicate = std::move(p); }
};
struct WaitWhile : YieldInstruction {
  explicit WaitWhile(std::function<bool()> p) { kind = Kind::While; predicate = std::move(p); }
};

class Routine;

struct RoutinePromise {
  // A user-declared constructor: without it g++ 12 would initialise this aggregate from
  // the coroutine's own arguments.
  RoutinePromise() {}
  ~RoutinePromise();

  // Coroutine frames come from per-size free lists, so starting routines in steady state
  // (an object's every stage of a trip, a bounce per spawn) allocates nothing once warm.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

  Routine get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();

  std::suspend_always await_transform(YieldInstruction y);
  struct NestedAwaiter {
    bool done;
    bool await_ready() const noexcept { return done; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };
  // Runs the other routine inline: it starts at once and this one resumes when it ends.
  NestedAwaiter await_transform(Routine&& r);
  std::suspend_always await_transform(Coroutine c);

  void ClearCurrent();

  YieldInstruction current;
  // Bookkeeping of the current wait, kept by the scheduler.
  std::uint64_t waitFrame = 0;
  double waited = 0;
};

class Routine {
 public:
  using promise_type = RoutinePromise;
  Routine() = default;
  explicit Routine(RoutineHandle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  // Runs the body up to its next wait; false once it has ended.
  bool MoveNext();
  // The wait the body is suspended on.
  const YieldInstruction& Current() const { return handle_.promise().current; }
  // Takes the current wait out (with ownership of a nested routine), to forward it.
  YieldInstruction TakeCurrent();

  RoutineHandle Release() { return std::exchange(handle_, {}); }

 private:
  RoutineHandle handle_;
};

}  // namespace engine
