#pragma once
// A colour over t in [0, 1], from colour keys and separate alpha keys, both
// blended linearly and held flat outside their first and last key.
//
// JSON form:
//   {"colors": [[0, "#FF0000"], [1, "#FFB200"]], "alphas": [[0, 1], [1, 0]]}
// Either list may be left out or empty: no colour keys means white, no alpha
// keys means opaque. Key times are in [0, 1] and must not decrease. Colours
// are stored as 8-bit hex, so ToJson rounds each channel to 1/255.

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/JsonUtil.h"

namespace engine {

class Gradient {
 public:
  struct ColorKey {
    float time = 0;  // 0..1
    Color color;     // alpha of the colour is ignored
  };
  struct AlphaKey {
    float time = 0;  // 0..1
    float alpha = 1;
  };

  Gradient() = default;
  // From `from` at 0 to `to` at 1, alpha included.
  static Gradient TwoColors(Color from, Color to);

  // Both keep their list ordered by time; equal times go after existing keys.
  void AddColorKey(float time, Color color);
  void AddAlphaKey(float time, float alpha);

  // t is clamped to [0, 1].
  Color Evaluate(float t) const;

  const std::vector<ColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<AlphaKey>& alphaKeys() const { return alphaKeys_; }

  // Reads the JSON form above; on error returns false, leaves `out`
  // unchanged and names the bad key.
  static bool FromJson(const Json& in, Gradient& out, std::string* error);
  Json ToJson() const;

 private:
  std::vector<ColorKey> colorKeys_;
  std::vector<AlphaKey> alphaKeys_;
};

}  // namespace engine
