#pragma once
// The 2D physics simulation of one Engine, as an engine System.
//
// One per Engine, created on first use by PhysicsWorld::Current() (physics components
// call it when they come alive). Each physics step (PhysicsStep, 0.02 s of game time,
// after FixedUpdate) runs in this order:
//   1. joints whose bodies now exist are built;
//   2. bodies whose transform was changed by someone else since the last step are moved
//      to it (any body type; a cheap version check per body; an animated kinematic
//      body is carried there by velocity during the step, see BodySync.h), child
//      colliders whose placement relative to their body changed are rebuilt,
//      MovePosition targets and frozen axes are applied;
//   3. the simulation advances (velocity iterations 8, position iterations 3), and the
//      contacts of the bodies carried in it are brought up to their new poses;
//   4. moving bodies write their position and rotation to their transforms, parents
//      before children (motion under 1e-5 units / 1e-3 degrees is not written, so a
//      transform follows its body to within that);
//   5. contacts that began or ended are delivered to components (see ContactTracker.h).
// Nothing calls game code from inside the simulation, so contact callbacks may create,
// destroy, re-layer and re-type objects freely.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Object.h"
#include "engine/scene/System.h"

class b2World;
class b2Body;

namespace engine {

class BodySync;
class Collider;
class ContactTracker;
class Joint;
class PhysicsDebugSink;
class PhysicsRegions;

class PhysicsWorld final : public System {
 public:
  enum DebugDrawFlags : uint32_t {
    kDrawShapes = 1u << 0,
    kDrawJoints = 1u << 1,
    kDrawAabbs = 1u << 2,
    kDrawCenterOfMass = 1u << 3,
  };

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;

  /// The current engine's physics world, created and registered on first use.
  static PhysicsWorld& Current();
  /// The current engine's physics world, or null when none was made yet.
  static PhysicsWorld* Find();

  Vec2 gravity() const;
  void SetGravity(Vec2 g);  // default (0, -9.81)
  int velocityIterations = 8;
  int positionIterations = 3;
  /// Bodies that come to rest fall asleep and cost nothing (default true).
  bool allowSleeping() const;
  void SetAllowSleeping(bool allow);

  void PhysicsStep(float dt) override;
  /// Step 1 and 2 of the step, without advancing time (for queries right after moves).
  void SyncTransforms();

  /// Draws shapes, joints, AABBs (flags) in world units.
  void DebugDraw(PhysicsDebugSink& sink, uint32_t flags = kDrawShapes | kDrawJoints);

  uint64_t stepCount() const { return steps_; }
  size_t bodyCount() const;
  /// Collider pairs currently tracked as touching (for tests and soak reports).
  size_t contactPairCount() const;

  // ---- for the physics components ----
  b2World& b2world() { return *world_; }
  BodySync& bodies() { return *bodies_; }
  ContactTracker& contacts() { return *contacts_; }
  PhysicsRegions& regions() { return *regions_; }
  /// A static body at the origin that joints anchored to the world attach to.
  b2Body* groundBody() { return ground_; }
  /// Builds `joint` now (when `tryNow` and its bodies exist), else before a later step.
  void RequestJoint(Joint* joint, bool tryNow = true);
  void ForgetJoint(Joint* joint);
  /// Re-runs the contact filter for every fixture (after a layer-matrix change).
  void RefilterAll();
  /// Colliders that have a shape, by layer: queries on layers that hold only a few
  /// (the lane strips) test them directly instead of walking the broadphase.
  const std::vector<Collider*>& collidersOnLayer(int layer) const { return layers_[layer & 31]; }
  void ListCollider(Collider* c);
  void UnlistCollider(Collider* c);

 private:
  class Listener;
  void BuildPendingJoints();

  std::unique_ptr<b2World> world_;
  std::unique_ptr<PhysicsRegions> regions_;
  std::unique_ptr<BodySync> bodies_;
  std::unique_ptr<ContactTracker> contacts_;
  std::unique_ptr<Listener> listener_;
  b2Body* ground_ = nullptr;
  std::vector<Ref<Joint>> pendingJoints_;
  std::vector<Collider*> layers_[32];
  uint64_t steps_ = 0;
  float lastDt_ = 0.02f;
};

}  // namespace engine
