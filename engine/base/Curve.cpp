/*
 * Builds, reads and evaluates keyframed values over one list of keys sorted by time. Evaluate
 * finds the segment around a time by binary search, so it relies on that order. AddKey keeps it by
 * inserting at the right place, while FromJson refuses times that go backwards and so needs no
 * sort.
 */
#include "engine/base/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

Curve Curve::Constant(float v) {
  Curve c;
  c.keys_.push_back(Key{0, v, 0, 0});
  return c;
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  Curve c;
  // With both tangents equal to this slope the cubic reduces to a straight line. Equal times skip
  // the division; the second key then lands after the first, so the value at t0 is already v1.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  c.AddKey(Key{t0, v0, slope, slope});
  c.AddKey(Key{t1, v1, slope, slope});
  return c;
}

void Curve::AddKey(Key key) {
  auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Key& k) { return t < k.time; });
  keys_.insert(it, key);
}

float Curve::Evaluate(float t) const {
  if (keys_.empty()) return 0;
  // NaN compares false with every key time, so without this test the search below would return
  // end() and *it would be invalid.
  if (std::isnan(t) || t < keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // First key with time > t; t lies in [k0.time, k1.time), and k0 is the last
  // of several keys at one time, so such keys make a step.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Key& k) { return x < k.time; });
  const Key& k1 = *it;
  const Key& k0 = *(it - 1);
  const float dt = k1.time - k0.time;  // > 0 because k0.time <= t < k1.time
  const float s = (t - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are per time unit, so dt scales them to the 0..1 range of s. Keys (0, 0) and (2, 4)
  // with slope 2 at t = 1 give s = 0.5 and 0 + 0.5 + 2 - 0.5 = 2.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

bool Curve::FromJson(const Json& in, Curve& out, std::string* error) {
  const auto fail = [&](const std::string& what) {
    if (error != nullptr) *error = what;
    return false;
  };
  if (!in.is_array()) return fail(std::string("curve: expected an array of keys, got ") + JsonTypeName(in));
  std::vector<Key> keys;
  std::vector<bool> autoTangent;
  for (size_t i = 0; i < in.size(); ++i) {
    const Json& k = in[i];
    const std::string where = "curve key " + std::to_string(i);
    if (!k.is_array() || (k.size() != 2 && k.size() != 4)) {
      return fail(where + ": expected [time, value] or [time, value, in, out]");
    }
    float numbers[4] = {0, 0, 0, 0};
    for (size_t j = 0; j < k.size(); ++j) {
      if (!JsonToFloat(k[j], numbers[j]))
        return fail(where + ": element " + std::to_string(j) + " is not a float");
    }
    // Equal times pass, since two keys at one time make a step.
    if (!keys.empty() && numbers[0] < keys.back().time) {
      return fail(where + ": time " + FloatText(numbers[0]) + " is before the previous key's " +
                  FloatText(keys.back().time));
    }
    keys.push_back(Key{numbers[0], numbers[1], numbers[2], numbers[3]});
    autoTangent.push_back(k.size() == 2);
  }
  const auto slope = [&](size_t a, size_t b) {
    const float dt = keys[b].time - keys[a].time;
    return dt > 0 ? (keys[b].value - keys[a].value) / dt : 0.0f;
  };
  for (size_t i = 0; i < keys.size(); ++i) {
    if (!autoTangent[i] || keys.size() < 2) continue;
    // An end key stands in for its own missing neighbour. Keys [0, 0], [1, 2], [3, 3] get the
    // slopes 2, 1 and 0.5.
    const size_t prev = i == 0 ? 0 : i - 1;
    const size_t next = i + 1 == keys.size() ? i : i + 1;
    const float m = slope(prev, next);
    keys[i].inTangent = m;
    keys[i].outTangent = m;
  }
  out.keys_ = std::move(keys);
  return true;
}

Json Curve::ToJson() const {
  Json array = Json::array();
  for (const Key& k : keys_) {
    array.push_back(Json::array(
        {JsonFloat(k.time), JsonFloat(k.value), JsonFloat(k.inTangent), JsonFloat(k.outTangent)}));
  }
  return array;
}

}  // namespace engine
