#pragma once
// Keeps simulation bodies and transforms in step (physics sources only).
//
// One record per simulated body (a Rigidbody's, or the static body of a collider
// without one). Before a step, a body whose transform version moved since the last
// sync jumps to its transform; after the step, moving bodies write their pose, in
// hierarchy order (parents first) so a child written later is not displaced by its
// parent's write. Also here: colliders attached to a body above their object (their
// placement is rechecked when their transform moves), trigger stand-in bodies, pending
// MovePosition/MoveRotation and frozen axes.
//
// A write is skipped when the body moved less than 1e-5 units and 1e-3 degrees from
// what its transform shows (resting bodies jitter that much every step); transforms
// therefore follow the simulation to within those tolerances.
//
// Animated kinematic bodies (a kinematic body without a velocity of its own, whose
// transform someone moved) are driven: before a step they get the velocity that takes
// them to their transform's pose over the step, and afterwards they stand still again,
// where their transform says (within float rounding). They push what is in their way
// as moving bodies do, and the broadphase sees them coming instead of finding them
// somewhere new. Their contacts are brought up to date right after the step
// (RefreshDrivenContacts), so an animated limb entering a trigger is reported in the
// step it arrives, as if it had been placed there. A jump of more than kDriveReach
// units or kDriveTurn degrees, and every move outside a step (SyncTransforms), is a
// placement, as for all other bodies.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

class PhysicsRegions;

class BodySync {
 public:
  explicit BodySync(PhysicsRegions& regions) : regions_(regions) {}

  struct Record {
    b2Body* body = nullptr;
    GameObject* object = nullptr;
    Rigidbody* rb = nullptr;        // owner: a rigid body...
    Collider* collider = nullptr;   // ...or a collider's own static body
    uint32_t version = 0;           // transform version last synced either way
    float shape[4] = {1, 1, 0, 1};  // scale invariants of the object's world matrix when shapes were built
    uint16_t depth = 0;
    uint8_t freeze = 0;   // kFreezePositionX / Y bits
    uint8_t type = 0;     // b2BodyType, mirrored here so the write pass need not load the body
    bool moving = false;  // a kinematic body that may have a velocity of its own
    float frozenX = 0, frozenY = 0;
    bool driven = false;  // moving to its transform's pose by velocity in this step
    uint8_t region = 0;   // where in simulation space the body is (PhysicsRegions)
    bool regionDirty = false;
    uint32_t regionEpoch = 0;
  };

  int32_t Add(b2Body* body, GameObject* object, Rigidbody* rb, Collider* collider);
  void Remove(int32_t index);
  Record& at(int32_t index) { return records_[size_t(index)]; }
  /// The record of a simulated body (its user data is its index + 1), or null for the
  /// world's ground body, trigger stand-ins and mirrors.
  Record* RecordOf(const b2Body* body) {
    const uintptr_t i = const_cast<b2Body*>(body)->GetUserData().pointer;
    return i ? &records_[i - 1] : nullptr;
  }
  /// The shift from world to simulation coordinates of a record's body.
  b2Vec2 ShiftOf(int32_t index) const;
  size_t size() const { return records_.size(); }
  /// The record's transform pose was just applied to the body (or written from it).
  void MarkSynced(int32_t index);
  void MarkOrderDirty() { orderDirty_ = true; }

  int32_t AddChildCollider(Collider* c);
  void RemoveChildCollider(int32_t index);
  int32_t AddProxy(Collider* c);
  void RemoveProxy(int32_t index);
  void AddMover(Rigidbody* rb);
  void RemoveMover(Rigidbody* rb);

  /// Moves bodies to transforms changed by others; rechecks child colliders; places
  /// trigger stand-ins. Safe to call between steps.
  void SyncFromTransforms() { Sync(0); }
  /// SyncFromTransforms (driving animated kinematic bodies) plus moves and frozen axes
  /// for a step of `dt`.
  void PreStep(float dt);
  /// Updates the contacts of the bodies driven in this step (and of their triggers'
  /// stand-ins and mirrors) at their new poses, telling `listener`. After the step.
  void RefreshDrivenContacts(b2ContactListener* listener);
  /// Writes moving bodies to transforms; restores move velocities; holds frozen axes.
  void PostStep();

  /// What of the object's world matrix its shapes depend on, whatever its rotation:
  /// the squared column lengths, their dot product and the determinant.
  static void ShapeInvariants(const GameObject& object, float out[4]);
  /// Wakes what a moved static body now overlaps or touched before.
  static void WakeAround(b2Body* moved);
  /// The body's type or velocity changed (keeps the record's copies right).
  void BodyChanged(int32_t index);

 private:
  static constexpr float kDriveReach = 1.0f;
  static constexpr float kDriveTurn = 90.0f;
  void Sync(float driveDt);
  void RebuildOrder();
  void SyncProxies();
  static void WritePose(Transform& t, const b2Vec2& p, float degrees);

  PhysicsRegions& regions_;
  std::vector<Record> records_;
  std::vector<uint32_t> writeOrder_;
  bool orderDirty_ = true;
  std::vector<Collider*> childColliders_;
  std::vector<Collider*> proxies_;
  std::vector<Rigidbody*> movers_;
  std::vector<b2Body*> driven_;
  std::vector<Rigidbody*> scratchRb_;
  std::vector<Collider*> scratchCol_;
};

}  // namespace engine
