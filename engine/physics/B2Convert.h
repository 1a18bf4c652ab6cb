#pragma once
// Conversions between engine values and Box2D's. Physics sources only: game code
// never sees Box2D.
#include <box2d/box2d.h>

#include <numbers>

#include "engine/base/Vec2.h"

namespace engine::b2conv {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

inline b2Vec2 ToB2(Vec2 v) {
  return b2Vec2(v.x, v.y);
}
inline Vec2 FromB2(const b2Vec2& v) {
  return Vec2{v.x, v.y};
}

}  // namespace engine::b2conv
