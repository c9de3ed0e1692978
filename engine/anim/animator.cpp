/*
 * Plays controller state machines on game objects. After the frame's update a hook walks the live
 * animators; each takes transitions, advances its state's clock, evaluates the clip's curves and
 * sends the clip's events. Ready has to succeed before a state is touched, since it compiles the
 * controller and binds its tables to this object. Transform values are gathered by WriteValue and
 * applied by Flush. Behaviours and event receivers may change state or destroy the animator, so
 * entering a state bumps serial_ and callers test StillCurrent after such a callback.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/anim/animation_bindings.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Live animators, walked by the frame hook. Slots of animators that stop are cleared and
// compacted after the walk, so callbacks may enable, disable or destroy any of them.
struct AnimatorList {
  std::vector<Animator*> items;
  bool ticking = false;
  // Set when a slot was nulled during a walk, which tells TickAll that the list needs compacting.
  bool dirty = false;
  bool hooked = false;
};
AnimatorList& List() {
  static AnimatorList l;
  return l;
}

// Two states whose conditions lead to each other would otherwise keep Update looping forever.
// After this many changes the rest of the step is dropped.
constexpr int kMaxStateChangesPerStep = 8;

}  // namespace

Animator::~Animator() { Internal_SetLive(false); }

void Animator::TickAll() {
  AnimatorList& l = List();
  l.ticking = true;
  // The count is taken before the walk, so an animator that goes live during it is appended and
  // first ticks next frame. Access is by index because that append may reallocate the vector.
  const size_t n = l.items.size();
  for (size_t i = 0; i < n; ++i) {
    Animator* a = l.items[i];
    if (!a) continue;
    a->Update(a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
  }
  l.ticking = false;
  if (l.dirty) {
    size_t w = 0;
    for (size_t i = 0; i < l.items.size(); ++i) {
      if (!l.items[i]) continue;
      // An animator finds its own entry through liveSlot_, so the index has to follow the move:
      // [A, null, C] becomes [A, C] and C's slot goes from 2 to 1.
      l.items[i]->liveSlot_ = static_cast<int>(w);
      l.items[w++] = l.items[i];
    }
    l.items.resize(w);
    l.dirty = false;
  }
}

void Animator::Internal_SetLive(bool live) {
  // Repeated calls do nothing, so the destructor can call this whether or not the animator was
  // already stopped.
  if (live == live_) return;
  live_ = live;
  AnimatorList& l = List();
  if (live) {
    if (!l.hooked) {
      l.hooked = true;
      Engine::AddHook(FramePhase::AfterUpdate, [] { Animator::TickAll(); });
    }
    liveSlot_ = static_cast<int>(l.items.size());
    l.items.push_back(this);
    // Comes after the slot is recorded, because a behaviour entered by Restart may stop this
    // animator at once and removal needs a valid liveSlot_.
    Restart();
  } else if (liveSlot_ >= 0) {
    if (l.ticking) {
      l.items[liveSlot_] = nullptr;
      l.dirty = true;
    } else {
      // Outside a walk the last animator fills the gap, which avoids shifting the list but does
      // not keep its order.
      Animator* last = l.items.back();
      l.items[liveSlot_] = last;
      if (last) last->liveSlot_ = liveSlot_;
      l.items.pop_back();
    }
    liveSlot_ = -1;
  }
}

void Animator::SetController(AnimatorController* controller) {
  controller_ = controller;
  bound_ = false;
  noConditionMet_ = false;
  behaviours_.clear();
  current_ = -1;
  if (live_) Restart();
}

bool Animator::SetController(const std::string& resourcePath) {
  AnimatorController* c = Resources::Load<AnimatorController>(resourcePath);
  if (!c) {
    Debug::LogError(Str("Animator on '", gameObject()->name, "': no animator controller '", resourcePath, "'"));
    return false;
  }
  SetController(c);
  return true;
}

bool Animator::Ready() {
  AnimatorController* c = controller_.Get();
  if (!c) return false;
  if (!c->compiled() && !c->Compile()) return false;
  // Slots, parameters and behaviours are indexed by the controller's compiled tables, so a new
  // version makes the old indices meaningless. Everything is bound again and play starts over in
  // the default state.
  if (!bound_ || boundVersion_ != c->version()) {
    Bind(true);
    current_ = c->defaultStateIndex();
    time_ = 0;
    justEntered_ = true;
    noConditionMet_ = false;
  }
  return current_ >= 0;
}

// Defaults are whatever the object holds at this moment: bound with x at 5, it returns to 5 in
// states that do not animate x. Binding while a clip has moved the object would therefore take the
// moved values as defaults. Parameters also go back to their initial values.
void Animator::Bind(bool createBehaviours) {
  AnimatorController* c = controller_.Get();
  const auto& paths = c->paths();
  const auto& props = c->properties();
  paths_.assign(paths.size(), PathSlot{});
  for (size_t i = 0; i < paths.size(); ++i) {
    Transform* t = paths[i].empty() ? transform() : transform()->Find(paths[i]);
    paths_[i].transform = t;
    paths_[i].found = t != nullptr;
    if (!t)
      Debug::LogWarning(Str("Animator on '", gameObject()->name, "': controller '", c->name, "' animates '", paths[i],
                            "', which is not below this object"));
  }
  props_.assign(props.size(), PropertySlot{});
  for (size_t i = 0; i < props.size(); ++i) {
    const AnimatedProperty& p = props[i];
    PropertySlot& s = props_[i];
    Transform* t = paths_[p.pathIndex].transform.Get();
    // The slot stays unbound and WriteValue ignores it, so a missing child costs a warning and the
    // rest of the clip still plays.
    if (!t) continue;
    switch (p.channel) {
      case AnimatedProperty::Channel::Position: s.defaultValue = t->localPosition()[p.component]; s.bound = true; break;
      case AnimatedProperty::Channel::Euler: s.defaultValue = t->localEulerAngles()[p.component]; s.bound = true; break;
      case AnimatedProperty::Channel::Scale: s.defaultValue = t->localScale()[p.component]; s.bound = true; break;
      case AnimatedProperty::Channel::Custom: {
        s.binding = AnimationBindings::Find(p.custom);
        Object* target = s.binding && s.binding->find ? s.binding->find(*t->gameObject()) : nullptr;
        if (!target) {
          Debug::LogWarning(Str("Animator on '", gameObject()->name, "': property '", p.custom, "' of '", p.path,
                                s.binding ? "' has no target there" : "' is not a registered binding"));
          break;
        }
        s.target = target;
        s.defaultValue = s.binding->get ? s.binding->get(*target) : 0.f;
        s.bound = true;
        break;
      }
    }
  }
  marks_.assign(props.size(), 0);
  eventWarned_.assign(c->states().size(), 0);
  params_.resize(c->parameters().size());
  for (size_t i = 0; i < params_.size(); ++i) params_[i] = c->parameters()[i].defaultValue;
  noConditionMet_ = false;
  if (createBehaviours) {
    behaviours_.clear();
    behaviours_.resize(c->states().size());
    for (size_t s = 0; s < c->states().size(); ++s)
      for (const auto& name : c->states()[s].behaviours) {
        auto b = StateMachineBehaviour::Create(name);
        if (!b) {
          Debug::LogWarning(Str("Animator on '", gameObject()->name, "': state '", c->states()[s].name,
                                "' names an unregistered behaviour '", name, "'"));
          continue;
        }
        behaviours_[s].push_back(std::move(b));
      }
  }
  bound_ = true;
  boundVersion_ = c->version();
}

// Takes the object's present values as the new defaults and resets the parameters, but keeps the
// current state, its clock and the behaviour instances. An animator not yet bound goes through the
// full binding in Ready.
void Animator::Rebind() {
  if (!controller_.Get()) return;
  if (!bound_) {
    Ready();
    return;
  }
  Bind(false);
}

void Animator::Restart() {
  if (!Ready()) return;
  AnimatorController* c = controller_.Get();
  for (size_t i = 0; i < params_.size(); ++i) params_[i] = c->parameters()[i].defaultValue;
  // Values left by the state that was playing are undone first, since the default state may not
  // animate the same properties.
  for (size_t i = 0; i < props_.size(); ++i)
    if (props_[i].bound) WriteValue(static_cast<int>(i), props_[i].defaultValue);
  Flush();
  current_ = c->defaultStateIndex();
  time_ = 0;
  justEntered_ = true;
  noConditionMet_ = false;
  // Invalidates a state change or event pass further up the call stack, in case a callback led
  // here.
  ++serial_;
  Ref<Animator> self(this);
  const std::uint32_t serial = serial_;
  const AnimatorStateInfo info = InfoOf(current_, 0);
  for (auto& b : behaviours_[current_]) {
    b->OnStateEnter(*this, info, 0);
    if (!StillCurrent(self, serial)) return;
  }
}

float Animator::GetParam(int nameHash) const {
  const AnimatorController* c = controller_.Get();
  if (!c) return 0.f;
  int i = c->FindParameter(nameHash);
  return i >= 0 && i < static_cast<int>(params_.size()) ? params_[i] : 0.f;
}

void Animator::SetParam(int nameHash, float value, std::string_view nameForLog) {
  AnimatorController* c = controller_.Get();
  if (!c) {
    Debug::LogWarning(Str("Animator on '", gameObject()->name, "' has no controller"));
    return;
  }
  // Binding resets the parameters, so it must happen before the value is stored or the first
  // Update would overwrite it.
  Ready();
  int i = c->FindParameter(nameHash);
  if (i < 0 || i >= static_cast<int>(params_.size())) {
    Debug::LogWarning(Str("Animator on '", gameObject()->name, "': parameter '", nameForLog, "' does not exist"));
    return;
  }
  params_[i] = value;
  // A changed parameter may let a transition through, so the remembered "nothing found" no longer
  // counts.
  noConditionMet_ = false;
}

void Animator::SetTrigger(int nameHash) { SetParam(nameHash, 1.f, Str("#", nameHash)); }
void Animator::ResetTrigger(int nameHash) { SetParam(nameHash, 0.f, Str("#", nameHash)); }

// All conditions must hold, and an empty list holds at once. Comparisons are strict: Greater with
// threshold 3 fails at exactly 3.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    const float v = params_[c.parameterIndex];
    switch (c.mode) {
      case AnimatorConditionMode::If: if (v == 0.f) return false; break;
      case AnimatorConditionMode::IfNot: if (v != 0.f) return false; break;
      case AnimatorConditionMode::Greater: if (!(v > c.threshold)) return false; break;
      case AnimatorConditionMode::Less: if (!(v < c.threshold)) return false; break;
    }
  }
  return true;
}

// Clears just the triggers named by the transition being taken. A trigger that no transition has
// used stays set until one does or it is reset.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
  noConditionMet_ = false;
  const auto& params = controller_.Get()->parameters();
  for (const auto& c : t.conditions)
    if (params[c.parameterIndex].type == AnimatorParameterType::Trigger) params_[c.parameterIndex] = 0.f;
}

// Any-state transitions go before the state's own, and within each list the first match wins.
// Those with an exit time are passed over here.
int Animator::FindConditionTransition() {
  // The answer depends on the state and the parameters alone: while neither changed since
  // it last found nothing, it still finds nothing.
  if (noConditionMet_) return -1;
  const AnimatorController* c = controller_.Get();
  for (const auto& t : c->anyStateTransitions()) {
    if (t.toIndex == current_ && !t.canTransitionToSelf) continue;
    if (t.hasExitTime || !ConditionsHold(t)) continue;
    ConsumeTriggers(t);
    return t.toIndex;
  }
  for (const auto& t : c->states()[current_].transitions) {
    if (t.hasExitTime || !ConditionsHold(t)) continue;
    ConsumeTriggers(t);
    return t.toIndex;
  }
  noConditionMet_ = true;
  return -1;
}

// Returns the target of the transition reached earliest in this step, with its clock time in
// crossTime, or -1. On a tie the one listed first wins.
int Animator::FindExitTransition(double prev, double next, double& crossTime) {
  const AnimatorState& s = controller_.Get()->states()[current_];
  const double len = s.ClipLength();
  const AnimatorTransition* best = nullptr;
  double bestAt = 0;
  for (const auto& t : s.transitions) {
    if (!t.hasExitTime) continue;
    double at;
    const double point = t.exitTime * len;
    if (!s.loop || t.exitTime >= 1.0) {
      // Once past the exit time, the transition waits for its conditions (if any).
      if (next < point) continue;
      // If the conditions come true only after the exit point has passed, the transition is taken
      // at the start of this step and not back in the past.
      at = std::max(prev, point);
    } else {
      // Looping: every pass offers the exit point again.
      const double frac = t.exitTime - std::floor(t.exitTime);
      // Finds the first pass whose exit point is not before prev. With a 2 second clip, exit time
      // 0.25 and prev 4.4, (4.4 - 0.5) / 2 = 1.95 rounds up to 2, giving 4.5. The small
      // subtraction keeps rounding error from skipping a point that prev sits on.
      double k = std::ceil((prev - frac * len) / len - 1e-9);
      at = (k + frac) * len;
      if (at < prev) at += len;
      if (at > next + 1e-9) continue;
    }
    if (!ConditionsHold(t)) continue;
    if (!best || at < bestAt) {
      best = &t;
      bestAt = at;
    }
  }
  if (!best) return -1;
  ConsumeTriggers(*best);
  crossTime = bestAt;
  return best->toIndex;
}

// Takes a Ref and is static because the callback may have destroyed the animator, when its members
// must not be read. A differing serial means that a newer state change has taken over.
bool Animator::StillCurrent(const Ref<Animator>& self, std::uint32_t serial) {
  const Animator* a = self.Get();
  return a != nullptr && a->live_ && a->serial_ == serial && a->controller_.Get() != nullptr;
}

AnimatorStateInfo Animator::InfoOf(int state, double time) const {
  const AnimatorState& s = controller_.Get()->states()[state];
  AnimatorStateInfo info;
  info.name = s.name;
  info.nameHash = s.nameHash;
  info.speed = s.speed;
  info.loop = s.loop;
  const float len = s.ClipLength();
  // Length is in played seconds: a 2 second clip at speed -0.5 reports 4. normalizedTime is not
  // wrapped, so clock time 5 in that clip reads 2.5.
  info.length = s.speed != 0 ? len / std::fabs(s.speed) : len;
  info.normalizedTime = static_cast<float>(time / len);
  return info;
}

// The new state is in place before any callback runs, so a behaviour that calls Play starts from
// it and that nested change wins. False tells the caller to stop, as its own change has been
// superseded.
bool Animator::ChangeState(int to, float normalizedTime) {
  const int from = current_;
  const AnimatorStateInfo oldInfo = InfoOf(from, time_);
  const auto& states = controller_.Get()->states();
  current_ = to;
  time_ = normalizedTime * states[to].ClipLength();
  justEntered_ = true;
  noConditionMet_ = false;
  const std::uint32_t serial = ++serial_;
  // Properties the new state leaves alone go back to their defaults.
  for (int p : states[to].animatedProperties) marks_[p] = 1;
  // marks_ is scratch space that must be all zero between calls, so each mark is cleared as soon
  // as it is used.
  for (size_t i = 0; i < props_.size(); ++i) {
    if (!marks_[i] && props_[i].bound) WriteValue(static_cast<int>(i), props_[i].defaultValue);
    marks_[i] = 0;
  }
  Flush();
  Ref<Animator> self(this);
  for (auto& b : behaviours_[from]) {
    b->OnStateExit(*this, oldInfo, 0);
    if (!StillCurrent(self, serial)) return false;
  }
  const AnimatorStateInfo newInfo = InfoOf(to, time_);
  for (auto& b : behaviours_[to]) {
    b->OnStateEnter(*this, newInfo, 0);
    if (!StillCurrent(self, serial)) return false;
  }
  return true;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  if (!Ready()) {
    Debug::LogWarning(Str("Animator on '", gameObject()->name, "' cannot play '", stateName, "': no controller"));
    return;
  }
  int to = controller_.Get()->FindState(stateName);
  if (to < 0) {
    Debug::LogWarning(Str("Animator on '", gameObject()->name, "': no state '", stateName, "'"));
    return;
  }
  if (!ChangeState(to, normalizedTime)) return;
  // Shows the pose right away; otherwise the defaults written by ChangeState would stay visible
  // until the next Update.
  Evaluate(time_);
}

std::string_view Animator::GetCurrentStateName() const {
  const AnimatorController* c = controller_.Get();
  if (!c || current_ < 0 || current_ >= static_cast<int>(c->states().size())) return {};
  return c->states()[current_].name;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
  (void)layerIndex;
  const AnimatorController* c = controller_.Get();
  if (!c || current_ < 0 || current_ >= static_cast<int>(c->states().size())) return {};
  return InfoOf(current_, time_);
}

void Animator::Update(float deltaTime) {
  double dt = static_cast<double>(deltaTime) * speed;
  if (noConditionMet_) {
    // Nothing to play and no way out but on conditions that still do not hold (an idle
    // state waiting for a trigger): only the state's clock runs. (What Ready checks, with
    // the controller looked up once.)
    const AnimatorController* c = controller_.Get();
    if (c && c->compiled() && bound_ && boundVersion_ == c->version() && current_ >= 0) {
      const AnimatorState& s = c->states()[current_];
      if (!s.clip && !s.HasExitTimeTransition()) {
        time_ = time_ + dt * s.speed;
        justEntered_ = false;
        return;
      }
    }
  }
  if (!Ready()) return;
  Ref<Animator> self(this);
  for (int hop = 0; hop < kMaxStateChangesPerStep; ++hop) {
    // A condition transition uses up no time, so the state it leads to still gets the whole of dt.
    int to = FindConditionTransition();
    if (to >= 0) {
      if (!ChangeState(to, 0)) return;
      continue;
    }
    const AnimatorState& s = controller_.Get()->states()[current_];
    const double prev = time_;
    const double next = time_ + dt * s.speed;
    // Just after entry the start time itself counts, so an event at 0 fires. In later steps that
    // instant belonged to the step before, and counting it again would send the event twice.
    const bool inclusive = justEntered_;
    justEntered_ = false;
    double cross = 0;
    to = FindExitTransition(prev, next, cross);
    const std::uint32_t serial = serial_;
    if (to >= 0) {
      time_ = cross;
      Evaluate(cross);
      if (!FireEvents(prev, cross, inclusive) || !StillCurrent(self, serial)) return;
      // Converts the unused clip time back to animator time for the next state. At state speed 2,
      // a dt of 0.5 runs from 0 to 1; crossing at 0.8 leaves 0.1.
      dt = s.speed != 0 ? (next - cross) / s.speed : 0.0;
      if (!ChangeState(to, 0)) return;
      continue;
    }
    time_ = next;
    Evaluate(next);
    FireEvents(prev, next, inclusive);
    return;
  }
}

// Sends the events after from, up to and including to; backward play sends none. Returns false if
// a receiver changed the state or stopped the animator.
bool Animator::FireEvents(double from, double to, bool inclusiveFrom) {
  const AnimatorState& s = controller_.Get()->states()[current_];
  if (!s.clip || s.clip->events.empty() || to < from) return true;
  const double len = s.ClipLength();
  Ref<Animator> self(this);
  const std::uint32_t serial = serial_;
  // Non-looping clips play once: their events sit at their own time only.
  double firstPass = 0, lastPass = 0;
  if (s.loop && len > 0) {
    firstPass = std::floor(from / len);
    lastPass = std::min(std::floor(to / len), firstPass + 4);  // a huge step still ends
  }
  for (double pass = firstPass; pass <= lastPass; ++pass) {
    for (size_t e = 0; e < s.clip->events.size(); ++e) {
      const AnimationEvent& ev = s.clip->events[e];
      // Each pass repeats the events one clip length later. With a 2 second looping clip and an
      // event at 0.5, a step from 1.9 to 4.6 sends it at 2.5 and 4.5.
      const double at = pass * len + ev.time;
      if (at > to || at < from || (at == from && !inclusiveFrom)) continue;
      GameObject* go = gameObject();
      // The flag is kept per state, so after one unanswered event the state's other events fail
      // silently until the next binding.
      if (!go->SendMessage(ev.functionName, ev.stringParameter) && !eventWarned_[current_]) {
        eventWarned_[current_] = 1;
        Debug::LogWarning(Str("Animator on '", go->name, "': animation event '", ev.functionName, "' has no receiver"));
      }
      if (!StillCurrent(self, serial)) return false;
    }
  }
  return true;
}

void Animator::Evaluate(double time) {
  const AnimatorState& s = controller_.Get()->states()[current_];
  if (!s.clip) return;
  const double len = s.ClipLength();
  float t;
  // At exactly one clip length a looping clip shows its start, as fmod(2, 2) is 0, while a clip
  // that plays once holds its end.
  if (s.loop && len > 0) t = static_cast<float>(std::fmod(time, len));
  else t = static_cast<float>(std::clamp(time, 0.0, len));
  for (const ClipCurve& c : s.clip->curves)
    if (c.propertyIndex >= 0) WriteValue(c.propertyIndex, c.curve.Evaluate(t));
  Flush();
}

// Transform components only wait in the path slot until Flush, so x, y and z reach the transform
// in one call. Custom properties are set immediately.
void Animator::WriteValue(int property, float value) {
  const PropertySlot& slot = props_[property];
  if (!slot.bound) return;
  const AnimatedProperty& p = controller_.Get()->properties()[property];
  PathSlot& path = paths_[p.pathIndex];
  const unsigned char bit = static_cast<unsigned char>(1u << p.component);
  switch (p.channel) {
    case AnimatedProperty::Channel::Position: path.pos[p.component] = value; path.posMask |= bit; break;
    case AnimatedProperty::Channel::Euler: path.euler[p.component] = value; path.eulerMask |= bit; break;
    case AnimatedProperty::Channel::Scale: path.scale[p.component] = value; path.scaleMask |= bit; break;
    case AnimatedProperty::Channel::Custom:
      if (Object* target = slot.target.Get()) slot.binding->set(*target, value);
      break;
  }
}

void Animator::Flush() {
  for (PathSlot& p : paths_) {
    if (!(p.posMask | p.eulerMask | p.scaleMask)) continue;
    Transform* t = p.transform.Get();
    if (!t) {
      // The transform is gone, so its pending values are dropped.
      p.posMask = p.eulerMask = p.scaleMask = 0;
      continue;
    }
    if (p.posMask) {
      // Starts from the current vector so that components no curve drives keep what other code
      // gave them.
      Vector3 v = t->localPosition();
      for (int i = 0; i < 3; ++i)
        if (p.posMask & (1u << i)) v[i] = p.pos[i];
      t->SetLocalPosition(v);
    }
    if (p.eulerMask) {
      // Angles read back from a rotation are ambiguous; reuse the ones we wrote last
      // unless someone else has turned the object since.
      Vector3 v = p.hasLastEuler && t->localRotation() == p.lastRotation ? p.lastEuler : t->localEulerAngles();
      for (int i = 0; i < 3; ++i)
        if (p.eulerMask & (1u << i)) v[i] = p.euler[i];
      t->SetLocalEulerAngles(v);
      p.lastEuler = v;
      // Read back from the transform, so that the next comparison is against the rotation as it is
      // actually stored.
      p.lastRotation = t->localRotation();
      p.hasLastEuler = true;
    }
    if (p.scaleMask) {
      Vector3 v = t->localScale();
      for (int i = 0; i < 3; ++i)
        if (p.scaleMask & (1u << i)) v[i] = p.scale[i];
      t->SetLocalScale(v);
    }
    p.posMask = p.eulerMask = p.scaleMask = 0;
  }
}

}  // namespace engine
