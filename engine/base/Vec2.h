#pragma once
// 2D vector in world units (x to the right, y up).

#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0;
  float y = 0;

  // Stored as {"x":..,"y":..}; see JsonRecord.h.
  template <class V>
  void Visit(V& v) {
    v("x", x);
    v("y", y);
  }

  constexpr Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }

  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
  friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
  // Division by 0 gives infinities, as float division does.
  friend constexpr Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
  friend constexpr bool operator==(Vec2 a, Vec2 b) = default;

  constexpr float LengthSquared() const { return x * x + y * y; }
  float Length() const { return std::hypot(x, y); }
  // Unit vector in the same direction; the zero vector stays zero.
  Vec2 Normalized() const {
    const float len = Length();
    if (len == 0) return {0, 0};
    return {x / len, y / len};
  }
};

constexpr float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
// z of the 3D cross product: positive when b is counter-clockwise of a.
constexpr float Cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}
inline float Distance(Vec2 a, Vec2 b) {
  return (a - b).Length();
}

}  // namespace engine
