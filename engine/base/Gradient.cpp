/*
 * Blends colours and alphas from two independent key lists, each sorted by time. Evaluate looks up
 * the keys around t in both lists through Around and then replaces the colour's alpha with the one
 * from the alpha list. The Add methods keep the order by inserting with UpperKey, the same search
 * that Evaluate uses, and FromJson keeps it by refusing times that go backwards.
 */
#include "engine/base/Gradient.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Index of the first key with time > t.
template <class K>
size_t UpperKey(const std::vector<K>& keys, float t) {
  return static_cast<size_t>(
      std::upper_bound(keys.begin(), keys.end(), t, [](float x, const K& k) { return x < k.time; }) -
      keys.begin());
}

// Blend factor and the two keys around t, for keys already known non-empty.
template <class K>
void Around(const std::vector<K>& keys, float t, size_t& a, size_t& b, float& f) {
  // Before the first key and from the last key on, both indices name the same key and the factor
  // is 0, which holds the end value flat. For times 0, 0.5, 1 and t = 0.75, `up` is 2, so a = 1, b
  // = 2 and f = 0.25 / 0.5 = 0.5.
  const size_t up = UpperKey(keys, t);
  if (up == 0) {
    a = b = 0;
    f = 0;
  } else if (up == keys.size()) {
    a = b = keys.size() - 1;
    f = 0;
  } else {
    a = up - 1;
    b = up;
    const float dt = keys[b].time - keys[a].time;
    f = dt > 0 ? (t - keys[a].time) / dt : 1.0f;
  }
}

bool ReadTime(const Json& j, float& t) {
  // The comparisons also refuse NaN, which would break the ordering of the keys.
  return JsonToFloat(j, t) && t >= 0 && t <= 1;
}

}  // namespace

Gradient Gradient::TwoColors(Color from, Color to) {
  Gradient g;
  g.AddColorKey(0, from);
  g.AddColorKey(1, to);
  // Evaluate ignores the alpha inside colour keys, so the alphas need keys of their own.
  g.AddAlphaKey(0, from.a);
  g.AddAlphaKey(1, to.a);
  return g;
}

void Gradient::AddColorKey(float time, Color color) {
  colorKeys_.insert(colorKeys_.begin() + static_cast<std::ptrdiff_t>(UpperKey(colorKeys_, time)),
                    ColorKey{time, color});
}

void Gradient::AddAlphaKey(float time, float alpha) {
  alphaKeys_.insert(alphaKeys_.begin() + static_cast<std::ptrdiff_t>(UpperKey(alphaKeys_, time)),
                    AlphaKey{time, alpha});
}

Color Gradient::Evaluate(float t) const {
  // NaN has to be replaced before the clamp, which would pass it through; it reads as the start of
  // the gradient.
  t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
  Color out = Color::White;
  if (!colorKeys_.empty()) {
    size_t a = 0, b = 0;
    float f = 0;
    Around(colorKeys_, t, a, b, f);
    out = Color::Lerp(colorKeys_[a].color, colorKeys_[b].color, f);
  }
  // Drops the alpha that Lerp blended from the colour keys, so a gradient without alpha keys is
  // opaque.
  out.a = 1;
  if (!alphaKeys_.empty()) {
    size_t a = 0, b = 0;
    float f = 0;
    Around(alphaKeys_, t, a, b, f);
    out.a = alphaKeys_[a].alpha * (1 - f) + alphaKeys_[b].alpha * f;
  }
  return out;
}

bool Gradient::FromJson(const Json& in, Gradient& out, std::string* error) {
  const auto fail = [&](const std::string& what) {
    if (error != nullptr) *error = "gradient: " + what;
    return false;
  };
  if (!in.is_object()) return fail(std::string("expected an object, got ") + JsonTypeName(in));
  // Keys collect in a local gradient that is moved to `out` only at the end, so a bad key in
  // either list leaves `out` as it was. A missing list simply stays empty.
  Gradient g;
  if (auto it = in.find("colors"); it != in.end()) {
    if (!it->is_array()) return fail("colors: expected an array");
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& k = (*it)[i];
      const std::string where = "colors[" + std::to_string(i) + "]";
      float t = 0;
      if (!k.is_array() || k.size() != 2 || !ReadTime(k[0], t) || !k[1].is_string()) {
        return fail(where + ": expected [time 0..1, \"#RRGGBB\"]");
      }
      auto color = Color::ParseHex(k[1].get<std::string>());
      if (!color) return fail(where + ": \"" + k[1].get<std::string>() + "\" is not a colour");
      // Equal times are allowed and make a sharp change: from that time on, the later key applies.
      if (!g.colorKeys_.empty() && t < g.colorKeys_.back().time) return fail(where + ": time goes backwards");
      g.colorKeys_.push_back(ColorKey{t, *color});
    }
  }
  if (auto it = in.find("alphas"); it != in.end()) {
    if (!it->is_array()) return fail("alphas: expected an array");
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& k = (*it)[i];
      const std::string where = "alphas[" + std::to_string(i) + "]";
      float t = 0;
      float alpha = 0;
      if (!k.is_array() || k.size() != 2 || !ReadTime(k[0], t) || !JsonToFloat(k[1], alpha)) {
        return fail(where + ": expected [time 0..1, alpha]");
      }
      if (!g.alphaKeys_.empty() && t < g.alphaKeys_.back().time) return fail(where + ": time goes backwards");
      g.alphaKeys_.push_back(AlphaKey{t, alpha});
    }
  }
  out = std::move(g);
  return true;
}

Json Gradient::ToJson() const {
  Json colors = Json::array();
  for (const ColorKey& k : colorKeys_) {
    Color opaque = k.color;
    // With alpha 1, ToHex writes the six-digit form; the real alphas go in their own list.
    opaque.a = 1;
    colors.push_back(Json::array({JsonFloat(k.time), opaque.ToHex()}));
  }
  Json alphas = Json::array();
  for (const AlphaKey& k : alphaKeys_) alphas.push_back(Json::array({JsonFloat(k.time), JsonFloat(k.alpha)}));
  Json out = Json::object();
  out["colors"] = std::move(colors);
  out["alphas"] = std::move(alphas);
  return out;
}

}  // namespace engine
