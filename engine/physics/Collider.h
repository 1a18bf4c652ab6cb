#pragma once
// Base of the collider shapes (BoxCollider, CircleCollider, CapsuleCollider,
// PolygonCollider). A collider gives its object a shape in the simulation.
//
// Attachment: in OnEnable a collider attaches to the nearest live Rigidbody on its
// object or an ancestor (attachedRigidbody()); with none it gets a static body of its
// own that follows its transform. The shape is placed by the collider object's
// transform relative to that body, scale and mirroring included; moving a child
// collider relative to its body rebuilds its shape at the next step.
//
// Layers: the collider's layer is its object's layer. A layer change refilters the
// collider at once; contacts it starts or ends show at the next step.
//
// Triggers report overlaps (OnTriggerEnter/Exit) instead of colliding. Trigger
// overlaps are reported for every pair in which at least one collider belongs to a
// dynamic or kinematic body, so a kinematic limb moved by animation still enters and
// leaves static or kinematic trigger areas. Solid contacts need a dynamic body.
//
// Lifecycle: OnEnable attaches and builds the shape; OnDisable (disable, deactivate or
// destroy) first reports OnTriggerExit / OnCollisionExit for every contact it is in,
// to both sides, then removes the shape. So counting touching colliders stays exact
// when a collider disappears while touching.
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody;
class ShapeBuilder;

class Collider : public Component {
 public:
  Collider() = default;
  /// Copies the designer fields; the copy has no shape until it comes alive.
  Collider(const Collider& other);
  ~Collider() override;

  // ---- designer fields (changeable at run time) ----
  /// Shape offset in the object's local space (default 0, 0).
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  /// Reports overlaps instead of colliding (default false).
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  /// Coulomb friction, 0 = ice (default 0.4). Two colliders mix as sqrt(a·b).
  float friction() const { return friction_; }
  void SetFriction(float friction);
  /// Restitution 0..1 (default 0). Two colliders use the larger.
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);
  /// kg per square unit for auto mass (default 1).
  float density() const { return density_; }
  void SetDensity(float density);
  /// Collision class 0..7 (default 0): colliders of classes set apart (Physics::
  /// SetClassCollision) pass through each other even where their layers collide.
  int collisionClass() const { return collisionClass_; }
  void SetCollisionClass(int collisionClass);

  // ---- state ----
  int layer() const;
  /// The live body this collider moves with; null when it has a static body of its own.
  Rigidbody* attachedRigidbody() const { return rt_.rb; }
  /// True while the collider has a shape in the simulation.
  bool hasShape() const { return !rt_.fixtures.empty(); }
  /// World-space box around the shape (empty box at the object's position without a shape).
  Bounds bounds() const;
  /// Whether the shape contains a world point.
  bool OverlapPoint(Vec2 point) const;
  /// Casts a segment against this collider only; fills `hit` with the nearest point.
  bool Raycast(Vec2 origin, Vec2 direction, float distance, RaycastHit* hit) const;

  // ---- lifecycle ----
  void OnEnable() override;
  void OnDisable() override;
  /// Refilters against the layer collision matrix.
  void OnLayerChanged() override;
  void OnParentChanged() override;

 protected:
  /// Describes the shape in the object's local space (offset already applied by the caller).
  virtual void AddShapes(ShapeBuilder& out) const = 0;
  /// Rebuilds the shape after a geometry field changed (no-op while not alive).
  void Rebuild();

 private:
  friend class BodySync;
  friend class ContactTracker;
  friend class PhysicsWorld;
  friend class Rigidbody;
  friend class Physics;
  friend class PhysicsRegions;

  struct Runtime {
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
    PhysicsWorld* world = nullptr;
    Rigidbody* rb = nullptr;        // attached rigid body, or null
    b2Body* body = nullptr;         // the body this collider belongs to (rb's or its own)
    b2Body* fixtureBody = nullptr;  // where its fixtures live: `body`, or a trigger stand-in
    std::vector<b2Fixture*> fixtures;
    std::vector<uint64_t> pairs;   // contact pairs this collider is in
    std::vector<b2Body*> mirrors;  // its copies in other regions (PhysicsRegions)
    int32_t mirrorIndex = -1;
    Affine2 rel{};            // object space → body space of the built shape
    int32_t record = -1;      // own static body's record
    int32_t childIndex = -1;  // in the child-collider list (attached above its object)
    int32_t proxyIndex = -1;  // in the trigger stand-in list
    uint32_t childVersion = 0;
    int layer = 0;
    int listedLayer = -1;    // the world's per-layer list this collider is in, or -1
    int32_t layerSlot = -1;  // its place in that list
    bool attached = false;
  };

  Rigidbody* FindBody() const;
  void Attach();
  /// Leaves the body. `goingAway`: report exits first (the collider stops existing).
  void Detach(bool goingAway);
  void BuildFixtures();
  void DestroyFixtures();
  Affine2 ComputeRel() const;
  /// Called by BodySync when the collider's placement may have changed.
  void CheckPlacement();
  static bool SameRel(const Affine2& a, const Affine2& b);

  Vec2 offset_{};
  bool isTrigger_ = false;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  float density_ = 1;
  int collisionClass_ = 0;
  Runtime rt_;
};

}  // namespace engine
