/*
 * Implements the ownership and stepping of coroutine frames. A Routine owns its frame, and a frame
 * in turn owns the nested routine it waits on, so destroying the outermost one frees the whole
 * chain. Each co_await records its wait in the promise's `current`, which whoever steps the
 * routine reads before resuming it.
 */
#include "engine/core/routine.h"

#include <exception>
#include <new>

#include "engine/core/block_pool.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

// Frames come from the block pool: starting a routine every frame allocates nothing once
// the pool has warmed up.
void* RoutinePromise::operator new(std::size_t size) { return BlockPool::Allocate(size); }

void RoutinePromise::operator delete(void* p, std::size_t size) noexcept { BlockPool::Free(p, size); }

RoutinePromise::~RoutinePromise() { ClearCurrent(); }

void RoutinePromise::ClearCurrent() {
  if (current.nested) current.nested.destroy();
  current = YieldInstruction{};
}

Routine RoutinePromise::get_return_object() { return Routine(RoutineHandle::from_promise(*this)); }

void RoutinePromise::unhandled_exception() {
  try {
    // Rethrown only to find out its type. Once logged, the exception goes no further and the
    // routine counts as ended.
    throw;
  } catch (const std::exception& e) {
    Debug::LogException(Str("routine: ", e.what()));
  } catch (...) {
    Debug::LogException("routine: unknown exception");
  }
}

std::suspend_always RoutinePromise::await_transform(YieldInstruction y) {
  ClearCurrent();
  current = std::move(y);
  waitFrame = Time::frameCount;
  waited = 0;
  return {};
}

RoutinePromise::NestedAwaiter RoutinePromise::await_transform(Routine&& r) {
  RoutineHandle child = r.Release();
  if (!child) return {true};
  // Drops a wait left over from stepping the child by hand before it runs on.
  child.promise().ClearCurrent();
  child.resume();
  // A child that ends without waiting costs its parent no suspension: the awaiter reports ready
  // and the parent runs straight on.
  if (child.done()) {
    child.destroy();
    return {true};
  }
  YieldInstruction y;
  y.kind = YieldInstruction::Kind::Routine;
  y.nested = child;
  (void)await_transform(std::move(y));
  return {false};
}

std::suspend_always RoutinePromise::await_transform(Coroutine c) {
  YieldInstruction y;
  y.kind = YieldInstruction::Kind::Started;
  y.started = c;
  return await_transform(std::move(y));
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(o.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool Routine::MoveNext() {
  if (Done()) return false;
  handle_.promise().ClearCurrent();
  handle_.resume();
  return !handle_.done();
}

YieldInstruction Routine::TakeCurrent() {
  YieldInstruction y = std::move(handle_.promise().current);
  // Moving a coroutine handle only copies it, so the promise must be reset here; otherwise both
  // sides would own the nested frame and destroy it twice.
  handle_.promise().current = YieldInstruction{};
  return y;
}

}  // namespace engine
