#pragma once
// Bare-Box2D ragdolls for the baselines: limbs built from a rig table and posed
// by forward kinematics from their root, as the engine's transform hierarchy
// would. A rig entry is any struct with `parent` (index, -1: the root), `local`
// (pivot relative to the parent's pivot), `size` (box size; x == y: a circle of
// that diameter), `offset` (shape centre relative to the pivot) and `lower`,
// `upper` (hinge limits, degrees).
#include <box2d/box2d.h>

#include <cstdint>

namespace bare {

constexpr float kPi = 3.14159265f;

struct LimbMaterial {
  b2BodyType type = b2_kinematicBody;
  float density = 0;
  float friction = 0.2f;
  uint16_t category = 1;
  uint16_t mask = 0xFFFF;
};

/// Creates the N limbs of `rig` in their rest pose under `root`, hinged to their parents.
template <class Limb, int N>
void BuildLimbs(b2World& world, const Limb (&rig)[N], const b2Transform& root, const LimbMaterial& m,
                b2Body* (&out)[N]) {
  b2Transform placed[N];
  for (int i = 0; i < N; ++i) {
    const Limb& d = rig[i];
    const b2Transform& parent = d.parent < 0 ? root : placed[d.parent];
    placed[i] = b2Mul(parent, b2Transform(b2Vec2(d.local.x, d.local.y), b2Rot(0)));
    b2BodyDef def;
    def.type = m.type;
    def.position = placed[i].p;
    b2Body* b = world.CreateBody(&def);
    b2FixtureDef fd;
    b2PolygonShape box;
    b2CircleShape circle;
    if (d.size.x == d.size.y) {
      circle.m_radius = d.size.x * 0.5f;
      circle.m_p.Set(d.offset.x, d.offset.y);
      fd.shape = &circle;
    } else {
      box.SetAsBox(d.size.x * 0.5f, d.size.y * 0.5f, b2Vec2(d.offset.x, d.offset.y), 0);
      fd.shape = &box;
    }
    fd.density = m.density;
    fd.friction = m.friction;
    fd.filter.categoryBits = m.category;
    fd.filter.maskBits = m.mask;
    b->CreateFixture(&fd);
    out[i] = b;
    if (d.parent >= 0) {
      b2RevoluteJointDef jd;
      jd.Initialize(out[d.parent], b, placed[i].p);
      jd.enableLimit = true;
      jd.lowerAngle = d.lower * kPi / 180;
      jd.upperAngle = d.upper * kPi / 180;
      world.CreateJoint(&jd);
    }
  }
}

/// Where each limb of `rig` is in the pose given as each limb's local rotation
/// (degrees) under `root`.
template <class Limb, int N>
void PlacePose(const Limb (&rig)[N], const b2Transform& root, const float (&degrees)[N],
               b2Transform (&placed)[N]) {
  for (int i = 0; i < N; ++i) {
    const b2Transform& parent = rig[i].parent < 0 ? root : placed[rig[i].parent];
    placed[i] =
        b2Mul(parent, b2Transform(b2Vec2(rig[i].local.x, rig[i].local.y), b2Rot(degrees[i] * kPi / 180)));
  }
}

/// Moves the limbs to the pose at once.
template <class Limb, int N>
void PoseLimbs(const Limb (&rig)[N], const b2Transform& root, const float (&degrees)[N],
               b2Body* const (&limbs)[N], bool wake) {
  b2Transform placed[N];
  PlacePose(rig, root, degrees, placed);
  for (int i = 0; i < N; ++i) {
    limbs[i]->SetTransform(placed[i].p, placed[i].q.GetAngle());
    if (wake) limbs[i]->SetAwake(true);
  }
}

/// Drives the limbs towards the pose by velocity over the next step of `dt`, as the
/// game's animated limbs move, so that the broadphase sees them coming.
template <class Limb, int N>
void DriveLimbs(const Limb (&rig)[N], const b2Transform& root, const float (&degrees)[N],
                b2Body* const (&limbs)[N], float dt) {
  b2Transform placed[N];
  PlacePose(rig, root, degrees, placed);
  for (int i = 0; i < N; ++i) {
    b2Body* b = limbs[i];
    float turn = placed[i].q.GetAngle() - b->GetAngle();
    while (turn > kPi) turn -= 2 * kPi;
    while (turn < -kPi) turn += 2 * kPi;
    b->SetLinearVelocity((1 / dt) * (placed[i].p - b->GetPosition()));
    b->SetAngularVelocity(turn / dt);
  }
}

}  // namespace bare
