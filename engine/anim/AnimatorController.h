#pragma once
// A state machine of animations: designer data shared by every Animator that uses it
// (copied by pointer when objects are cloned, never changed once loaded).
//
// Parameters (float, int, bool, trigger) drive transitions. Each layer has states
// (a clip played at a speed, looping or not) and transitions between them: from one
// state or from any state ("*"), when all conditions hold and, if the transition has
// an exit time, once the state's normalised time has reached it; the switch cross-fades
// over `duration` seconds. Layers are applied in order; a later layer overrides the
// properties it animates, blended by its weight. The JSON form, with an example, is in
// assets/anim/README.md.
//
// JSON, in short (every field is described in assets/anim/README.md):
//   {"name": "zombie",
//    "parameters": [{"name": "speed", "type": "float", "default": 1}, {"name": "vomit", "type": "trigger"}],
//    "clips": {"Walk": {"length": 1,
//                       "tracks": [{"path": "LeftThighRb", "property": "rotation", "keys": [[0, 20], [0.5,
//                       -20], [1, 20]]}], "events": [{"time": 0.5, "function": "PlayAudio", "string":
//                       "step"}]}},
//    "layers": [{"name": "Base", "default": "Walk",
//                "states": [{"name": "Walk", "clip": "Walk", "loop": true, "speedParameter": "speed"}],
//                "transitions": [{"from": "*", "to": "ZombieVomit", "conditions": [["vomit"]], "duration":
//                0.1}]}]}
// Properties: position.x, position.y, rotation (degrees), scale.x, scale.y, active.
// Conditions: [trigger], [bool], [bool, "ifNot"], [number, "greater"|"less"|"equals"|"notEqual", value].
//
// Loading: Get("zombie") loads assets/anim/zombie.json once and keeps it; bad data is
// logged and skipped piece by piece (a bad transition, track or state is dropped, the
// rest is used); a file that cannot be read or parsed gives null (logged once).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/base/JsonUtil.h"

namespace engine {

enum class AnimParamType : uint8_t { Float, Int, Bool, Trigger };

struct AnimParameter {
  std::string name;
  AnimParamType type = AnimParamType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class ConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimCondition {
  int parameter = -1;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimTransition {
  int from = -1;  // state index; -1: any state
  int to = -1;
  std::vector<AnimCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;                // normalised time of the source state
  float duration = 0;                // cross-fade, seconds
  float offset = 0;                  // normalised start time in the target
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // never null (an empty clip when missing)
  float speed = 1;
  bool loop = false;
  int speedParameter = -1;       // float parameter multiplying the speed, or -1
  std::vector<int> transitions;  // indices into the layer's transitions, in order
};

struct AnimLayer {
  std::string name;
  float weight = 1;  // default weight; layer 0 always counts fully
  int defaultState = 0;
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions;
  std::vector<int> anyTransitions;  // checked before the current state's own

  int FindState(std::string_view name) const;
};

class AnimatorController {
 public:
  /// A channel is one animated property of one path: the unit of blending.
  struct Channel {
    int path = 0;
    AnimProperty property = AnimProperty::Rotation;
  };

  std::string name;
  std::string source;  // where it was read from ("anim/zombie.json"), for the log
  std::vector<AnimParameter> parameters;
  std::vector<AnimLayer> layers;
  std::vector<std::string> paths;  // every path any clip animates
  std::vector<Channel> channels;

  int FindParameter(std::string_view name) const;

  /// Parses a controller read from `sourceName`; null (logged) when `in` is not a usable controller.
  static std::shared_ptr<const AnimatorController> FromJson(const Json& in, const std::string& sourceName);
  /// Loads a root-relative file ("anim/zombie.json"); null (logged) on failure.
  static std::shared_ptr<const AnimatorController> Load(std::string_view path);
  /// The controller named `name`: registered, or loaded from "anim/<name>.json" on first use.
  static std::shared_ptr<const AnimatorController> Get(std::string_view name);
  /// Makes `controller` available under `name` (replacing a loaded one).
  static void Register(std::string name, std::shared_ptr<const AnimatorController> controller);
  /// Forgets every loaded and registered controller (Animators keep theirs).
  static void ClearRegistry();

 private:
  static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Registry();
};

}  // namespace engine
