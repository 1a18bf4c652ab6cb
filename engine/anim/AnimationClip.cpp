/*
 * Turns the JSON form of a clip into tracks and timed events, and works out a track's value at a
 * given time. FromJson walks the tracks and then the events, logs and drops each bad entry so that
 * the others still load, and takes the clip's length from what was kept unless the JSON gives one.
 * ReadKeys makes sure that keys are non-empty and in time order, which the binary search in
 * Evaluate relies on. One table ties property names to enum values for both reading and printing.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/base/JsonFields.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
struct PropertyName {
  AnimProperty property;
  const char* name;
};
// Both directions of the name lookup read this table, so a new AnimProperty needs a row here;
// without one it cannot be loaded and prints as "?".
constexpr PropertyName kProperties[] = {
    {AnimProperty::PositionX, "position.x"}, {AnimProperty::PositionY, "position.y"},
    {AnimProperty::Rotation, "rotation"},    {AnimProperty::ScaleX, "scale.x"},
    {AnimProperty::ScaleY, "scale.y"},       {AnimProperty::Active, "active"},
};

// Far beyond any pose: a position, angle (degrees) or scale past this is a typo
// that would throw a limb out of the world.
constexpr float kMaxKeyValue = 10000;
// Seconds: no clip runs for an hour.
constexpr float kMaxClipTime = 3600;

// Appends to `out` as it goes, so after a failure the keys before the bad one are still in it;
// FromJson then drops the whole track. The finite check is needed because a NaN makes each range
// comparison false and would slip through.
bool ReadKeys(const Json& in, std::vector<AnimTrack::Key>& out, std::string& error) {
  if (!in.is_array() || in.empty()) {
    error = "\"keys\" must be a non-empty array of [time, value]";
    return false;
  }
  for (size_t i = 0; i < in.size(); ++i) {
    const Json& k = in[i];
    AnimTrack::Key key;
    if (!k.is_array() || k.size() != 2 || !JsonToFloat(k[0], key.time) || !JsonToFloat(k[1], key.value) ||
        !std::isfinite(key.time) || !std::isfinite(key.value) || key.time < 0 || key.time > kMaxClipTime ||
        std::fabs(key.value) > kMaxKeyValue) {
      error = "key " + std::to_string(i) + " is not [time, value] (time 0.." + FloatText(kMaxClipTime) +
              " s, value within " + FloatText(kMaxKeyValue) + ")";
      return false;
    }
    // Equal times are allowed and make a jump: with keys [0, 0], [1, 0], [1, 5], [2, 5] a linear
    // track stays at 0 until just before 1 and reads 5 from 1 on.
    if (!out.empty() && key.time < out.back().time) {
      error = "key " + std::to_string(i) + " goes back in time";
      return false;
    }
    out.push_back(key);
  }
  return true;
}
}  // namespace

const char* AnimationClip::PropertyName(AnimProperty p) {
  for (const auto& e : kProperties)
    if (e.property == p) return e.name;
  return "?";
}

// Matches the exact text, case included; `out` is left as it was when nothing matches.
bool AnimationClip::ParseProperty(const std::string& text, AnimProperty& out) {
  for (const auto& e : kProperties) {
    if (text == e.name) {
      out = e.property;
      return true;
    }
  }
  return false;
}

float AnimTrack::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (property == AnimProperty::Active) {
    // Steps: the value of the last key at or before t.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Key& k) { return x < k.time; });
    // upper_bound gives the first key later than t, so the key before it is in force. With none
    // before, the first key's value also holds for earlier times.
    return it == keys.begin() ? keys.front().value : (it - 1)->value;
  }
  if (smooth) return curve.Evaluate(t);
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The two checks above leave t strictly inside the keys, so both neighbours exist. With keys [0,
  // 10] and [2, 20] at t = 0.5 the result is 10 + 10 * (0.5 / 2) = 12.5.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Key& k) { return x < k.time; });
  const Key& b = *it;
  const Key& a = *(it - 1);
  const float span = b.time - a.time;
  return span > 0 ? a.value + (b.value - a.value) * ((t - a.time) / span) : b.value;
}

// Tracks and events are appended to `out`, so it should be a fresh clip. `end` gathers the latest
// time among the kept entries; a skipped one does not lengthen the clip.
bool AnimationClip::FromJson(const Json& in, const std::string& where, AnimationClip& out) {
  if (!in.is_object()) {
    Log::Info(where + ": a clip must be an object; skipped");
    return false;
  }
  float end = 0;
  if (auto it = in.find("tracks"); it != in.end()) {
    if (!it->is_array()) Log::Info(where + ": \"tracks\" must be an array; no tracks");
    for (size_t i = 0; it->is_array() && i < it->size(); ++i) {
      const Json& t = (*it)[i];
      const std::string at = where + " track " + std::to_string(i);
      AnimTrack track;
      std::string prop, error;
      if (!t.is_object() || !t.contains("path") || !t["path"].is_string()) {
        Log::Info(at + ": needs a \"path\" string; skipped");
        continue;
      }
      track.path = t["path"].get<std::string>();
      if (!t.contains("property") || !t["property"].is_string() ||
          !ParseProperty(t["property"].get<std::string>(), track.property)) {
        Log::Info(at + " (" + track.path + "): property " +
                  (t.contains("property") ? DumpJson(t["property"]) : "missing") +
                  " is not one of position.x, position.y, rotation, scale.x, scale.y, active; skipped");
        continue;
      }
      // Missing "keys" are passed as a null value, which ReadKeys rejects with the same message as
      // an empty array.
      if (!ReadKeys(t.contains("keys") ? t["keys"] : Json(), track.keys, error)) {
        Log::Info(at + " (" + track.path + "): " + error + "; skipped");
        continue;
      }
      track.smooth = JsonFields(t, at).Bool("smooth", false) && track.property != AnimProperty::Active;
      std::string curveError;
      if (track.smooth && !Curve::FromJson(t["keys"], track.curve, &curveError)) {  // automatic tangents
        Log::Info(at + " (" + track.path + "): " + curveError + "; linear instead");
        track.smooth = false;
      }
      end = std::max(end, track.keys.back().time);
      out.tracks.push_back(std::move(track));
    }
  }
  if (auto it = in.find("events"); it != in.end()) {
    if (!it->is_array()) Log::Info(where + ": \"events\" must be an array; no events");
    for (size_t i = 0; it->is_array() && i < it->size(); ++i) {
      const Json& e = (*it)[i];
      const std::string at = where + " event " + std::to_string(i);
      AnimEvent ev;
      if (!e.is_object() || !e.contains("time") || !JsonToFloat(e["time"], ev.time) ||
          !std::isfinite(ev.time) || ev.time < 0 || ev.time > kMaxClipTime || !e.contains("function") ||
          !e["function"].is_string() || e["function"].get<std::string>().empty()) {
        Log::Info(at + ": needs a \"time\" (seconds, not negative) and a \"function\" name; skipped");
        continue;
      }
      ev.function = e["function"].get<std::string>();
      float f = 0;
      std::int64_t n = 0;
      // The first argument that reads wins, in the order int, float, string.
      if (e.contains("int") && JsonToInt(e["int"], INT32_MIN, INT32_MAX, n)) {
        ev.arg = MessageArg::Int(int(n));
      } else if (e.contains("float") && JsonToFloat(e["float"], f)) {
        ev.arg = MessageArg::Float(f);
      } else if (e.contains("string") && e["string"].is_string()) {
        ev.arg = MessageArg::String(e["string"].get<std::string>());
      } else if (e.contains("int") || e.contains("float") || e.contains("string")) {
        Log::Info(at + " (" + ev.function + "): argument has the wrong type; called without one");
      }
      end = std::max(end, ev.time);
      out.events.push_back(std::move(ev));
    }
    // The sort is stable, so events with the same time keep their order in the file.
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  }
  out.length = end;
  if (auto it = in.find("length"); it != in.end()) {
    float len = 0;
    // A given length may exceed the last key, which then holds until the end, or cut the clip
    // short: with keys up to 2 s and a length of 1.5, a looping state restarts at 1.5.
    if (JsonToFloat(*it, len) && std::isfinite(len) && len > 0 && len <= kMaxClipTime) {
      out.length = len;
    } else {
      Log::Info(where + ": \"length\" must be a positive number of seconds; using " + FloatText(end));
    }
  }
  return true;
}

}  // namespace engine
