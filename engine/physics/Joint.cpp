/*
 * Manages the life of one Box2D joint per component. Enabling, a changed setting or a lost joint
 * files a request with the PhysicsWorld; TryBuild then finds both bodies and has the subclass's
 * Create make the joint. rt_ holds the world and the live joint, and removal goes through
 * DestroyJoint unless Box2D has already freed it.
 */
#include "engine/physics/Joint.h"

#include <box2d/box2d.h>

#include "engine/base/Log.h"
#include "engine/physics/BodySync.h"
#include "engine/physics/PhysicsRegions.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"

namespace engine {

// The default is enough because Runtime's copy constructor copies nothing; otherwise two
// components would own the same b2Joint.
Joint::Joint(const Joint& other) = default;

Joint::~Joint() {
  if (rt_.world) rt_.world->ForgetJoint(this);
  DestroyJoint();
}

void Joint::SetConnectedBody(Rigidbody* body) {
  connected_ = body;
  // Remembers that a body was asked for, so that a reference which later turns null is not taken
  // for "hold to the world".
  connectedSet_ = body != nullptr;
  ConnectionChanged();
  Recreate();
}

void Joint::SetEnableCollision(bool collide) {
  enableCollision_ = collide;
  Recreate();
}

Rigidbody* Joint::attachedRigidbody() const {
  if (!gameObject()) return nullptr;
  for (auto& c : gameObject()->components()) {
    auto* rb = dynamic_cast<Rigidbody*>(c.get());
    if (rb && rb->isActiveAndEnabled()) return rb;
  }
  return nullptr;
}

void Joint::OnEnable() {
  rt_.world = &PhysicsWorld::Current();
  rt_.world->RequestJoint(this, false);
}

void Joint::OnDisable() {
  if (rt_.world) rt_.world->ForgetJoint(this);
  DestroyJoint();
}

void Joint::RemapRefs(const CloneMap& map) {
  map.Remap(connected_);
}

void Joint::Recreate() {
  // Before the first enable, or while disabled, the new field value just waits for OnEnable's
  // request.
  if (!rt_.world || !isActiveAndEnabled()) return;
  DestroyJoint();
  rt_.world->RequestJoint(this, false);
}

bool Joint::TryBuild() {
  if (rt_.joint) return true;
  if (!rt_.world || !isActiveAndEnabled()) return false;
  Rigidbody* own = attachedRigidbody();
  if (!own) {
    if (!rt_.warnedNoBody) {
      // The build can be tried many times while the body is missing, so the message is logged once
      // per component.
      rt_.warnedNoBody = true;
      Log::Info("joint on " + gameObject()->name() + " has no live Rigidbody on its object; waits for one");
    }
    return false;
  }
  own->EnsureBody();
  if (!own->body()) return false;
  b2Body* other = nullptr;
  bool toWorld = false;
  if (connectedSet_) {
    Rigidbody* c = connected_.get();
    // Stays unbuilt instead of falling through to the ground body, which would pin a freed limb in
    // place.
    if (!c || !c->isActiveAndEnabled()) return false;
    // Box2D asserts that a joint's two bodies differ, so this case has to stop before Create.
    if (c == own) {
      Log::Info("joint on " + gameObject()->name() + " is connected to its own body; ignored");
      connectedSet_ = false;
      connected_.Reset();
      return false;
    }
    c->EnsureBody();
    if (!c->body()) return false;
    other = c->body();
  } else {
    other = rt_.world->groundBody();
    toWorld = true;
  }
  rt_.joint = Create(rt_.world->b2world(), own->body(), other, toWorld);
  if (rt_.joint) {
    rt_.joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    // Joined bodies share a region: both are looked at before the next step.
    rt_.world->regions().MarkDirty(rt_.world->bodies(), own->body());
    rt_.world->regions().MarkDirty(rt_.world->bodies(), other);
  }
  return rt_.joint != nullptr;
}

// Box2D has already freed the joint here, so the pointer is only dropped; going through
// DestroyJoint would free it twice.
void Joint::LostJoint() {
  rt_.joint = nullptr;
  // Rebuilt before a later step, once both bodies are back.
  if (rt_.world && isActiveAndEnabled()) rt_.world->RequestJoint(this, false);
}

void Joint::DestroyJoint() {
  if (!rt_.joint) return;
  b2Joint* j = rt_.joint;
  rt_.joint = nullptr;
  // Both bodies are read from j before the world destroys it, since j dangles afterwards.
  rt_.world->regions().MarkDirty(rt_.world->bodies(), j->GetBodyA());
  rt_.world->regions().MarkDirty(rt_.world->bodies(), j->GetBodyB());
  rt_.world->b2world().DestroyJoint(j);
}

}  // namespace engine
