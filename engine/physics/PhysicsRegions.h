#pragma once
// Keeps groups of layers that never meet each other apart in simulation space
// (physics sources only).
//
// The project names groups of layers (Physics::SetLayerGroups: the lanes, each a
// ground layer and a body layer). While no layer of one group collides with a layer
// of another (the matrix decides; rechecked whenever it changes), a body whose
// colliders all lie on one group's layers, together with every body joined to it, is
// simulated in that group's region: the world shifted by a fixed distance, so that
// the broadphase never pairs it with the bodies of other groups. Everything else
// stays in region 0, the world as it is; a collider there whose layer collides with a
// group's layers also has a mirror in that group's region: a body of its own type,
// carrying copies of its shapes and following it, whose contacts are the collider's.
// A body joined to the world (or pulled towards a world point) stays in region 0.
//
// Outside physics sources everything is in world coordinates: poses, contact points,
// joint anchors and query results are shifted back at the boundary (Shift()).
//
// Regions are reassigned, for bodies whose colliders, layers or joints changed, each
// time transforms are synced (before every step and by Physics::SyncTransforms).
// A fixture carries its region in its filter's group index; a mirror's fixture also
// has kMirrorBit in its mask bits (which also carry the collider's collision class,
// ClassOf). Two fixtures only touch within one region, and two
// mirrors never touch (their originals meet in region 0).
#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Vec2.h"

namespace engine {

class BodySync;
class Collider;

class PhysicsRegions {
 public:
  static constexpr uint16_t kStandInBit = 1;  // a trigger's stand-in body (see Collider)
  static constexpr uint16_t kMirrorBit = 2;
  static constexpr uint16_t kFlagBits = kStandInBit | kMirrorBit;
  /// Where a fixture's mask bits keep its collider's collision class (Physics).
  static constexpr int kClassShift = 8;
  static constexpr uint16_t kClassBits = 0x7 << kClassShift;
  static int ClassOf(const b2Filter& f) { return (f.maskBits & kClassBits) >> kClassShift; }
  static uint16_t ClassBits(int c) { return uint16_t((c << kClassShift) & kClassBits); }
  /// Distance between neighbouring regions: far more than a crowd stands tall.
  static constexpr float kSpacing = 8;

  explicit PhysicsRegions(b2World& world) : world_(world) {}

  /// The shift from world to simulation coordinates of region `r`.
  static b2Vec2 Offset(int r) {
    if (r <= 0) return b2Vec2(0, 0);
    // Regions on both sides of the world keep coordinates small (and precise).
    const int k = (r + 1) / 2;
    return b2Vec2(0, (r & 1) ? -kSpacing * float(k) : kSpacing * float(k));
  }
  /// The region a fixture is simulated in.
  static int RegionOf(const b2Fixture* f) { return f->GetFilterData().groupIndex; }
  static bool IsMirror(const b2Fixture* f) { return (f->GetFilterData().maskBits & kMirrorBit) != 0; }

  /// Whether groups are apart now (the last Update found the matrix allows it).
  bool separated() const { return separated_; }
  /// Layer masks of the groups, region r = index + 1 (empty when not separated).
  const std::vector<uint32_t>& groups() const { return groups_; }

  /// The body's colliders, layers or joints changed (real bodies only).
  void MarkDirty(BodySync& bodies, b2Body* body);
  /// The body is about to leave the simulation.
  void Forget(BodySync& bodies, b2Body* body);
  /// The matrix or the groups changed: every body is looked at again.
  void MarkAllDirty() { allDirty_ = true; }

  /// Assigns regions to the dirty bodies, moves them, rebuilds mirrors.
  void Update(BodySync& bodies);
  /// Mirrors follow their colliders' bodies.
  void SyncMirrors();
  /// Removes the collider's mirrors (before its fixtures go).
  void DropMirrors(Collider* c);
  /// Calls fn(collider, mirror body) for every mirror.
  void ForEachMirror(const std::function<void(Collider*, b2Body*)>& fn) const;

 private:
  void Recheck();
  void Assign(BodySync& bodies, b2Body* seed);
  void BuildMirrors(Collider* c);

  b2World& world_;
  bool allDirty_ = true;
  bool separated_ = false;
  std::vector<uint32_t> groups_;
  uint8_t groupOf_[32] = {};
  std::vector<b2Body*> dirty_;
  std::vector<Collider*> mirrored_;
  uint32_t epoch_ = 0;
  std::vector<b2Body*> stack_, component_;
};

}  // namespace engine
