/*
 * Moves its object part of the way to the target each frame, with separate speeds for x and y, and
 * holds z at depth. Update works out both steps with Slerp, which turns and rescales the position
 * vector.
 */
#include "world/SmoothFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/CloneMap.h"
#include "engine/scene/Time.h"

using engine::Vec3;

void SmoothFollow::RemapRefs(const engine::CloneMap& map) {
  map.Remap(targetTransform);
}

Vec3 SmoothFollow::Slerp(Vec3 a, Vec3 b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const double la = std::sqrt(double(a.x) * a.x + double(a.y) * a.y + double(a.z) * a.z);
  const double lb = std::sqrt(double(b.x) * b.x + double(b.y) * b.y + double(b.z) * b.z);
  if (la < 1e-9 || lb < 1e-9) return a + (b - a) * t;  // no direction to turn: straight line
  double ua[3] = {a.x / la, a.y / la, a.z / la}, ub[3] = {b.x / lb, b.y / lb, b.z / lb};
  // Rounding can push the product just past 1, where acos gives NaN.
  double dot = std::clamp(ua[0] * ub[0] + ua[1] * ub[1] + ua[2] * ub[2], -1.0, 1.0);
  double theta = std::acos(dot) * t;
  // The direction orthogonal to ua in the plane of both (falls back to lerp when parallel).
  double rel[3] = {ub[0] - ua[0] * dot, ub[1] - ua[1] * dot, ub[2] - ua[2] * dot};
  double rl = std::sqrt(rel[0] * rel[0] + rel[1] * rel[1] + rel[2] * rel[2]);
  double len = la + (lb - la) * t;
  if (rl < 1e-9) return a + (b - a) * t;
  // From (1,0,0) to (0,1,0) at t 0.5, theta is 45 degrees and the result (0.71, 0.71, 0), not the
  // straight line's (0.5, 0.5, 0).
  double c = std::cos(theta), s = std::sin(theta);
  return Vec3{float((ua[0] * c + rel[0] / rl * s) * len), float((ua[1] * c + rel[1] / rl * s) * len),
              float((ua[2] * c + rel[2] / rl * s) * len)};
}

void SmoothFollow::Update() {
  engine::GameObject* target = targetTransform.get();
  if (!target) return;
  Vec3 tp = target->transform().position();
  Vec3 goal{tp.x + offsetX, tp.y + offsetY, depth};
  Vec3 p = transform().position();
  float dt = engine::Time::deltaTime();
  // Speed 2 in a 0.02 s frame gives t = 0.04; x is kept from this result and y from the next.
  Vec3 nx = Slerp(p, goal, followSpeedX * dt);
  Vec3 ny = Slerp(p, goal, followSpeedY * dt);
  transform().SetPosition(Vec3{nx.x, ny.y, depth});
}
