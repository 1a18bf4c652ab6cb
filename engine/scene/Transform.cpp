/*
 * Turns local position, rotation and scale into cached world values. Setters store local values
 * and mark the subtree stale; the next world read goes through Refresh to Recompute, which brings
 * the parent up to date first and so climbs as far as needed. World setters run the same formulas
 * backwards through the parent, so both directions must change together.
 */
#include "engine/scene/Transform.h"

#include <cmath>
#include <numbers>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}

// The result applies o first, then this map, hence parent * local. A parent with scale 2 at x 10
// puts a child at local x 3 at 2 * 3 + 10 = 16.
Affine2 Affine2::operator*(const Affine2& o) const {
  Affine2 r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  return r;
}

Affine2 Affine2::Inverse() const {
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return Affine2{};  // degenerate scale: identity is the safest answer
  float inv = 1.0f / det;
  Affine2 r;
  r.a = d * inv;
  r.b = -b * inv;
  r.c = -c * inv;
  r.d = a * inv;
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::Invalidate() {
  if (dirty_) return;  // stale already, and so is everything below it
  dirty_ = true;
  for (GameObject* child : owner_->children()) child->transform().Invalidate();
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  Invalidate();
}

void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  Invalidate();
}

void Transform::SetLocalPositionAndRotation(Vec3 p, float degrees) {
  localPosition_ = p;
  localRotation_ = degrees;
  Invalidate();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  Invalidate();
}

void Transform::Recompute() const {
  float r = localRotation_ * kDegToRad;
  float cs = std::cos(r), sn = std::sin(r);
  Affine2 local;
  // (a, b) is the turned x axis times the x scale, (c, d) the same for y. At 90 degrees and scale
  // 2, (a, b) is (0, 2).
  local.a = cs * localScale_.x;
  local.b = sn * localScale_.x;
  local.c = -sn * localScale_.y;
  local.d = cs * localScale_.y;
  local.tx = localPosition_.x;
  local.ty = localPosition_.y;
  if (Transform* p = parent()) {
    // The lines below read the parent's cached fields directly, so they must be fresh by now.
    p->Refresh();
    world_ = p->world_ * local;
    // A mirrored parent (negative scale) turns rotations the other way.
    float sign = (p->world_.a * p->world_.d - p->world_.b * p->world_.c) < 0 ? -1.0f : 1.0f;
    worldRotation_ = p->worldRotation_ + sign * localRotation_;
    worldZ_ = p->worldZ_ + localPosition_.z * p->lossyScale().z;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    worldZ_ = localPosition_.z;
  }
  // Several setter calls between two reads raise the version only once.
  ++version_;
  dirty_ = false;
}

const Affine2& Transform::localToWorld() const {
  Refresh();
  return world_;
}

Vec3 Transform::position() const {
  Refresh();
  return Vec3{world_.tx, world_.ty, worldZ_};
}

void Transform::SetPosition(Vec3 p) {
  if (Transform* par = parent()) {
    Vec2 local = par->InverseTransformPoint(p.xy());
    float pz = par->position().z;
    float sz = par->lossyScale().z;
    // Undoes the z formula in Recompute: world 7 under a parent at z 5 with z scale 2 gives local
    // 1. With a z scale of 0 no local z can reach the target, so 0 is stored.
    localPosition_ = Vec3{local.x, local.y, sz != 0 ? (p.z - pz) / sz : 0};
  } else {
    localPosition_ = p;
  }
  Invalidate();
}

float Transform::rotation() const {
  Refresh();
  return worldRotation_;
}

void Transform::SetRotation(float degrees) {
  if (Transform* par = parent()) {
    par->Refresh();
    const Affine2& m = par->world_;
    float sign = (m.a * m.d - m.b * m.c) < 0 ? -1.0f : 1.0f;
    // The sign is its own inverse. Under a mirrored parent at 30 degrees, asking for 10 stores 20,
    // and Recompute returns 30 - 20 = 10.
    localRotation_ = sign * (degrees - par->worldRotation_);
  } else {
    localRotation_ = degrees;
  }
  Invalidate();
}

// Reads only local scales, never the cache, so it needs no Refresh, but it walks the whole chain
// on each call.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (Transform* p = parent(); p; p = p->parent()) {
    s.x *= p->localScale_.x;
    s.y *= p->localScale_.y;
    s.z *= p->localScale_.z;
  }
  return s;
}

Vec2 Transform::TransformDirection(Vec2 local) const {
  float r = rotation() * kDegToRad;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs * local.x - sn * local.y, sn * local.x + cs * local.y};
}

}  // namespace engine
