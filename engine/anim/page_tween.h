#pragma once
// The page tween library: value tweens, sequences, loops, easing and callbacks, ticked
// once per frame (or late, or per physics step) by engine hooks.
//
//   Tween pulse = DoScale(button, 1.1f, 1.f).SetLoops(-1, LoopType::Yoyo).Pause();
//   Tween open = PageTween::NewSequence();
//   open.AppendInterval(1.f).Append(DoScale(next, 1.f, 0.5f)).SetUpdate(true).SetAutoKill(false).Pause();
//   open.Restart();
//
// A Tween is a checked handle: once its tween has been killed (or recycled for another),
// every call on it does nothing and IsActive() answers false. Tween records are pooled.
// A tween with a target (SetTarget, or any shortcut) is killed safely as soon as the target
// is destroyed; Kill(target) kills every tween of a target.
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/anim/tween_ease.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Transform;

enum class LoopType { Restart, Yoyo };
enum class TweenUpdate { Normal, Late, Fixed };

class Tween {
 public:
  Tween() = default;

  bool IsActive() const;    // not killed
  bool IsPlaying() const;
  bool IsComplete() const;
  bool IsSequence() const;
  // One pass, or every loop (infinite: -1).
  float Duration(bool includeLoops = true) const;
  float Elapsed(bool includeLoops = true) const;
  int CompletedLoops() const;

  // Settings. A tween inside a sequence follows the sequence's update and time settings.
  Tween& SetEase(TweenEase ease);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: forever
  Tween& SetDelay(float seconds);
  Tween& SetUpdate(bool independentOfTimeScale);
  Tween& SetUpdate(TweenUpdate update, bool independentOfTimeScale = false);
  Tween& SetAutoKill(bool autoKill);  // false: kept (paused at the end) for Restart
  Tween& SetRelative(bool relative = true);  // the end value is an offset from the start
  Tween& SetTarget(Object* target);
  Tween& SetId(int id);
  Tween& SetId(std::string_view id);

  Tween& OnStart(std::function<void()> fn);   // each time it starts playing from its beginning
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnStepComplete(std::function<void()> fn);  // end of every loop
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnKill(std::function<void()> fn);

  // Control.
  Tween& Pause();
  Tween& Play();
  Tween& TogglePause();
  // From the beginning (start values restored), playing; the delay runs again if asked.
  Tween& Restart(bool includeDelay = true);
  // Back to the beginning (start values restored), paused.
  Tween& Rewind(bool includeDelay = true);
  // Jumps to the end (does nothing for infinite loops); an auto-killed tween is then killed.
  void Complete();
  void Kill(bool complete = false);

  // Sequences (a tween added to one belongs to it from then on).
  Tween& Append(Tween t);
  Tween& Join(Tween t);  // at the start of the last added tween
  Tween& Insert(float atSeconds, Tween t);
  Tween& AppendInterval(float seconds);
  Tween& PrependInterval(float seconds);
  Tween& AppendCallback(std::function<void()> fn);
  Tween& InsertCallback(float atSeconds, std::function<void()> fn);

  bool operator==(const Tween&) const = default;
  explicit operator bool() const { return IsActive(); }

  // Internal: the pool slot this handle names.
  Tween(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}

 private:
  friend class PageTween;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

enum class TweenChannel { LocalScale, Position, LocalPosition, LocalEulerAngles };

class PageTween {
 public:
  // Any value through a getter and a setter; the getter is read when the tween starts.
  static Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
  static Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration);
  static Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration);
  static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
  static Tween To(std::function<int()> get, std::function<void(int)> set, int end, float duration);
  // A transform's own channel (no getter/setter objects); targets the transform.
  static Tween To(Transform* transform, TweenChannel channel, Vector3 end, float duration);

  static Tween NewSequence();
  static Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);

  // Answer how many tweens were affected.
  static int Kill(const Object* target, bool complete = false);
  static int KillById(int id, bool complete = false);
  static int KillById(std::string_view id, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(const Object* target);

  static int ActiveCount();         // live tweens outside sequences (playing or paused)
  static std::size_t PoolSize();    // records allocated so far (live and free)
  // Records for this many tweens at once made now, so starting them later allocates nothing.
  static void Reserve(std::size_t records);

  // Advances one list; the frame hooks call this.
  static void Update(TweenUpdate list, float deltaTime, float unscaledDeltaTime);

  static inline TweenEase defaultEase = TweenEase::OutQuad;

 private:
  friend class Tween;
};

}  // namespace engine
