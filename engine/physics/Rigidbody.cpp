/*
 * Keeps one Box2D body for the component and passes designer settings and motion calls on to it.
 * EnsureBody builds the body from the stored fields and registers a record for it with the world;
 * live colliders below are then attached, and DestroyBody undoes this and offers the colliders to
 * another body. Field setters store their value first and touch the body only if there is one, so
 * an early setting is picked up at creation. Angles are degrees outside and radians in Box2D, and
 * world positions differ from Box2D's by the record's shift, so both are converted here.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/B2Convert.h"
#include "engine/physics/BodySync.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsRegions.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

using b2conv::FromB2;
using b2conv::kDegToRad;
using b2conv::kRadToDeg;
using b2conv::ToB2;

namespace {
b2BodyType ToB2Type(BodyType t) {
  switch (t) {
    case BodyType::Dynamic:
      return b2_dynamicBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
  }
  return b2_dynamicBody;
}
}  // namespace

// A memberwise copy is enough because Runtime's own copy constructor copies nothing: the new
// component starts with no body, record -1 and no colliders.
Rigidbody::Rigidbody(const Rigidbody& other) = default;

Rigidbody::~Rigidbody() {
  // Bodies normally go in OnDisable; this only covers a body made for a collider that
  // asked before this component's OnEnable and then never saw it.
  if (rt_.body) DestroyBody();
}

void Rigidbody::EnsureBody() {
  if (rt_.body) return;
  GameObject* go = gameObject();
  // Without an object in a world no body is made and nothing is reported, so callers have to check
  // rt_.body afterwards.
  if (!go || !go->world()) return;
  PhysicsWorld& w = PhysicsWorld::Current();
  // Remembered so that later calls reach the world that made the body, whatever Current() returns
  // by then.
  rt_.world = &w;
  b2BodyDef def;
  def.type = ToB2Type(type_);
  const Transform& t = go->transform();
  const Vec3 p = t.position();
  def.position.Set(p.x, p.y);
  def.angle = t.rotation() * kDegToRad;
  // A static body starts at rest even if a velocity was stored earlier.
  if (type_ != BodyType::Static) {
    def.linearVelocity = ToB2(initialVelocity_);
    def.angularVelocity = initialAngular_ * kDegToRad;
  }
  def.linearDamping = linearDrag_;
  def.angularDamping = angularDrag_;
  def.gravityScale = gravityScale_;
  def.fixedRotation = (constraints_ & kFreezeRotation) != 0;
  def.bullet = continuous_;
  def.allowSleep = sleepingAllowed_;
  def.enabled = simulated_;
  rt_.body = w.b2world().CreateBody(&def);
  // The record index is the key for freeze bits, shift and change marks, so it has to be set
  // before the lines below and before any setter that looks it up.
  rt_.record = w.bodies().Add(rt_.body, go, this, nullptr);
  w.bodies().at(rt_.record).freeze = constraints_ & kFreezePosition;
  ApplyMass();
}

void Rigidbody::OnEnable() {
  EnsureBody();
  if (rt_.body) AdoptColliders(gameObject());
}

void Rigidbody::OnDisable() {
  DestroyBody();
}

// Walks down the hierarchy and moves attached colliders over to this body. A branch ends at a
// descendant with its own live Rigidbody; the test is skipped for the starting object, which
// belongs to this component. Inactive children are not entered.
void Rigidbody::AdoptColliders(GameObject* object) {
  if (object != gameObject()) {
    for (auto& c : object->components()) {
      auto* other = dynamic_cast<Rigidbody*>(c.get());
      if (other && other != this && other->isActiveAndEnabled()) return;  // a nearer body owns this branch
    }
  }
  for (auto& c : object->components()) {
    auto* col = dynamic_cast<Collider*>(c.get());
    // Colliders that are not attached are left alone, and those already on this body are not
    // attached twice.
    if (col && col->rt_.attached && col->rt_.rb != this) {
      col->Detach(false);
      col->Attach();
    }
  }
  for (GameObject* child : object->children())
    if (child->activeInHierarchy()) AdoptColliders(child);
}

void Rigidbody::DestroyBody() {
  if (!rt_.body) return;
  PhysicsWorld& w = *rt_.world;
  // The loop runs over a copy, so it does not depend on the member list staying unchanged during
  // Detach; the copy also serves the re-attach loop at the end.
  std::vector<Collider*> cols = rt_.colliders;
  for (Collider* c : cols) c->Detach(false);
  rt_.colliders.clear();
  w.bodies().RemoveMover(this);
  w.bodies().Remove(rt_.record);
  rt_.record = -1;
  b2Body* b = rt_.body;
  // Cleared before Box2D destroys the body, so code called back from there sees hasBody() as false
  // and does not reach a dying body. The re-attach below relies on it too.
  rt_.body = nullptr;
  w.b2world().DestroyBody(b);  // joints on it are told and wait for a body again
  // Colliders that live on find their next body (or a static one of their own).
  for (Collider* c : cols)
    if (c->isActiveAndEnabled() && !c->rt_.attached) c->Attach();
}

// Recomputes the mass from the fixtures, then, without auto mass, scales it to mass_. Starting
// from ResetMassData each time keeps repeated calls from scaling an already scaled result.
void Rigidbody::ApplyMass() {
  b2Body* b = rt_.body;
  if (!b || b->GetType() != b2_dynamicBody) return;
  b->ResetMassData();
  if (useAutoMass_) return;
  b2MassData md;
  b->GetMassData(&md);
  // Box2D replaces a mass of zero or less by 1 kg, so tiny and negative values are raised to a
  // small positive mass instead.
  const float m = std::max(mass_, 1e-4f);
  const float c2 = b2Dot(md.center, md.center);
  const float iCenter = md.I - md.mass * c2;
  const float ratio = md.mass > 0 ? m / md.mass : 1.0f;
  // Box2D gives and takes inertia about the body's origin, but only the part about the centre of
  // mass scales with mass. With mass 2, inertia 5 and the centre 1 unit away, that part is 5 - 2 =
  // 3; setting mass 4 doubles it to 6, and 4 × 1 is added back to give 10.
  md.I = std::max(0.0f, iCenter * ratio) + m * c2;
  md.mass = m;
  b->SetMassData(&md);
}

void Rigidbody::ApplyConstraints() {
  if (!rt_.body) return;
  rt_.body->SetFixedRotation((constraints_ & kFreezeRotation) != 0);  // resets the mass
  rt_.world->bodies().at(rt_.record).freeze = constraints_ & kFreezePosition;
  // Has to come after SetFixedRotation, or a mass set by hand would be lost to the reset.
  ApplyMass();
}

void Rigidbody::OnParentChanged() {
  if (rt_.body) rt_.world->bodies().MarkOrderDirty();
}

// ---- designer fields ----

void Rigidbody::SetBodyType(BodyType type) {
  if (type_ == type) return;
  type_ = type;
  if (!rt_.body) return;
  rt_.body->SetType(ToB2Type(type));
  rt_.world->bodies().BodyChanged(rt_.record);
  rt_.world->regions().MarkDirty(rt_.world->bodies(), rt_.body);  // mirrors take the new type
  // SetType recomputes the mass from the fixtures, so a hand-set mass is put back when the new
  // type is dynamic.
  ApplyMass();
  // Triggers on a non-dynamic body live on a stand-in: move them over.
  std::vector<Collider*> triggers;
  // Collected first, so that Rebuild never runs while the body's own collider list is being
  // iterated.
  for (Collider* c : rt_.colliders)
    if (c->isTrigger()) triggers.push_back(c);
  for (Collider* c : triggers) c->Rebuild();
}

void Rigidbody::SetUseAutoMass(bool automatic) {
  useAutoMass_ = automatic;
  ApplyMass();
}

// Shows the live mass of a dynamic body, which under auto mass can differ from mass_. The stored
// value stays untouched and returns when auto mass is turned off.
float Rigidbody::mass() const {
  if (rt_.body && rt_.body->GetType() == b2_dynamicBody) return rt_.body->GetMass();
  return mass_;
}

void Rigidbody::SetMass(float kilograms) {
  mass_ = kilograms;
  useAutoMass_ = false;
  ApplyMass();
}

void Rigidbody::SetLinearDrag(float drag) {
  linearDrag_ = drag;
  if (rt_.body) rt_.body->SetLinearDamping(drag);
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (rt_.body) rt_.body->SetAngularDamping(drag);
}

void Rigidbody::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (rt_.body) {
    rt_.body->SetGravityScale(scale);
    // Box2D does not wake a body for a new gravity scale, so a sleeping one would go on hanging or
    // resting where it is.
    rt_.body->SetAwake(true);
  }
}

void Rigidbody::SetConstraints(uint8_t bits) {
  constraints_ = bits & kFreezeAll;
  ApplyConstraints();
}

void Rigidbody::SetSimulated(bool simulated) {
  simulated_ = simulated;
  if (!rt_.body) return;
  rt_.body->SetEnabled(simulated);
  // Some colliders have their fixtures on a separate body, such as triggers on a non-dynamic
  // Rigidbody; those bodies have to be switched along with the main one.
  for (Collider* c : rt_.colliders)
    if (c->rt_.fixtureBody && c->rt_.fixtureBody != rt_.body) c->rt_.fixtureBody->SetEnabled(simulated);
}

void Rigidbody::SetContinuous(bool continuous) {
  continuous_ = continuous;
  if (rt_.body) rt_.body->SetBullet(continuous);
}

void Rigidbody::SetSleepingAllowed(bool allowed) {
  sleepingAllowed_ = allowed;
  if (rt_.body) rt_.body->SetSleepingAllowed(allowed);
}

// ---- motion ----

Vec2 Rigidbody::velocity() const {
  return rt_.body ? FromB2(rt_.body->GetLinearVelocity()) : initialVelocity_;
}

void Rigidbody::SetVelocity(Vec2 v) {
  if (rt_.body) {
    rt_.body->SetLinearVelocity(ToB2(v));
    rt_.world->bodies().BodyChanged(rt_.record);
  } else {
    // The stored value is written only while there is no body; EnsureBody uses it as the starting
    // velocity.
    initialVelocity_ = v;
  }
}

float Rigidbody::angularVelocity() const {
  return rt_.body ? rt_.body->GetAngularVelocity() * kRadToDeg : initialAngular_;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
  if (rt_.body) {
    rt_.body->SetAngularVelocity(degreesPerSecond * kDegToRad);
    rt_.world->bodies().BodyChanged(rt_.record);
  } else {
    initialAngular_ = degreesPerSecond;
  }
}

Vec2 Rigidbody::position() const {
  // Box2D's position includes the record's shift, so it is subtracted when reading;
  // AddForceAtPosition adds it for the opposite direction.
  if (rt_.body) return FromB2(rt_.body->GetPosition() - rt_.world->bodies().ShiftOf(rt_.record));
  return gameObject() ? transform().position().xy() : Vec2{};
}

float Rigidbody::rotation() const {
  if (rt_.body) return rt_.body->GetAngle() * kRadToDeg;
  return gameObject() ? transform().rotation() : 0.0f;
}

Vec2 Rigidbody::worldCenterOfMass() const {
  return rt_.body ? FromB2(rt_.body->GetWorldCenter() - rt_.world->bodies().ShiftOf(rt_.record)) : position();
}

void Rigidbody::AddForce(Vec2 force, ForceMode mode) {
  b2Body* b = rt_.body;
  if (!b || b->GetType() != b2_dynamicBody) return;
  if (mode == ForceMode::Force) {
    // The last argument wakes the body; Box2D ignores forces on a sleeping body otherwise.
    b->ApplyForceToCenter(ToB2(force), true);
  } else {
    b->ApplyLinearImpulseToCenter(ToB2(force), true);
  }
}

void Rigidbody::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
  b2Body* b = rt_.body;
  if (!b || b->GetType() != b2_dynamicBody) return;
  const b2Vec2 at = ToB2(worldPoint) + rt_.world->bodies().ShiftOf(rt_.record);
  if (mode == ForceMode::Force) {
    b->ApplyForce(ToB2(force), at, true);
  } else {
    b->ApplyLinearImpulse(ToB2(force), at, true);
  }
}

void Rigidbody::AddRelativeForce(Vec2 force, ForceMode mode) {
  if (!rt_.body) return;
  // Only the direction is rotated: on a body turned by 90°, (1, 0) becomes (0, 1) in the world.
  // AddForce then applies the dynamic-only check.
  AddForce(FromB2(rt_.body->GetWorldVector(ToB2(force))), mode);
}

void Rigidbody::AddTorque(float torque, ForceMode mode) {
  b2Body* b = rt_.body;
  if (!b || b->GetType() != b2_dynamicBody) return;
  if (mode == ForceMode::Force) {
    b->ApplyTorque(torque, true);
  } else {
    b->ApplyAngularImpulse(torque, true);
  }
}

void Rigidbody::MovePosition(Vec2 position) {
  if (!rt_.body) return;
  // Only records the target and queues the body as a mover; nothing moves during this call, and a
  // second call before the move is carried out replaces the target.
  rt_.movePosition = true;
  rt_.moveTarget = position;
  rt_.world->bodies().AddMover(this);
}

void Rigidbody::MoveRotation(float degrees) {
  if (!rt_.body) return;
  // The shortest turn to the target angle, so 350° → 10° turns 20°, not 340°.
  const float current = rt_.body->GetAngle();
  const float delta = std::remainder(degrees * kDegToRad - current, 2 * b2_pi);
  rt_.moveRotation = true;
  // The target stays within half a turn of the current angle, which in Box2D can exceed a full
  // turn. A body at 720° sent to 10° gets 730°, not a spin back through two turns.
  rt_.moveAngle = current + delta;
  rt_.world->bodies().AddMover(this);
}

bool Rigidbody::IsSleeping() const {
  return !rt_.body || !rt_.body->IsAwake();
}

void Rigidbody::WakeUp() {
  if (rt_.body) rt_.body->SetAwake(true);
}

void Rigidbody::Sleep() {
  if (rt_.body) rt_.body->SetAwake(false);
}

}  // namespace engine
