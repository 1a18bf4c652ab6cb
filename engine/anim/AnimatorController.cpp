/*
 * Turns designer JSON into a shared, read-only controller and keeps controllers by name. Get looks
 * in the registry and on a miss goes through Load to FromJson, which reads parameters, then clips,
 * then layers, because conditions and states name the earlier parts and store them as indices or
 * pointers. Within a layer, states come before transitions for the same reason. A piece that can't
 * be used is dropped and the rest kept, so stored indices count kept entries, not positions in the
 * file. Channel numbers are given last, when the set of clips is complete.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/base/JsonFields.h"
#include "engine/base/Log.h"
#include "engine/scene/Assets.h"

namespace engine {

namespace {

bool ParseType(const std::string& s, AnimParamType& out) {
  if (s == "float")
    out = AnimParamType::Float;
  else if (s == "int")
    out = AnimParamType::Int;
  else if (s == "bool")
    out = AnimParamType::Bool;
  else if (s == "trigger")
    out = AnimParamType::Trigger;
  else
    return false;
  return true;
}

bool ParseMode(const std::string& s, ConditionMode& out) {
  if (s == "if")
    out = ConditionMode::If;
  else if (s == "ifNot")
    out = ConditionMode::IfNot;
  else if (s == "greater")
    out = ConditionMode::Greater;
  else if (s == "less")
    out = ConditionMode::Less;
  else if (s == "equals")
    out = ConditionMode::Equals;
  else if (s == "notEqual")
    out = ConditionMode::NotEqual;
  else
    return false;
  return true;
}

// Decides which comparisons make sense for a parameter type. For example, ["hp", "equals", 3] is
// accepted when hp is an int and refused when it is a float, which takes only greater and less.
bool ModeFits(AnimParamType t, ConditionMode m) {
  switch (t) {
    case AnimParamType::Trigger:
      return m == ConditionMode::If;
    case AnimParamType::Bool:
      return m == ConditionMode::If || m == ConditionMode::IfNot;
    case AnimParamType::Float:
      return m == ConditionMode::Greater || m == ConditionMode::Less;
    case AnimParamType::Int:
      return m != ConditionMode::If && m != ConditionMode::IfNot;
  }
  // Reached only by a value outside the enum, since each named type returns above.
  return false;
}

// Exit times, offsets and blend durations are in lengths of the state's clip.
constexpr float kMaxNormalizedTime = 1000;
// A state's playback speed, times its clip's own.
constexpr float kMaxSpeed = 100;

using ClipMap = std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>>;

// Resolves one condition's parameter name to an index, so ctl.parameters must already be filled.
// On failure `error` holds only the reason, to which the caller adds the place, and `out` may be
// half filled and must not be used.
bool ParseCondition(const Json& c, const AnimatorController& ctl, AnimCondition& out, std::string& error) {
  if (!c.is_array() || c.empty() || !c[0].is_string()) {
    error = "a condition is [parameter], [parameter, mode] or [parameter, mode, value]";
    return false;
  }
  const std::string param = c[0].get<std::string>();
  out.parameter = ctl.FindParameter(param);
  if (out.parameter < 0) {
    error = "unknown parameter \"" + param + "\"";
    return false;
  }
  const AnimParamType type = ctl.parameters[size_t(out.parameter)].type;
  // The short form ["vomit"] keeps this mode. It is enough for triggers and bools; a number has
  // nothing to compare with, so the branch below refuses it.
  out.mode = ConditionMode::If;
  if (c.size() >= 2) {
    if (!c[1].is_string() || !ParseMode(c[1].get<std::string>(), out.mode)) {
      error = "condition on \"" + param + "\": mode must be if, ifNot, greater, less, equals or notEqual";
      return false;
    }
  } else if (type == AnimParamType::Float || type == AnimParamType::Int) {
    error = "condition on number \"" + param + "\" needs a mode and a value";
    return false;
  }
  // Checked before the threshold, so ["vomit", "greater"] on a trigger is reported as a mode that
  // doesn't fit, not as a missing number.
  if (!ModeFits(type, out.mode)) {
    error = "condition on \"" + param + "\": mode does not fit the parameter's type";
    return false;
  }
  // Past the type check, only float and int parameters can have one of these modes. For if and
  // ifNot a third element is ignored and the threshold stays 0.
  if (out.mode != ConditionMode::If && out.mode != ConditionMode::IfNot) {
    if (c.size() < 3 || !JsonToFloat(c[2], out.threshold)) {
      error = "condition on \"" + param + "\" needs a number to compare with";
      return false;
    }
  }
  return true;
}

// Appends the usable transitions to the layer, whose states must be complete because both ends are
// looked up by name. Log messages use the position in the file, while `index` below counts stored
// ones: if entry 0 is skipped, entry 1 is stored as transition 0.
void ParseTransitions(const Json& list, const AnimatorController& ctl, AnimLayer& layer,
                      const std::string& where) {
  if (!list.is_array()) {
    Log::Info(where + ": \"transitions\" must be an array; none");
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& t = list[i];
    const std::string at = where + " transition " + std::to_string(i);
    if (!t.is_object() || !t.contains("from") || !t["from"].is_string() || !t.contains("to") ||
        !t["to"].is_string()) {
      Log::Info(at + ": needs \"from\" and \"to\" state names; skipped");
      continue;
    }
    AnimTransition tr;
    const std::string from = t["from"].get<std::string>(), to = t["to"].get<std::string>();
    // "*" is always read as any state, even if a state has that name. FindState also answers -1
    // for an unknown name, so the check below has to look at the text again to tell the two apart.
    tr.from = from == "*" ? -1 : layer.FindState(from);
    tr.to = layer.FindState(to);
    if ((from != "*" && tr.from < 0) || tr.to < 0) {
      Log::Info(at + " (" + from + " -> " + to + "): unknown state; skipped");
      continue;
    }
    // The break below leaves only the condition loop; this flag carries the failure out to the
    // transition loop. One bad condition drops the whole transition, because without that
    // condition it could be taken when it shouldn't be.
    bool ok = true;
    if (auto c = t.find("conditions"); c != t.end()) {
      if (!c->is_array()) {
        Log::Info(at + ": \"conditions\" must be an array; skipped");
        continue;
      }
      for (const Json& cond : *c) {
        AnimCondition ac;
        std::string error;
        if (!ParseCondition(cond, ctl, ac, error)) {
          Log::Info(at + " (" + from + " -> " + to + "): " + error + "; skipped");
          ok = false;
          break;
        }
        tr.conditions.push_back(ac);
      }
    }
    if (!ok) continue;
    const JsonFields fields(t, at);
    if (fields.Has("exitTime")) {
      tr.hasExitTime = true;
      tr.exitTime = fields.Float("exitTime", 1, 0, kMaxNormalizedTime);
    }
    // With nothing to wait for, the transition would be allowed at every moment. Exit time 1 makes
    // it wait until the source clip has played through once. An empty "conditions" array counts as
    // no conditions.
    if (!tr.hasExitTime && tr.conditions.empty()) {
      Log::Info(at + " (" + from + " -> " + to + "): no conditions and no exit time; uses exit time 1");
      tr.hasExitTime = true;
      tr.exitTime = 1;
    }
    tr.duration = fields.Float("duration", 0, 0, kMaxNormalizedTime);
    tr.offset = fields.Float("offset", 0, -kMaxNormalizedTime, kMaxNormalizedTime);
    tr.canTransitionToSelf = fields.Bool("canTransitionToSelf", false);
    // Lists hold indices rather than pointers, since the vector may move its elements as it grows.
    // Both lists keep file order.
    const int index = int(layer.transitions.size());
    layer.transitions.push_back(tr);
    if (tr.from < 0) {
      layer.anyTransitions.push_back(index);
    } else {
      layer.states[size_t(tr.from)].transitions.push_back(index);
    }
  }
}

// Fills one layer and returns false when no state is usable; the caller then discards it and later
// layers move down one index. The parameters and clips passed in must already be parsed.
bool ParseLayer(const Json& in, const AnimatorController& ctl, const ClipMap& clips, AnimLayer& layer,
                const std::string& where) {
  if (!in.is_object() || !in.contains("states") || !in["states"].is_array()) {
    Log::Info(where + ": a layer needs a \"states\" array; skipped");
    return false;
  }
  const JsonFields layerFields(in, where);
  layer.name = layerFields.String("name", "Layer");
  layer.weight = layerFields.Float("weight", 1, 0, 1);
  // One empty clip serves every controller, so that a state's clip pointer is never null.
  static const auto empty = std::make_shared<const AnimationClip>();
  for (size_t i = 0; i < in["states"].size(); ++i) {
    const Json& s = in["states"][i];
    const std::string at = where + " state " + std::to_string(i);
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
      Log::Info(at + ": needs a \"name\"; skipped");
      continue;
    }
    AnimState st;
    st.name = s["name"].get<std::string>();
    // The first state of a name wins. Lookups by name stop at the first match, so a second one
    // could not be reached.
    if (layer.FindState(st.name) >= 0) {
      Log::Info(at + ": a second state named \"" + st.name + "\"; skipped");
      continue;
    }
    // A state without a "clip" string plays the clip that shares its name: {"name": "Walk"} uses
    // clip "Walk". Writing "clip": "" opts out of that and is not logged as a missing clip.
    const std::string clipName =
        s.contains("clip") && s["clip"].is_string() ? s["clip"].get<std::string>() : st.name;
    auto clip = clips.find(clipName);
    if (clipName.empty()) {
      st.clip = empty;  // a state that deliberately animates nothing
    } else if (clip == clips.end()) {
      Log::Info(at + " (" + st.name + "): no clip \"" + clipName + "\"; the state animates nothing");
      st.clip = empty;
    } else {
      // The state shares the very object held in the map, so the channel numbers FromJson writes
      // into its tracks later are seen here too.
      st.clip = clip->second;
    }
    const JsonFields fields(s, at);
    st.speed = fields.Float("speed", 1, -kMaxSpeed, kMaxSpeed);
    st.loop = fields.Bool("loop", false);
    if (auto sp = s.find("speedParameter"); sp != s.end()) {
      // -1 stands for both a non-string value and an unknown name, and must be ruled out before it
      // is used as an index.
      const int p = sp->is_string() ? ctl.FindParameter(sp->get<std::string>()) : -1;
      if (p < 0 || ctl.parameters[size_t(p)].type != AnimParamType::Float) {
        Log::Info(at + " (" + st.name + "): \"speedParameter\" must name a float parameter; ignored");
      } else {
        st.speedParameter = p;
      }
    }
    layer.states.push_back(std::move(st));
  }
  if (layer.states.empty()) {
    Log::Info(where + ": no usable states; layer skipped");
    return false;
  }
  // Index 0 is the first state kept, which need not be the first one in the file. A "default" that
  // isn't a string or names a skipped state leaves it at 0.
  layer.defaultState = 0;
  if (auto d = in.find("default"); d != in.end()) {
    const int idx = d->is_string() ? layer.FindState(d->get<std::string>()) : -1;
    if (idx < 0) {
      Log::Info(where + ": default state is not one of its states; starts in \"" + layer.states[0].name +
                "\"");
    } else {
      layer.defaultState = idx;
    }
  }
  // Must follow the state loop: transitions find their states by name and add their index to the
  // source state's list.
  if (auto t = in.find("transitions"); t != in.end()) ParseTransitions(*t, ctl, layer, where);
  return true;
}

}  // namespace

int AnimLayer::FindState(std::string_view n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return int(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view n) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == n) return int(i);
  return -1;
}

// Builds the controller in a mutable object and hands it out as const. Null comes back only when
// the input isn't an object or no layer survives; other bad parts cost just themselves.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const Json& in,
                                                                       const std::string& src) {
  if (!in.is_object()) {
    Log::Info("animator controller " + src + ": not a JSON object; not loaded");
    return nullptr;
  }
  auto ctl = std::make_shared<AnimatorController>();
  ctl->name = in.contains("name") && in["name"].is_string() ? in["name"].get<std::string>() : src;
  ctl->source = src;
  const std::string where = "animator controller " + ctl->name;
  if (auto p = in.find("parameters"); p != in.end()) {
    // The array test sits in the loop condition, so a "parameters" value of another kind yields no
    // parameters and no message.
    for (size_t i = 0; p->is_array() && i < p->size(); ++i) {
      const Json& e = (*p)[i];
      AnimParameter param;
      if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("type") ||
          !e["type"].is_string() || !ParseType(e["type"].get<std::string>(), param.type)) {
        Log::Info(where + " parameter " + std::to_string(i) + " " + DumpJson(e) +
                  ": needs a \"name\" and a \"type\" (float, int, bool, trigger); skipped");
        continue;
      }
      param.name = e["name"].get<std::string>();
      if (ctl->FindParameter(param.name) >= 0) {
        Log::Info(where + ": a second parameter named \"" + param.name + "\"; skipped");
        continue;
      }
      // A default of the wrong kind for an int or bool leaves 0 or false and keeps the parameter.
      // A trigger's default is not read.
      if (auto d = e.find("default"); d != e.end()) {
        std::int64_t n = 0;
        if (param.type == AnimParamType::Float)
          param.defaultFloat = JsonFields(e, where + " " + param.name).Float("default", 0, -1e6f, 1e6f);
        // `n` is 64 bits wide; the bounds passed are those of a 32-bit int, which the cast below
        // relies on.
        if (param.type == AnimParamType::Int && JsonToInt(*d, INT32_MIN, INT32_MAX, n))
          param.defaultInt = int(n);
        if (param.type == AnimParamType::Bool && d->is_boolean()) param.defaultBool = d->get<bool>();
      }
      ctl->parameters.push_back(param);
    }
  }
  ClipMap clips;
  if (auto c = in.find("clips"); c != in.end() && c->is_object()) {
    for (auto it = c->begin(); it != c->end(); ++it) {
      auto clip = std::make_shared<AnimationClip>();
      clip->name = it.key();
      // A clip that fails to parse stays out of the map, so a state naming it falls back to the
      // empty clip.
      if (AnimationClip::FromJson(it.value(), where + " clip " + it.key(), *clip)) clips[it.key()] = clip;
    }
  } else if (c != in.end()) {
    Log::Info(where + ": \"clips\" must be an object of named clips; none");
  }
  if (auto l = in.find("layers"); l != in.end() && l->is_array()) {
    for (size_t i = 0; i < l->size(); ++i) {
      AnimLayer layer;
      if (ParseLayer((*l)[i], *ctl, clips, layer, where + " layer " + std::to_string(i)))
        ctl->layers.push_back(std::move(layer));
    }
  }
  if (ctl->layers.empty()) {
    Log::Info(where + ": no usable layer; not loaded");
    return nullptr;
  }
  // Channels are numbered across all clips before the clips become shared constants.
  std::map<std::string, int, std::less<>> pathIndex;
  // Equal path and property pairs in different clips share a channel, which is what lets their
  // values be blended. If Idle and Walk both rotate "Arm", both tracks get channel 0; a position.x
  // track on "Arm" then reuses path 0 and gets channel 1.
  std::map<std::pair<int, int>, int> channelIndex;
  for (auto& [name, clip] : clips) {
    for (AnimTrack& t : clip->tracks) {
      // The candidate number is the current size, so numbers run from 0 without gaps; try_emplace
      // ignores it when the key is already there.
      auto [p, newPath] = pathIndex.try_emplace(t.path, int(ctl->paths.size()));
      if (newPath) ctl->paths.push_back(t.path);
      auto [ch, newChannel] =
          channelIndex.try_emplace({p->second, int(t.property)}, int(ctl->channels.size()));
      if (newChannel) ctl->channels.push_back(Channel{p->second, t.property});
      t.channel = ch->second;
    }
  }
  return ctl;
}

// The map is created on the first call, so it exists even for a caller that runs during static
// initialisation.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>&
AnimatorController::Registry() {
  static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> registry;
  return registry;
}

// Reads the file on each call and doesn't touch the registry, so two calls give two separate
// controllers; Get is the one that shares.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
  std::optional<std::string> text = Assets::ReadText(path);
  if (!text) return nullptr;  // ReadText said why
  Json json;
  std::string error;
  if (!ParseJson(*text, json, &error)) {
    Log::Info("animator controller " + std::string(path) + ": " + error + "; not loaded");
    return nullptr;
  }
  return FromJson(json, std::string(path));
}

std::shared_ptr<const AnimatorController> AnimatorController::Get(std::string_view name) {
  auto& reg = Registry();
  if (auto it = reg.find(name); it != reg.end()) return it->second;
  auto ctl = Load("anim/" + std::string(name) + ".json");
  // The remembered null is returned until Register replaces it or ClearRegistry drops it, so a
  // corrected file isn't noticed before then.
  reg[std::string(name)] = ctl;  // a failure is remembered too: logged once
  return ctl;
}

// Registering null makes Get return null for that name without trying the file.
void AnimatorController::Register(std::string name, std::shared_ptr<const AnimatorController> controller) {
  Registry()[std::move(name)] = std::move(controller);
}

void AnimatorController::ClearRegistry() {
  Registry().clear();
}

}  // namespace engine
