#pragma once
// One animation: keyframed local position, rotation, scale and active flag of child
// objects, addressed by a path of names from the animator's object ("" is the
// animator's object itself, "Body/LeftArm" a grandchild), plus events at times.
//
// Keys are [time, value] pairs in seconds. Between keys a track is linear (default) or
// smooth (a Hermite curve with automatic tangents, see engine/base/Curve.h); before the
// first key and after the last it holds. "active" tracks step: the object is active
// while the value is 0.5 or more. Rotation is in degrees (keys are not wrapped, so a
// full turn is 0 → 360). The JSON form is described in assets/anim/README.md.
#include <string>
#include <vector>

#include "engine/base/Curve.h"
#include "engine/base/JsonUtil.h"
#include "engine/scene/MessageArg.h"

namespace engine {

enum class AnimProperty : uint8_t { PositionX, PositionY, Rotation, ScaleX, ScaleY, Active };

struct AnimTrack {
  struct Key {
    float time = 0;
    float value = 0;
  };
  std::string path;
  AnimProperty property = AnimProperty::Rotation;
  bool smooth = false;
  std::vector<Key> keys;  // sorted by time
  Curve curve;            // the smooth form
  int channel = -1;       // slot of (path, property) in the controller

  float Evaluate(float t) const;
};

/// Calls operation `function` (with `arg`) on the animator object's components when
/// the clip's time passes `time`.
struct AnimEvent {
  float time = 0;
  std::string function;
  MessageArg arg;
};

class AnimationClip {
 public:
  std::string name;
  float length = 0;  // seconds; a clip without keys or events lasts 0
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;  // sorted by time

  /// Reads one clip. Bad tracks and events are logged (with `where`) and skipped;
  /// false only when `in` is not an object.
  static bool FromJson(const Json& in, const std::string& where, AnimationClip& out);
  static const char* PropertyName(AnimProperty p);
  static bool ParseProperty(const std::string& text, AnimProperty& out);
};

}  // namespace engine
