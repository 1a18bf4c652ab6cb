/*
 * Plays a controller's states on a tree of objects: each layer runs one state, or two during a
 * fade, and the blended result is written to the bound objects. Advance moves the layers' clocks,
 * which collects passed events and takes transitions; then ApplyPose evaluates and writes the
 * channels, and DispatchEvents calls the handlers last. The controller is only read, while
 * parameters, layer clocks, bindings and rest values live in rt_. EnsureInitialized has to fill
 * the parameters and layers, and Bind the objects and rest values, before a pose can be written;
 * Advance sees to both.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace engine {

namespace {

// Bounds the work in CollectEvents: a clip of 0.0001 s would pass about 1000 times in a 0.1 s
// frame. Events of the passes beyond the limit are dropped.
constexpr int kMaxLoopsPerAdvance = 64;  // events of very short looping clips on a long frame

// The floor keeps clips of length 0 from causing a division or fmod by zero; every conversion
// between seconds and normalized time goes through here.
float ClipLength(const AnimState& s) {
  return std::max(s.clip->length, 1e-4f);
}

// Maps a layer's running clock, which is never wrapped itself, to a time inside the clip. fmod
// keeps the sign, so backward play needs the correction: with length 2, t = -0.5 becomes 1.5. A
// state that does not loop holds its first or last pose.
float ClipTime(const AnimState& s, double t) {
  const double len = ClipLength(s);
  if (s.loop) {
    double w = std::fmod(t, len);
    if (w < 0) w += len;
    return float(w);
  }
  return float(std::clamp(t, 0.0, len));
}

// Brings an angle difference into -180..180: 350 becomes 350 - 360 = -10.
float WrapDegrees(float d) {
  return d - 360.0f * std::round(d / 360.0f);
}

// Rotation takes the short way round: from 350 to 10 the difference -340 wraps to 20, so halfway
// gives 360, not 180. The active flag cannot be mixed and switches at half weight.
float Blend(AnimProperty p, float a, float b, float w) {
  if (p == AnimProperty::Active) return w < 0.5f ? a : b;
  if (p == AnimProperty::Rotation) return a + WrapDegrees(b - a) * w;
  return a + (b - a) * w;
}

float ReadProperty(const GameObject& o, AnimProperty p) {
  const Transform& t = o.transform();
  switch (p) {
    case AnimProperty::PositionX:
      return t.localPosition().x;
    case AnimProperty::PositionY:
      return t.localPosition().y;
    case AnimProperty::Rotation:
      return t.localRotation();
    case AnimProperty::ScaleX:
      return t.localScale().x;
    case AnimProperty::ScaleY:
      return t.localScale().y;
    case AnimProperty::Active:
      return o.activeSelf() ? 1.0f : 0.0f;
  }
  return 0;
}

}  // namespace

Animator::~Animator() {
  if (rt_.system) rt_.system->Remove(this);
}

// Parameters and layer states start over from the new controller's defaults. An inactive animator
// is not bound here; OnEnable does that, so the rest values are read from the pose it has then.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  rt_.initialized = false;
  rt_.bound = false;
  rt_.eventsChecked = false;
  EnsureInitialized();
  if (isActiveAndEnabled()) Bind();
}

// Runs on first use, so parameters can be set and states played before the first Advance; the
// const getters call it through a const_cast for the same reason. The order of params and layers
// matches the controller's, which makes its indices valid here.
void Animator::EnsureInitialized() {
  if (rt_.initialized) return;
  rt_.initialized = true;
  rt_.layers.clear();
  rt_.params.clear();
  if (!controller_) return;
  for (const AnimParameter& p : controller_->parameters) {
    ParamValue v;
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    v.b = p.defaultBool;
    rt_.params.push_back(v);
  }
  for (const AnimLayer& l : controller_->layers) {
    LayerState s;
    s.state = l.defaultState;
    s.weight = l.weight;
    rt_.layers.push_back(s);
  }
}

// Looks up each path once and reads the rest values from the pose the objects have at this moment.
// A call in the middle of an animation therefore takes the animated pose as rest.
void Animator::Bind() {
  EnsureInitialized();
  rt_.bound = true;
  rt_.bindings.clear();
  rt_.rest.clear();
  if (!controller_ || !gameObject()) return;
  for (const std::string& path : controller_->paths)
    rt_.bindings.emplace_back(path.empty() ? gameObject() : gameObject()->Find(path));
  const size_t n = controller_->channels.size();
  rt_.rest.assign(n, 0);
  rt_.out.assign(n, 0);
  rt_.layerOut.assign(n, 0);
  rt_.outSet.assign(n, 0);
  rt_.layerSet.assign(n, 0);
  for (size_t c = 0; c < n; ++c) {
    const auto& ch = controller_->channels[c];
    // A path without an object keeps rest value 0 and an empty reference, and ApplyPose skips its
    // channels.
    if (GameObject* o = rt_.bindings[size_t(ch.path)].get()) rt_.rest[c] = ReadProperty(*o, ch.property);
  }
}

void Animator::Rebind() {
  Bind();
}

// False for a path the controller does not use, for one whose object was not found, and before the
// first Bind.
bool Animator::IsBound(std::string_view path) const {
  if (!controller_) return false;
  for (size_t i = 0; i < controller_->paths.size() && i < rt_.bindings.size(); ++i)
    if (controller_->paths[i] == path) return rt_.bindings[i].get() != nullptr;
  return false;
}

void Animator::OnEnable() {
  // Bindings survive a disable, so enabling again does not mistake a half-played pose for the rest
  // pose.
  if (!rt_.bound) Bind();
  AnimationSystem::Current().Add(this);
}

void Animator::OnDisable() {
  if (rt_.system) rt_.system->Remove(this);
}

// Each text is logged once per animator, since callers may repeat the same mistake every frame.
void Animator::Warn(const std::string& what) const {
  if (rt_.warned.insert(what).second)
    Log::Info("animator on " + (gameObject() ? gameObject()->name() : std::string("?")) + ": " + what);
}

// ---- parameters ----

int Animator::ParameterId(std::string_view name) const {
  return controller_ ? controller_->FindParameter(name) : -1;
}

// Types must match exactly, so asking for a trigger as a bool also gives -1. The setters and
// getters that take an id ignore -1, so a failed lookup costs a warning and nothing else.
int Animator::Id(std::string_view name, AnimParamType type) const {
  const int id = ParameterId(name);
  if (id < 0) {
    Warn("no parameter \"" + std::string(name) + "\"");
    return -1;
  }
  if (controller_->parameters[size_t(id)].type != type) {
    Warn("parameter \"" + std::string(name) + "\" used with the wrong type");
    return -1;
  }
  return id;
}

void Animator::SetFloat(int id, float value) {
  EnsureInitialized();
  if (id >= 0 && size_t(id) < rt_.params.size()) rt_.params[size_t(id)].f = value;
}
void Animator::SetInteger(int id, int value) {
  EnsureInitialized();
  if (id >= 0 && size_t(id) < rt_.params.size()) rt_.params[size_t(id)].i = value;
}
void Animator::SetBool(int id, bool value) {
  EnsureInitialized();
  if (id >= 0 && size_t(id) < rt_.params.size()) rt_.params[size_t(id)].b = value;
}
// A trigger is stored as a bool that stays set until a transition uses it up or ResetTrigger
// clears it.
void Animator::SetTrigger(int id) {
  SetBool(id, true);
}
void Animator::ResetTrigger(int id) {
  SetBool(id, false);
}
float Animator::GetFloat(int id) const {
  const_cast<Animator*>(this)->EnsureInitialized();
  return id >= 0 && size_t(id) < rt_.params.size() ? rt_.params[size_t(id)].f : 0.0f;
}
int Animator::GetInteger(int id) const {
  const_cast<Animator*>(this)->EnsureInitialized();
  return id >= 0 && size_t(id) < rt_.params.size() ? rt_.params[size_t(id)].i : 0;
}
bool Animator::GetBool(std::string_view name) const {
  const int id = ParameterId(name);
  if (id < 0) {
    Warn("no parameter \"" + std::string(name) + "\"");
    return false;
  }
  const_cast<Animator*>(this)->EnsureInitialized();
  return rt_.params[size_t(id)].b;
}

// ---- states ----

int Animator::layerCount() const {
  return controller_ ? int(controller_->layers.size()) : 0;
}

float Animator::GetLayerWeight(int layer) const {
  const_cast<Animator*>(this)->EnsureInitialized();
  return layer >= 0 && size_t(layer) < rt_.layers.size() ? rt_.layers[size_t(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
  EnsureInitialized();
  // The weight of layer 0 is stored but has no effect on the pose, because ApplyPose counts that
  // layer as 1.
  if (layer >= 0 && size_t(layer) < rt_.layers.size())
    rt_.layers[size_t(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// Cuts to the state at once and drops a running fade. normalizedTime counts clip lengths: 0.5 in a
// 2 s clip starts at 1 s. An unknown layer or state changes nothing.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  EnsureInitialized();
  if (!controller_ || layer < 0 || size_t(layer) >= rt_.layers.size()) {
    Warn("Play(" + std::string(state) + "): no layer " + std::to_string(layer));
    return;
  }
  const AnimLayer& def = controller_->layers[size_t(layer)];
  const int s = def.FindState(state);
  if (s < 0) {
    Warn("Play: no state \"" + std::string(state) + "\"");
    return;
  }
  LayerState& L = rt_.layers[size_t(layer)];
  L.state = s;
  L.time = double(normalizedTime) * ClipLength(def.states[size_t(s)]);
  L.next = -1;
}

// Only two states can blend in a layer, so a fade that is still running is closed first and the
// new one starts from the state it was heading for.
void Animator::CrossFade(std::string_view state, float duration, int layer, float normalizedTime) {
  EnsureInitialized();
  if (!controller_ || layer < 0 || size_t(layer) >= rt_.layers.size()) {
    Warn("CrossFade(" + std::string(state) + "): no layer " + std::to_string(layer));
    return;
  }
  const AnimLayer& def = controller_->layers[size_t(layer)];
  const int s = def.FindState(state);
  if (s < 0) {
    Warn("CrossFade: no state \"" + std::string(state) + "\"");
    return;
  }
  LayerState& L = rt_.layers[size_t(layer)];
  if (L.next >= 0) {  // a fade in progress finishes at once
    L.state = L.next;
    L.time = L.nextTime;
    L.next = -1;
  }
  StartTransition(L, def, s, duration, normalizedTime);
}

// `offset` is in clip lengths of the target state. Without a duration the switch is immediate and
// `next` stays -1, which is the mark for no fade.
void Animator::StartTransition(LayerState& L, const AnimLayer& def, int to, float duration, float offset) {
  const double start = double(offset) * ClipLength(def.states[size_t(to)]);
  if (duration <= 0) {
    L.state = to;
    L.time = start;
    L.next = -1;
    return;
  }
  L.next = to;
  L.nextTime = start;
  L.fadeDuration = duration;
  L.fadeElapsed = 0;
}

// During a fade this still reports the outgoing state; GetNextStateInfo has the incoming one.
// normalizedTime is not wrapped, so 2.5 on a looping state means halfway through the third pass.
AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  AnimatorStateInfo info;
  const_cast<Animator*>(this)->EnsureInitialized();
  if (!controller_ || layer < 0 || size_t(layer) >= rt_.layers.size()) return info;
  const LayerState& L = rt_.layers[size_t(layer)];
  const AnimState& s = controller_->layers[size_t(layer)].states[size_t(L.state)];
  info.name = s.name;
  info.state = L.state;
  info.length = s.clip->length;
  info.normalizedTime = float(L.time / ClipLength(s));
  info.speed = EffectiveSpeed(s);
  info.loop = s.loop;
  return info;
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
  AnimatorStateInfo info;
  const_cast<Animator*>(this)->EnsureInitialized();
  if (!controller_ || layer < 0 || size_t(layer) >= rt_.layers.size()) return info;
  const LayerState& L = rt_.layers[size_t(layer)];
  if (L.next < 0) return info;
  const AnimState& s = controller_->layers[size_t(layer)].states[size_t(L.next)];
  info.name = s.name;
  info.state = L.next;
  info.length = s.clip->length;
  info.normalizedTime = float(L.nextTime / ClipLength(s));
  info.speed = EffectiveSpeed(s);
  info.loop = s.loop;
  return info;
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && size_t(layer) < rt_.layers.size() && rt_.layers[size_t(layer)].next >= 0;
}

// State speed, animator speed and the optional parameter multiply: 2 * 0.5 * -1 = -1 plays
// backwards at normal rate, and a zero in any of them stops the state's clock.
float Animator::EffectiveSpeed(const AnimState& s) const {
  float v = s.speed * speed;
  if (s.speedParameter >= 0 && size_t(s.speedParameter) < rt_.params.size())
    v *= rt_.params[size_t(s.speedParameter)].f;
  return v;
}

// ---- advancing ----

void Animator::Advance(float dt) {
  if (!controller_ || !gameObject()) return;
  EnsureInitialized();
  if (!rt_.bound) Bind();
  // Checked once per controller, at the first advance rather than on binding.
  if (!rt_.eventsChecked) {
    rt_.eventsChecked = true;
    for (const std::string& event : UnansweredEvents()) Warn(event + ": no such operation");
  }
  // A layer without weight still keeps time and takes transitions, but its events stay silent;
  // layer 0 fires whatever its weight.
  for (size_t i = 0; i < rt_.layers.size(); ++i) AdvanceLayer(i, dt, i == 0 || rt_.layers[i].weight > 0);
  ApplyPose();
  // Handlers run after the pose is written, so they see the objects as posed for this frame.
  DispatchEvents();
}

// All conditions must hold, and an empty list does. Greater and Less compare as floats, while
// Equals and NotEqual use the integer value against the rounded threshold, so 2.6 counts as 3.
bool Animator::ConditionsHold(const AnimTransition& t) const {
  for (const AnimCondition& c : t.conditions) {
    const ParamValue& v = rt_.params[size_t(c.parameter)];
    const bool isInt = controller_->parameters[size_t(c.parameter)].type == AnimParamType::Int;
    const float x = isInt ? float(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If:
        ok = v.b;
        break;
      case ConditionMode::IfNot:
        ok = !v.b;
        break;
      case ConditionMode::Greater:
        ok = x > c.threshold;
        break;
      case ConditionMode::Less:
        ok = x < c.threshold;
        break;
      case ConditionMode::Equals:
        ok = v.i == int(std::lround(c.threshold));
        break;
      case ConditionMode::NotEqual:
        ok = v.i != int(std::lround(c.threshold));
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Moves the clocks first and looks for transitions after, so a transition taken now begins to fade
// on the next advance.
void Animator::AdvanceLayer(size_t index, float dt, bool fires) {
  const AnimLayer& def = controller_->layers[index];
  LayerState& L = rt_.layers[index];
  const AnimState& cur = def.states[size_t(L.state)];
  const double t0 = L.time;
  L.time += double(dt) * EffectiveSpeed(cur);
  if (fires) CollectEvents(cur, t0, L.time);
  if (L.next >= 0) {
    const AnimState& nx = def.states[size_t(L.next)];
    const double n0 = L.nextTime;
    L.nextTime += double(dt) * EffectiveSpeed(nx);
    if (fires) CollectEvents(nx, n0, L.nextTime);
    // The fade follows the animator's speed but not the speeds of the two states. The absolute
    // value lets it finish in backward play too; at speed 0 it stands still.
    L.fadeElapsed += dt * std::fabs(speed);
    if (L.fadeElapsed >= L.fadeDuration) {
      L.state = L.next;
      L.time = L.nextTime;
      L.next = -1;
    }
    return;  // a transition runs to its end before another is considered
  }
  const double len = ClipLength(cur);
  const double n0 = t0 / len, n1 = L.time / len;
  // On a looping state an exit time below 1 counts only in the advance that crosses it: with
  // exitTime 0.75, going from 1.7 to 1.8 raises the floor from 0 to 1. If the conditions fail in
  // that advance, the next chance is one loop later. Otherwise reaching the time once is enough.
  auto exitReached = [&](const AnimTransition& t) {
    if (!t.hasExitTime) return true;
    if (cur.loop && t.exitTime < 1) return std::floor(n1 - t.exitTime) > std::floor(n0 - t.exitTime);
    return n1 >= t.exitTime;
  };
  auto tryTake = [&](int ti) {
    const AnimTransition& t = def.transitions[size_t(ti)];
    if (t.from < 0 && t.to == L.state && !t.canTransitionToSelf) return false;
    // Triggers are cleared only after both checks pass, so a trigger set early waits for the exit
    // time.
    if (!ConditionsHold(t) || !exitReached(t)) return false;
    for (const AnimCondition& c : t.conditions)  // triggers are used up by the transition they fire
      if (controller_->parameters[size_t(c.parameter)].type == AnimParamType::Trigger)
        rt_.params[size_t(c.parameter)].b = false;
    StartTransition(L, def, t.to, t.duration, t.offset);
    return true;
  };
  // Transitions from any state go before the state's own; within each list the first that can be
  // taken wins, and at most one is taken per advance.
  for (int ti : def.anyTransitions)
    if (tryTake(ti)) return;
  for (int ti : cur.transitions)
    if (tryTake(ti)) return;
}

// Stores pointers into the clip, which the shared controller keeps alive; DispatchEvents empties
// the list in the same Advance.
void Animator::CollectEvents(const AnimState& s, double t0, double t1) {
  const auto& events = s.clip->events;
  if (events.empty() || t0 == t1) return;
  const bool forward = t1 > t0;
  const double lo = forward ? t0 : t1, hi = forward ? t1 : t0;
  // Each event time e (plus whole loops when looping) fires when it lies in [t0, t1)
  // going forward, (t1, t0] going backward, so consecutive advances never share a time.
  auto inside = [&](double e) { return forward ? (e >= lo && e < hi) : (e > lo && e <= hi); };
  if (!s.loop) {
    for (const AnimEvent& e : events)
      if (inside(e.time)) rt_.events.push_back(&e);
    return;
  }
  // With length 1, going from 0.9 to 2.1 gives firstLoop 0 and two more passes. An event at 0.95
  // fires twice, at 0.95 and 1.95; one at 0.25 fires once, at 1.25.
  const double len = ClipLength(s);
  const double firstLoop = std::floor(lo / len);
  // Counted in whole numbers: past 2^53 adding 1 to a double changes nothing.
  const double span = std::floor(hi / len) - firstLoop;
  const int loops = span >= kMaxLoopsPerAdvance ? kMaxLoopsPerAdvance : span > 0 ? static_cast<int>(span) : 0;
  for (int i = 0; i <= loops; ++i) {
    const double k = firstLoop + i;
    for (const AnimEvent& e : events) {
      // A given clip length can be shorter than an event's time; a looping state never gets that
      // far, and the event must not spill into the next pass.
      if (e.time > len) continue;
      if (inside(e.time + k * len)) rt_.events.push_back(&e);
    }
  }
}

// Fills layerOut for the channels this layer animates and marks them in layerSet. Both are scratch
// space shared by the layers, so ApplyPose has to use the result before it evaluates the next one.
void Animator::EvaluateLayer(size_t index) {
  const AnimLayer& def = controller_->layers[index];
  const LayerState& L = rt_.layers[index];
  std::fill(rt_.layerSet.begin(), rt_.layerSet.end(), 0);
  const AnimState& cur = def.states[size_t(L.state)];
  const float tc = ClipTime(cur, L.time);
  for (const AnimTrack& t : cur.clip->tracks) {
    rt_.layerOut[size_t(t.channel)] = t.Evaluate(tc);
    rt_.layerSet[size_t(t.channel)] = 1;
  }
  if (L.next < 0) return;
  const float w = L.fadeDuration > 0 ? std::clamp(L.fadeElapsed / L.fadeDuration, 0.0f, 1.0f) : 1.0f;
  const AnimState& nx = def.states[size_t(L.next)];
  const float tn = ClipTime(nx, L.nextTime);
  // Channels only the old state animates fade back towards their rest values.
  for (size_t c = 0; c < rt_.layerSet.size(); ++c)
    if (rt_.layerSet[c]) rt_.layerSet[c] = 2;  // 2: from the current state only, so far
  for (const AnimTrack& t : nx.clip->tracks) {
    const size_t c = size_t(t.channel);
    const AnimProperty p = controller_->channels[c].property;
    // A channel that only the new state animates fades in from its rest value.
    const float from = rt_.layerSet[c] ? rt_.layerOut[c] : rt_.rest[c];
    rt_.layerOut[c] = Blend(p, from, t.Evaluate(tn), w);
    rt_.layerSet[c] = 1;
  }
  // What is still marked 2 has no track in the new state. With value 30, rest 0 and w = 0.25 it
  // gives 22.5.
  for (size_t c = 0; c < rt_.layerSet.size(); ++c) {
    if (rt_.layerSet[c] != 2) continue;
    rt_.layerOut[c] = Blend(controller_->channels[c].property, rt_.layerOut[c], rt_.rest[c], w);
    rt_.layerSet[c] = 1;
  }
}

// Stacks the layers from the first up, each blended over the result below it, and only then
// touches the objects, so an object gets one final value per channel instead of each layer's in
// turn.
void Animator::ApplyPose() {
  const size_t n = controller_->channels.size();
  // Guards the indexing below: the rest values have the channel count only after a Bind that found
  // a controller and an object.
  if (n == 0 || rt_.rest.size() != n) return;
  std::fill(rt_.outSet.begin(), rt_.outSet.end(), 0);
  for (size_t li = 0; li < rt_.layers.size(); ++li) {
    const float lw = li == 0 ? 1.0f : rt_.layers[li].weight;
    if (lw <= 0) continue;
    EvaluateLayer(li);
    for (size_t c = 0; c < n; ++c) {
      if (!rt_.layerSet[c]) continue;
      // Where no lower layer animates the channel, the rest value is the base: with rest 10, layer
      // value 20 and weight 0.5 the result is 15.
      const float below = rt_.outSet[c] ? rt_.out[c] : rt_.rest[c];
      rt_.out[c] =
          lw >= 1 ? rt_.layerOut[c] : Blend(controller_->channels[c].property, below, rt_.layerOut[c], lw);
      rt_.outSet[c] = 1;
    }
  }
  // Write per object: position and scale as one vector each, only what changed.
  Ref<Animator> self(this);
  for (size_t c = 0; c < n; ++c) {
    // Channels that no contributing layer animates are not written, so other code can move them.
    if (!rt_.outSet[c]) continue;
    const auto& ch = controller_->channels[c];
    GameObject* o = rt_.bindings[size_t(ch.path)].get();
    if (!o) continue;
    Transform& t = o->transform();
    const float v = rt_.out[c];
    switch (ch.property) {
      case AnimProperty::PositionX: {
        // Read again for each channel, because x and y are separate channels and the write must
        // keep what the other one has just set.
        Vec3 p = t.localPosition();
        if (p.x != v) t.SetLocalPosition(Vec3{v, p.y, p.z});
        break;
      }
      case AnimProperty::PositionY: {
        Vec3 p = t.localPosition();
        if (p.y != v) t.SetLocalPosition(Vec3{p.x, v, p.z});
        break;
      }
      case AnimProperty::Rotation:
        if (t.localRotation() != v) t.SetLocalRotation(v);
        break;
      case AnimProperty::ScaleX: {
        Vec3 s = t.localScale();
        if (s.x != v) t.SetLocalScale(Vec3{v, s.y, s.z});
        break;
      }
      case AnimProperty::ScaleY: {
        Vec3 s = t.localScale();
        if (s.y != v) t.SetLocalScale(Vec3{s.x, v, s.z});
        break;
      }
      case AnimProperty::Active:
        o->SetActive(v >= 0.5f);  // may run OnEnable/OnDisable hooks
        if (!self) return;
        break;
    }
  }
}

// Lists events that no component would answer, each text once. An object that cannot tell gives no
// value, which counts as answered, so only certain misses are reported.
std::vector<std::string> Animator::UnansweredEvents() const {
  std::vector<std::string> out;
  if (!controller_ || !gameObject()) return out;
  std::set<const AnimationClip*> seen;  // a clip may serve several states
  for (const AnimLayer& layer : controller_->layers)
    for (const AnimState& state : layer.states) {
      if (!seen.insert(state.clip.get()).second) continue;
      for (const AnimEvent& e : state.clip->events) {
        const std::string line =
            controller_->source + " clip " + state.clip->name + " event \"" + e.function + "\"";
        if (!gameObject()->AnswersMessage(e.function).value_or(true) &&
            std::find(out.begin(), out.end(), line) == out.end())
          out.push_back(line);
      }
    }
  return out;
}

void Animator::DispatchEvents() {
  if (rt_.events.empty()) return;
  // Taking the list out first leaves rt_.events empty for the next advance, even when the loop
  // stops early. Events go out layer by layer, and within a layer the current state's come before
  // the next state's.
  std::vector<const AnimEvent*> events;
  events.swap(rt_.events);
  const auto keep = controller_;  // the events live in it, even if a handler swaps controllers
  Ref<Animator> self(this);
  Ref<GameObject> object(gameObject());
  for (const AnimEvent* e : events) {
    GameObject* o = object.get();
    // A handler may destroy the object or this animator; the remaining events are then dropped.
    if (!o || !self) return;
    if (!o->SendMessage(e->function, e->arg))
      Warn("no component handles event \"" + e->function + "\"; no such operation");
  }
}

}  // namespace engine
