#pragma once
// A value over time from keyframes, as designers draw it: cubic Hermite
// between keys, flat before the first key and after the last.
//
// JSON form: an array of keys, each [time, value] or [time, value, inTangent,
// outTangent]; times must not decrease. A two-element key gets automatic
// tangents: at an inner key the slope between its neighbours (a smooth
// Catmull-Rom style curve), at the first and last key the slope towards the
// only neighbour. So a curve of two [t, v] keys is a straight line, and a
// single key is a constant.

#include <string>
#include <vector>

#include "engine/base/JsonUtil.h"

namespace engine {

class Curve {
 public:
  struct Key {
    float time = 0;  // seconds or whatever unit the user measures in
    float value = 0;
    float inTangent = 0;   // slope (value per time unit) arriving at the key
    float outTangent = 0;  // slope leaving the key
  };

  Curve() = default;

  // One key: value v everywhere.
  static Curve Constant(float v);
  // Straight line from (t0, v0) to (t1, v1), flat outside. t1 == t0 gives a
  // step to v1 at t0.
  static Curve Linear(float t0, float v0, float t1, float v1);

  // Inserts a key, keeping keys ordered by time; a key at the same time as
  // existing ones goes after them.
  void AddKey(Key key);
  void AddKey(float time, float value, float inTangent, float outTangent) {
    AddKey(Key{time, value, inTangent, outTangent});
  }

  // 0 for a curve without keys.
  float Evaluate(float t) const;

  const std::vector<Key>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

  // Reads the JSON form above. On error returns false, leaves `out`
  // unchanged and says which key is wrong.
  static bool FromJson(const Json& in, Curve& out, std::string* error);
  // Always the four-element form.
  Json ToJson() const;

 private:
  std::vector<Key> keys_;
};

}  // namespace engine
