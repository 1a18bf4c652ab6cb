/*
 * Copies a frame's lights into compact records and sums their colours at a world point. Clear
 * comes first, then Add for each light, then the At lookups; a light changed after Add keeps its
 * old values until it is gathered again.
 */
#include "engine/render/LightField.h"

#include <cmath>

#include "engine/render/Light2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

void LightField::Clear() {
  locals_.clear();
  ambients_.clear();
  trivial_ = true;
}

void LightField::Add(const Light2D& light) {
  if (light.intensity <= 0) return;  // switched off
  const float r = light.color.r * light.intensity, g = light.color.g * light.intensity,
              b = light.color.b * light.intensity;
  if (light.type == Light2D::Type::Global) {
    ambients_.push_back({r, g, b, light.layerMask});
    trivial_ = false;
    return;
  }
  if (light.outerRadius <= 0 || light.intensity == 0) return;
  const Transform& t = light.gameObject()->transform();
  Local l;
  l.position = t.position().xy();
  l.direction = t.right();
  // A 60 degree cone stores cos 30°, about 0.866. No cosine reaches -2, so At can tell point
  // lights apart and skip the cone test.
  l.cosHalf = light.type == Light2D::Type::Spot
                  ? std::cos(std::min(light.spotAngle, 360.0f) * 0.5f * 3.14159265f / 180.0f)
                  : -2.0f;
  l.outer = light.outerRadius;
  l.inner = std::min(std::max(light.innerRadius, 0.0f), light.outerRadius);
  l.r = r, l.g = g, l.b = b;
  l.mask = light.layerMask;
  locals_.push_back(l);
  trivial_ = false;
}

Color LightField::At(Vec2 world, int layer) const {
  // Masking keeps the shift below 32, the width of the type.
  const uint32_t bit = 1u << (layer & 31);
  float r = 0, g = 0, b = 0;
  bool anyAmbient = false;
  for (const Ambient& a : ambients_) {
    if (!(a.mask & bit)) continue;
    r += a.r, g += a.g, b += a.b;
    anyAmbient = true;
  }
  // White applies only if no ambient reaches this layer. The flag, not the sum, decides, so a
  // black ambient stays black.
  if (!anyAmbient) r = g = b = 1;
  for (const Local& l : locals_) {
    if (!(l.mask & bit)) continue;
    const Vec2 d = world - l.position;
    const float dist2 = d.LengthSquared();
    if (dist2 >= l.outer * l.outer) continue;
    const float dist = std::sqrt(dist2);
    // With inner 1 and outer 3, distance 2.5 gives 0.25, smoothed below to about 0.16. Equal radii
    // never divide by zero, because points at or beyond outer were skipped.
    float k = dist <= l.inner ? 1.0f : 1.0f - (dist - l.inner) / (l.outer - l.inner);
    k = k * k * (3 - 2 * k);  // smooth falloff
    // At the light's own position there is no direction to test, and dividing by the distance
    // would fail.
    if (l.cosHalf > -1.5f && dist > 1e-4f) {
      const float c = Dot(d, l.direction) / dist;
      if (c < l.cosHalf) continue;
      // Soften the cone's edge over the outer tenth of its angle.
      const float edge = std::min(1.0f, (c - l.cosHalf) / std::max(1e-3f, (1 - l.cosHalf) * 0.1f));
      k *= edge;
    }
    r += l.r * k, g += l.g * k, b += l.b * k;
  }
  return {r, g, b, 1};
}

}  // namespace engine
