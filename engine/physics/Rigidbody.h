#pragma once
// A 2D rigid body. The colliders on its object, and on descendants that have no
// nearer live Rigidbody, move with it as one body.
//
// Lifecycle: the body is created in OnEnable at the object's world position and
// rotation and leaves the simulation in OnDisable (component disabled or destroyed,
// object deactivated or destroyed); its colliders then attach to the next body up the
// hierarchy, or to a static body of their own. Velocities and forces do not survive a
// disable. Destroying the component (now or with a delay) therefore removes the body
// cleanly, and joints on it go with it.
//
// Transform sync (see PhysicsWorld.h): before each step a body whose transform was
// moved by someone else jumps there (keeping its velocity; a kinematic body without a
// velocity of its own is carried there through the step instead, and stands still
// after it); after the step dynamic bodies, and kinematic bodies with a velocity,
// write their position and rotation.
// The body has no scale: the object's scale and mirroring shape its colliders.
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

class b2Body;

namespace engine {

class Collider;
class PhysicsWorld;

class Rigidbody : public ComponentT<Rigidbody> {
 public:
  Rigidbody() = default;
  /// Copies the designer fields; the copy has no body until it comes alive.
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  // ---- designer fields (changeable at run time) ----
  /// Default Dynamic. Switching keeps position and velocity (static stops it).
  BodyType bodyType() const { return type_; }
  void SetBodyType(BodyType type);
  bool isKinematic() const { return type_ == BodyType::Kinematic; }
  /// True (default): mass comes from the colliders' area × density. Setting a mass turns it off.
  bool useAutoMass() const { return useAutoMass_; }
  void SetUseAutoMass(bool automatic);
  /// Kilograms. Reads the simulated mass when the body exists. Default 1 (without auto mass).
  float mass() const;
  void SetMass(float kilograms);
  /// Linear velocity damping per second (default 0) and angular damping (default 0.05).
  float linearDrag() const { return linearDrag_; }
  void SetLinearDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  /// Multiplies the world's gravity for this body (default 1).
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  /// RigidbodyConstraints bits (default none). Frozen axes are held after each step.
  uint8_t constraints() const { return constraints_; }
  void SetConstraints(uint8_t bits);
  /// False: the body leaves the simulation (no contacts, no motion, no queries) and keeps
  /// its place and its colliders; true again brings it back. Default true.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);
  /// Continuous collision against other moving bodies, for fast small things (default false).
  bool continuous() const { return continuous_; }
  void SetContinuous(bool continuous);
  /// Whether the body may fall asleep when it comes to rest (default true).
  bool sleepingAllowed() const { return sleepingAllowed_; }
  void SetSleepingAllowed(bool allowed);

  // ---- motion ----
  /// World units per second. Before the body exists the value is kept and applied at creation.
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  /// Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  /// Pose of the body in the simulation (as of the last step or move).
  Vec2 position() const;
  float rotation() const;  // degrees
  Vec2 worldCenterOfMass() const;
  /// Forces act on dynamic bodies only. Force: newtons over the next step; Impulse: N·s now.
  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
  /// `force` in the body's own axes.
  void AddRelativeForce(Vec2 force, ForceMode mode = ForceMode::Force);
  /// N·m (Force) or N·m·s (Impulse); positive turns counter-clockwise.
  void AddTorque(float torque, ForceMode mode = ForceMode::Force);
  /// Moves the body to `position` (rotation `degrees`) over the next step, pushing what is
  /// in the way: meant for kinematic bodies. The velocity is back to its old value after it.
  void MovePosition(Vec2 position);
  void MoveRotation(float degrees);

  /// Come to rest (asleep). A body without a simulation counts as sleeping.
  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  /// The colliders that currently make up this body.
  const std::vector<Collider*>& attachedColliders() const { return rt_.colliders; }
  /// True while the body is in the simulation.
  bool hasBody() const { return rt_.body != nullptr; }

  // ---- lifecycle ----
  /// Creates the body and takes over live colliders below it that have no nearer body.
  void OnEnable() override;
  /// Removes the body; its colliders re-attach elsewhere when they stay alive.
  void OnDisable() override;
  void OnParentChanged() override;

 private:
  friend class Collider;
  friend class Joint;
  friend class BodySync;
  friend class PhysicsWorld;

  struct Runtime {
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
    PhysicsWorld* world = nullptr;
    b2Body* body = nullptr;
    int32_t record = -1;
    std::vector<Collider*> colliders;
    bool inMovers = false;
    bool movePosition = false;
    bool moveRotation = false;
    Vec2 moveTarget{};
    float moveAngle = 0;  // radians
    Vec2 savedVelocity{};
    float savedAngular = 0;  // radians per second
  };

  /// Creates the b2 body if it does not exist (colliders and joints may ask first).
  void EnsureBody();
  void DestroyBody();
  void AdoptColliders(GameObject* object);
  void ApplyMass();
  void ApplyConstraints();
  b2Body* body() const { return rt_.body; }

  BodyType type_ = BodyType::Dynamic;
  bool useAutoMass_ = true;
  bool simulated_ = true;
  bool continuous_ = false;
  bool sleepingAllowed_ = true;
  uint8_t constraints_ = kFreezeNone;
  float mass_ = 1;
  float linearDrag_ = 0;
  float angularDrag_ = 0.05f;
  float gravityScale_ = 1;
  Vec2 initialVelocity_{};
  float initialAngular_ = 0;
  Runtime rt_;
};

}  // namespace engine
