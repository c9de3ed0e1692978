/*
 * Builds controllers, either through the Add methods or from JSON, and compiles them into tables
 * an Animator can index. The Add methods only store names and mark the controller dirty. Compile
 * then checks those names, gives each animated property and path an index, writes the indices into
 * curves, states, transitions and conditions, and raises the version. FromJson fills a controller
 * through the same structures and compiles it at the end. The JSON readers and Compile log a
 * problem with its field and mostly go on, so that one run can show several.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {

using nlohmann::json;

int AnimatorStringToHash(std::string_view name) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  // Unsigned bytes keep characters above 127 from sign-extending, so a name hashes alike on every
  // platform.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

ClipCurve& AnimationClip::AddCurve(std::string path, std::string property, AnimationCurve curve) {
  // Reads EndTime before the curve is moved from. The length only grows here, so a longer one set
  // beforehand stays.
  length = std::max(length, curve.EndTime());
  curves.push_back(ClipCurve{std::move(path), std::move(property), std::move(curve)});
  return curves.back();
}

void AnimationClip::AddEvent(float time, std::string functionName, std::string stringParameter) {
  length = std::max(length, time);
  events.push_back(AnimationEvent{time, std::move(functionName), std::move(stringParameter)});
}

// Counting a missing or empty clip as one second lets exit times work without a clip and keeps
// users of the length from dividing by zero: exit time 0.5 then means 0.5 s.
float AnimatorState::ClipLength() const { return clip && clip->length > 0 ? clip->length : 1.f; }

AnimatorTransition& AnimatorTransition::When(std::string parameter, AnimatorConditionMode mode, float threshold) {
  conditions.push_back(AnimatorCondition{std::move(parameter), mode, threshold});
  return *this;
}

// Counts in clip lengths: 0.5 on a 2 s clip is 1 s. Conditions added as well must also hold before
// the transition is taken.
AnimatorTransition& AnimatorTransition::AtExitTime(float normalizedTime) {
  hasExitTime = true;
  exitTime = normalizedTime;
  return *this;
}

int AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
  dirty_ = true;
  int hash = AnimatorStringToHash(name);
  parameters_.push_back(AnimatorParameter{std::move(name), hash, type, defaultValue});
  return static_cast<int>(parameters_.size()) - 1;
}

AnimatorState& AnimatorController::AddState(std::string name, std::optional<AnimationClip> clip, bool loop) {
  dirty_ = true;
  // The first state becomes the default unless one was named before. This must precede the move of
  // name.
  if (defaultState_.empty()) defaultState_ = name;
  AnimatorState s;
  s.nameHash = AnimatorStringToHash(name);
  s.name = std::move(name);
  s.clip = std::move(clip);
  s.loop = loop;
  states_.push_back(std::move(s));
  return states_.back();
}

AnimatorTransition& AnimatorController::AddTransition(const std::string& from, std::string to) {
  dirty_ = true;
  for (auto& s : states_) {
    if (s.name == from) {
      s.transitions.emplace_back().to = std::move(to);
      return s.transitions.back();
    }
  }
  // An unknown source state fails the next Compile; the transition is kept aside.
  orphanSources_.push_back(from);
  // The caller still gets a transition to chain conditions on, and the failure shows only at
  // Compile.
  orphans_.emplace_back().to = std::move(to);
  return orphans_.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) {
  dirty_ = true;
  anyState_.emplace_back().to = std::move(to);
  return anyState_.back();
}

int AnimatorController::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == stateName) return static_cast<int>(i);
  return -1;
}

AnimatorState* AnimatorController::GetState(std::string_view stateName) {
  int i = FindState(stateName);
  if (i < 0) return nullptr;
  // The caller may edit the state through the pointer, so the tables count as out of date;
  // FindState looks up without that effect.
  dirty_ = true;
  return &states_[i];
}

int AnimatorController::FindStateByHash(int hash) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].nameHash == hash) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(int nameHash) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].nameHash == nameHash) return static_cast<int>(i);
  return -1;
}

namespace {

// Splits a name such as localScale.y into channel Scale and component 'y' - 'x' = 1. Only a wrong
// axis, as in localScale.w, fails; other names, including a bare localScale, pass as custom and
// are looked up when an Animator binds.
bool ParseProperty(const std::string& property, AnimatedProperty& out) {
  static const struct {
    const char* name;
    AnimatedProperty::Channel channel;
  } kChannels[] = {{"localPosition", AnimatedProperty::Channel::Position},
                   {"localEulerAngles", AnimatedProperty::Channel::Euler},
                   {"localScale", AnimatedProperty::Channel::Scale}};
  for (const auto& c : kChannels) {
    const std::string base = c.name;
    if (property.size() == base.size() + 2 && property.compare(0, base.size(), base) == 0 &&
        property[base.size()] == '.') {
      char axis = property.back();
      if (axis < 'x' || axis > 'z') return false;
      out.channel = c.channel;
      out.component = axis - 'x';
      return true;
    }
  }
  out.channel = AnimatedProperty::Channel::Custom;
  out.custom = property;
  return true;
}

}  // namespace

// Rebuilds the index tables from scratch and goes on after a problem, so one call can log several.
// The file name serves only as a label in the messages.
bool AnimatorController::Compile(const std::string& file) {
  const std::string where = file.empty() ? Str("AnimatorController '", name, "'") : file;
  bool ok = true;
  auto fail = [&](const std::string& field, const std::string& what) {
    Debug::LogError(Str(where, ": ", field, ": ", what));
    ok = false;
  };

  for (size_t i = 0; i < parameters_.size(); ++i)
    for (size_t k = 0; k < i; ++k)
      if (parameters_[k].name == parameters_[i].name) fail(Str("parameters[", i, "]"), Str("duplicate name '", parameters_[i].name, "'"));

  properties_.clear();
  paths_.clear();
  for (size_t si = 0; si < states_.size(); ++si) {
    AnimatorState& s = states_[si];
    // Computed again because a state handed out by AddState or GetState may have been renamed
    // since.
    s.nameHash = AnimatorStringToHash(s.name);
    for (size_t k = 0; k < si; ++k)
      if (states_[k].name == s.name) fail(Str("states[", si, "].name"), Str("duplicate state '", s.name, "'"));
    s.animatedProperties.clear();
    if (!s.clip) continue;
    AnimationClip& clip = *s.clip;
    // FireEvents walks the list in order, so it must be sorted; events at the same time stay in
    // the order they were added.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    for (size_t ci = 0; ci < clip.curves.size(); ++ci) {
      ClipCurve& c = clip.curves[ci];
      clip.length = std::max(clip.length, c.curve.EndTime());
      AnimatedProperty p;
      if (!ParseProperty(c.property, p)) {
        fail(Str("states[", si, "].clip.curves[", ci, "].property"), Str("unknown property '", c.property, "'"));
        continue;
      }
      p.path = c.path;
      auto pit = std::find(paths_.begin(), paths_.end(), c.path);
      // For a new path this is the present size, which is the index the push_back below gives it:
      // with two known paths, a third gets 2. It must be computed first, since push_back may
      // invalidate pit.
      p.pathIndex = static_cast<int>(pit - paths_.begin());
      if (pit == paths_.end()) paths_.push_back(c.path);
      int index = -1;
      // States that animate the same component share one index. ChangeState relies on this to tell
      // which properties the new state leaves alone.
      for (size_t k = 0; k < properties_.size(); ++k) {
        const auto& q = properties_[k];
        if (q.pathIndex == p.pathIndex && q.channel == p.channel && q.component == p.component && q.custom == p.custom)
          index = static_cast<int>(k);
      }
      if (index < 0) {
        properties_.push_back(p);
        index = static_cast<int>(properties_.size()) - 1;
      }
      c.propertyIndex = index;
      // A clip may animate one property twice; the list names it once, and the later curve's value
      // wins when evaluated.
      if (std::find(s.animatedProperties.begin(), s.animatedProperties.end(), index) == s.animatedProperties.end())
        s.animatedProperties.push_back(index);
    }
    for (const auto& e : clip.events) clip.length = std::max(clip.length, e.time);
  }

  auto resolve = [&](std::vector<AnimatorTransition>& list, const std::string& field) {
    for (size_t ti = 0; ti < list.size(); ++ti) {
      AnimatorTransition& t = list[ti];
      t.toIndex = FindState(t.to);
      if (t.toIndex < 0) fail(Str(field, "[", ti, "].to"), Str("no state '", t.to, "'"));
      // An empty condition list always holds, so such a transition would be taken at once on every
      // step.
      if (!t.hasExitTime && t.conditions.empty())
        fail(Str(field, "[", ti, "]"), "needs a condition or an exit time");
      for (size_t c = 0; c < t.conditions.size(); ++c) {
        AnimatorCondition& cond = t.conditions[c];
        cond.parameterIndex = FindParameter(AnimatorStringToHash(cond.parameter));
        if (cond.parameterIndex < 0)
          fail(Str(field, "[", ti, "].conditions[", c, "].parameter"), Str("no parameter '", cond.parameter, "'"));
      }
    }
  };
  for (size_t si = 0; si < states_.size(); ++si) resolve(states_[si].transitions, Str("states[", si, "].transitions"));
  resolve(anyState_, "anyState");

  for (const auto& from : orphanSources_) fail("transitions", Str("no source state '", from, "'"));

  // Without a named default the first state is used; -1 means there is no state to start in.
  defaultIndex_ = defaultState_.empty() ? (states_.empty() ? -1 : 0) : FindState(defaultState_);
  if (states_.empty()) fail("states", "a controller needs at least one state");
  else if (defaultIndex_ < 0) fail("defaultState", Str("no state '", defaultState_, "'"));

  ok_ = ok;
  dirty_ = false;
  // Rises after a failure too, because the tables have been rebuilt either way and bound animators
  // compare it to know their indices are stale.
  ++version_;
  return ok;
}

// ---- JSON ----

namespace {

// Collects the outcome of a whole read: Fail logs and clears ok, which nothing sets again, so the
// caller can read on and ask at the end. Holds file by reference, so that string must outlive it.
struct Reader {
  const std::string& file;
  bool ok = true;
  void Fail(const std::string& field, const std::string& what) {
    Debug::LogError(Str(file, ": ", field, ": ", what));
    ok = false;
  }
  bool Number(const json& j, const std::string& field, float& out) {
    if (!j.is_number()) {
      Fail(field, "expected a number");
      return false;
    }
    out = j.get<float>();
    return true;
  }
  // A missing key leaves out at the value it came with, so callers set defaults first; a wrong
  // type is an error and leaves it too. Types other than bool and float are read as strings.
  template <class T>
  void Optional(const json& obj, const char* key, const std::string& field, T& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
      if (it->is_boolean()) out = it->get<bool>();
      else Fail(field + "." + key, "expected true or false");
    } else if constexpr (std::is_same_v<T, float>) {
      Number(*it, field + "." + key, out);
    } else {
      if (it->is_string()) out = it->get<std::string>();
      else Fail(field + "." + key, "expected a string");
    }
  }
};

bool IsVectorProperty(const std::string& p) {
  return p == "localPosition" || p == "localEulerAngles" || p == "localScale";
}

// Turns each entry into one curve, or three for a whole vector: localScale with keys [0, [1, 1,
// 1]] and [2, [3, 1, 1]] gives a localScale.x going from 1 to 3, with y and z staying at 1. A
// faulty entry or key is logged and skipped, and reading goes on.
void ReadCurves(Reader& r, const json& j, const std::string& field, AnimationClip& clip) {
  if (!j.is_array()) return r.Fail(field, "expected an array");
  for (size_t i = 0; i < j.size(); ++i) {
    const json& c = j[i];
    const std::string f = Str(field, "[", i, "]");
    if (!c.is_object()) {
      r.Fail(f, "expected an object");
      continue;
    }
    std::string path, property, interpolation = "linear";
    r.Optional(c, "path", f, path);
    r.Optional(c, "property", f, property);
    r.Optional(c, "interpolation", f, interpolation);
    if (property.empty()) {
      r.Fail(f + ".property", "missing");
      continue;
    }
    CurveInterpolation mode = CurveInterpolation::Linear;
    if (interpolation == "smooth") mode = CurveInterpolation::Smooth;
    else if (interpolation == "constant") mode = CurveInterpolation::Constant;
    else if (interpolation != "linear") r.Fail(f + ".interpolation", Str("unknown '", interpolation, "' (linear, smooth, constant)"));
    auto keysIt = c.find("keys");
    if (keysIt == c.end() || !keysIt->is_array() || keysIt->empty()) {
      r.Fail(f + ".keys", "expected a non-empty array of keys");
      continue;
    }
    const bool vector = IsVectorProperty(property);
    std::vector<Keyframe> keys[3];
    bool tangents = false;
    for (size_t k = 0; k < keysIt->size(); ++k) {
      const json& key = (*keysIt)[k];
      const std::string kf = Str(f, ".keys[", k, "]");
      if (!key.is_array() || key.size() < 2) {
        r.Fail(kf, vector ? "expected [time, [x, y, z]]" : "expected [time, value]");
        continue;
      }
      float t = 0;
      if (!r.Number(key[0], kf + "[0]", t)) continue;
      if (vector) {
        if (!key[1].is_array() || key[1].size() != 3) {
          r.Fail(kf + "[1]", "expected [x, y, z]");
          continue;
        }
        for (int a = 0; a < 3; ++a) {
          float v = 0;
          if (r.Number(key[1][a], Str(kf, "[1][", a, "]"), v)) keys[a].push_back(Keyframe{t, v});
        }
      } else {
        Keyframe kfm{t, 0};
        if (!r.Number(key[1], kf + "[1]", kfm.value)) continue;
        // The form is [time, value, in, out]; both tangents must be present for either to be read.
        if (key.size() >= 4) {
          // One key with tangents turns AutoTangents off for the whole curve, so keys without them
          // keep a slope of 0.
          tangents = true;
          r.Number(key[2], kf + "[2]", kfm.inTangent);
          r.Number(key[3], kf + "[3]", kfm.outTangent);
        }
        keys[0].push_back(kfm);
      }
    }
    for (int a = 0; a < (vector ? 3 : 1); ++a) {
      AnimationCurve curve(std::move(keys[a]), mode);
      // The constructor has sorted the keys, which AutoTangents needs to find neighbours in time.
      // Vector keys carry no tangents, so smooth ones always come this way.
      if (mode == CurveInterpolation::Smooth && !tangents) curve.AutoTangents();
      clip.AddCurve(path, vector ? Str(property, ".", static_cast<char>('x' + a)) : property, std::move(curve));
    }
  }
}

void ReadClip(Reader& r, const json& j, const std::string& field, AnimationClip& clip) {
  if (!j.is_object()) return r.Fail(field, "expected an object");
  r.Optional(j, "name", field, clip.name);
  // Must be read before curves and events, which only lengthen the clip: 2 here with a last key at
  // 3 gives 3, and with a last key at 1 it stays 2.
  r.Optional(j, "length", field, clip.length);
  if (auto it = j.find("curves"); it != j.end()) ReadCurves(r, *it, field + ".curves", clip);
  if (auto it = j.find("events"); it != j.end()) {
    if (!it->is_array()) return r.Fail(field + ".events", "expected an array");
    for (size_t i = 0; i < it->size(); ++i) {
      const json& e = (*it)[i];
      const std::string f = Str(field, ".events[", i, "]");
      if (!e.is_object()) {
        r.Fail(f, "expected an object");
        continue;
      }
      AnimationEvent ev;
      r.Optional(e, "time", f, ev.time);
      r.Optional(e, "function", f, ev.functionName);
      r.Optional(e, "argument", f, ev.stringParameter);
      if (ev.functionName.empty()) r.Fail(f + ".function", "missing");
      else clip.AddEvent(ev.time, ev.functionName, ev.stringParameter);
    }
  }
}

// Only the shape is checked here; whether the target state and the parameters exist is left to
// Compile, when all states have been read.
void ReadTransitions(Reader& r, const json& j, const std::string& field, std::vector<AnimatorTransition>& out,
                     bool anyState) {
  if (!j.is_array()) return r.Fail(field, "expected an array");
  for (size_t i = 0; i < j.size(); ++i) {
    const json& t = j[i];
    const std::string f = Str(field, "[", i, "]");
    if (!t.is_object()) {
      r.Fail(f, "expected an object");
      continue;
    }
    AnimatorTransition tr;
    r.Optional(t, "to", f, tr.to);
    std::string trigger;
    r.Optional(t, "trigger", f, trigger);
    // Shorthand for a single condition; entries under conditions are added to it, and all must
    // hold.
    if (!trigger.empty()) tr.When(trigger);
    if (t.contains("exitTime")) {
      tr.hasExitTime = true;
      r.Optional(t, "exitTime", f, tr.exitTime);
    }
    // Read only for any-state transitions, since FindConditionTransition asks for it only there; a
    // state's own transition may lead back to itself regardless.
    if (anyState) r.Optional(t, "canTransitionToSelf", f, tr.canTransitionToSelf);
    if (auto it = t.find("conditions"); it != t.end()) {
      if (!it->is_array()) {
        r.Fail(f + ".conditions", "expected an array");
      } else {
        for (size_t c = 0; c < it->size(); ++c) {
          const json& cj = (*it)[c];
          const std::string cf = Str(f, ".conditions[", c, "]");
          if (!cj.is_object()) {
            r.Fail(cf, "expected an object");
            continue;
          }
          AnimatorCondition cond;
          // An omitted mode means If; threshold matters only to Greater and Less.
          std::string mode = "If";
          r.Optional(cj, "parameter", cf, cond.parameter);
          r.Optional(cj, "mode", cf, mode);
          r.Optional(cj, "threshold", cf, cond.threshold);
          if (mode == "If") cond.mode = AnimatorConditionMode::If;
          else if (mode == "IfNot") cond.mode = AnimatorConditionMode::IfNot;
          else if (mode == "Greater") cond.mode = AnimatorConditionMode::Greater;
          else if (mode == "Less") cond.mode = AnimatorConditionMode::Less;
          else r.Fail(cf + ".mode", Str("unknown '", mode, "' (If, IfNot, Greater, Less)"));
          tr.conditions.push_back(std::move(cond));
        }
      }
    }
    out.push_back(std::move(tr));
  }
}

}  // namespace

// Reads parameters, states, any-state transitions and the default, then compiles. Null comes back
// after any error, but only a wrong root or states value ends the reading early, so the log can
// show the rest.
std::unique_ptr<AnimatorController> AnimatorController::FromJson(const json& j, const std::string& file) {
  Reader r{file};
  if (!j.is_object()) {
    r.Fail("(root)", "expected an object");
    return nullptr;
  }
  auto c = std::make_unique<AnimatorController>();
  if (auto it = j.find("parameters"); it != j.end()) {
    if (!it->is_array()) r.Fail("parameters", "expected an array");
    else
      for (size_t i = 0; i < it->size(); ++i) {
        const json& p = (*it)[i];
        const std::string f = Str("parameters[", i, "]");
        if (!p.is_object()) {
          r.Fail(f, "expected an object");
          continue;
        }
        std::string pname, type = "Trigger";
        float def = 0;
        r.Optional(p, "name", f, pname);
        r.Optional(p, "type", f, type);
        if (auto d = p.find("default"); d != p.end()) {
          if (d->is_boolean()) def = d->get<bool>() ? 1.f : 0.f;
          else r.Number(*d, f + ".default", def);
        }
        if (pname.empty()) r.Fail(f + ".name", "missing");
        AnimatorParameterType pt = AnimatorParameterType::Trigger;
        if (type == "Float") pt = AnimatorParameterType::Float;
        else if (type == "Bool") pt = AnimatorParameterType::Bool;
        else if (type != "Trigger") r.Fail(f + ".type", Str("unknown '", type, "' (Trigger, Bool, Float)"));
        c->AddParameter(pname, pt, def);
      }
  }
  auto states = j.find("states");
  if (states == j.end() || !states->is_array()) {
    r.Fail("states", "expected an array of states");
    return nullptr;
  }
  for (size_t i = 0; i < states->size(); ++i) {
    const json& s = (*states)[i];
    const std::string f = Str("states[", i, "]");
    if (!s.is_object()) {
      r.Fail(f, "expected an object");
      continue;
    }
    std::string sname;
    r.Optional(s, "name", f, sname);
    // Reading goes on with an empty name to find further errors in this state; the failed reader
    // discards the controller at the end.
    if (sname.empty()) r.Fail(f + ".name", "missing");
    AnimatorState& st = c->AddState(sname);
    r.Optional(s, "speed", f, st.speed);
    r.Optional(s, "loop", f, st.loop);
    if (auto it = s.find("clip"); it != s.end()) {
      st.clip.emplace();
      ReadClip(r, *it, f + ".clip", *st.clip);
      if (st.clip->name.empty()) st.clip->name = sname;
    }
    if (auto it = s.find("behaviours"); it != s.end()) {
      if (!it->is_array()) r.Fail(f + ".behaviours", "expected an array of names");
      else
        for (size_t b = 0; b < it->size(); ++b) {
          if ((*it)[b].is_string()) st.behaviours.push_back((*it)[b].get<std::string>());
          else r.Fail(Str(f, ".behaviours[", b, "]"), "expected a name");
        }
    }
    if (auto it = s.find("transitions"); it != s.end()) ReadTransitions(r, *it, f + ".transitions", st.transitions, false);
  }
  if (auto it = j.find("anyState"); it != j.end()) ReadTransitions(r, *it, "anyState", c->anyState_, true);
  std::string def;
  r.Optional(j, "defaultState", "(root)", def);
  // Otherwise the first state stays the default, as set by AddState.
  if (!def.empty()) c->SetDefaultState(def);
  // Compile is not run after read errors: skipped states would make it report missing targets that
  // are in the file.
  if (!r.ok) return nullptr;
  if (!c->Compile(file)) return nullptr;
  return c;
}

}  // namespace engine
