#pragma once
// Base of the joints (HingeJoint, TargetJoint). A joint ties the Rigidbody on its own
// object to a connected body, or to a fixed point in the world.
//
// Lifecycle: OnEnable asks the physics world to build the joint; it is built at the
// start of the next physics step at which both bodies exist (so fields set right after
// AddComponent or Instantiate are used). OnDisable
// (disable or destroy) removes it, which frees the limb it held. When either body
// leaves the simulation the joint goes with it and comes back when the body does. A
// connected body that was set and has since been destroyed leaves the joint unbuilt
// for good (a limb whose parent limb is gone dangles free); a joint that was never
// given a connected body holds its object to the world.
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Joint : public Component {
 public:
  Joint() = default;
  /// Copies the designer fields; the copy builds its own joint when it comes alive.
  Joint(const Joint& other);
  ~Joint() override;

  /// The other body (null: the world). Default none.
  Rigidbody* connectedBody() const { return connected_.get(); }
  void SetConnectedBody(Rigidbody* body);
  /// Whether the two joined bodies may still collide with each other (default false).
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool collide);

  /// The Rigidbody on this joint's object, if any.
  Rigidbody* attachedRigidbody() const;
  /// True while the joint acts in the simulation.
  bool isBuilt() const { return rt_.joint != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void RemapRefs(const CloneMap& map) override;

 protected:
  /// Creates the simulation joint between `own` and `other` (never null: the world's
  /// ground body stands in for "no connected body").
  virtual b2Joint* Create(b2World& world, b2Body* own, b2Body* other, bool toWorld) = 0;
  b2Joint* joint() const { return rt_.joint; }
  /// The connected body or an anchor changed: derived settings must be worked out again.
  virtual void ConnectionChanged() {}
  /// Rebuilds after a field that the simulation fixes at creation changed.
  void Recreate();

 private:
  friend class PhysicsWorld;
  struct Runtime {
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
    PhysicsWorld* world = nullptr;
    b2Joint* joint = nullptr;
    bool pending = false;  // in the world's list of joints to build
    bool warnedNoBody = false;
  };
  /// Builds when possible; false while a body is missing.
  bool TryBuild();
  /// The simulation removed the joint with one of its bodies.
  void LostJoint();
  void DestroyJoint();

  Ref<Rigidbody> connected_;
  bool connectedSet_ = false;
  bool enableCollision_ = false;
  Runtime rt_;
};

}  // namespace engine
