/*
 * Bends a two-segment chain so its end lands on a goal, using the triangle formed by both bone
 * lengths and the shoulder-to-goal distance. Solve reads the current world positions, turns the
 * upper object, then reads positions again before turning the lower one. Enabling and disabling
 * only join and leave the animation system.
 */
#include "engine/anim/TwoBoneIK.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/AnimationSystem.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
constexpr float kPi = std::numbers::pi_v<float>;

float Angle(Vec2 v) {
  return std::atan2(v.y, v.x);
}
// Subtracts the nearest whole number of turns, so 350 degrees becomes -10. Solve scales the result
// by the weight, and without this a partial weight could swing a bone the long way round.
float Wrap(float a) {
  return a - 2 * kPi * std::round(a / (2 * kPi));
}
}  // namespace

void TwoBoneIK::OnEnable() {
  AnimationSystem::Current().Add(this);
}

void TwoBoneIK::OnDisable() {
  if (link_.system) link_.system->Remove(this);
}

void TwoBoneIK::RemapRefs(const CloneMap& map) {
  map.Remap(upper);
  map.Remap(lower);
  map.Remap(end);
  map.Remap(target);
}

void TwoBoneIK::Solve() {
  const float w = std::clamp(weight, 0.0f, 1.0f);
  GameObject* u = upper.get();
  GameObject* l = lower.get();
  GameObject* e = end.get();
  if (w <= 0 || !u || !l || !e) return;
  const Vec2 goal = target ? target->transform().position().xy() : targetPosition;
  const Vec2 a = u->transform().position().xy();
  const Vec2 b = l->transform().position().xy();
  const Vec2 c = e->transform().position().xy();
  const float l1 = Distance(a, b), l2 = Distance(b, c);
  // A bone this short has no usable direction, and the limits of the clamp below could cross.
  if (l1 < 1e-5f || l2 < 1e-5f) return;
  // Distance to the goal, kept where the triangle exists (straight arm when too far).
  const float d = std::clamp(Distance(a, goal), std::fabs(l1 - l2) + 1e-5f, l1 + l2 - 1e-5f);
  // Law of cosines for the angle at the shoulder: with l1 = l2 = d = 1 it gives 0.5, so alpha is
  // 60 degrees.
  const float cosA = std::clamp((l1 * l1 + d * d - l2 * l2) / (2 * l1 * d), -1.0f, 1.0f);
  const float alpha = std::acos(cosA);
  // A goal exactly on the shoulder has no direction, so the chain's present direction stands in.
  const float toGoal = (goal - a).LengthSquared() > 0 ? Angle(goal - a) : Angle(c - a);
  const float wantUpper = toGoal + (flip ? -alpha : alpha);
  const float turnUpper = Wrap(wantUpper - Angle(b - a)) * w;
  Transform& ut = u->transform();
  ut.SetRotation(ut.rotation() + turnUpper * kRadToDeg);
  // The elbow has moved with the upper bone: aim the lower bone from there.
  const Vec2 b2 = l->transform().position().xy();
  const Vec2 c2 = e->transform().position().xy();
  const float turnLower = Wrap(Angle(goal - b2) - Angle(c2 - b2)) * w;
  Transform& lt = l->transform();
  lt.SetRotation(lt.rotation() + turnLower * kRadToDeg);
}

}  // namespace engine
