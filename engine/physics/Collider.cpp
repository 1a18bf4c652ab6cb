/*
 * Ties a collider to a simulation body and keeps its fixtures in line with the designer fields and
 * the hierarchy. Attach picks the body, BuildFixtures works out the placement and creates the
 * fixtures, and DestroyFixtures and Detach undo those steps in reverse. They share the runtime
 * state in rt_. Offset and trigger changes rebuild the fixtures, while friction, bounciness,
 * density, layer and class are patched into the existing ones. Queries read the fixtures in
 * shifted simulation space and answer in world coordinates.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/B2Convert.h"
#include "engine/physics/BodySync.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsRegions.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeBuilder.h"
#include "engine/scene/GameObject.h"

namespace engine {

using b2conv::FromB2;
using b2conv::kDegToRad;
using b2conv::ToB2;

namespace {
// Where the collider's shapes are in simulation space, relative to the world.
b2Vec2 ShiftOf(const std::vector<b2Fixture*>& fixtures) {
  // BuildFixtures puts all fixtures on one body with one region, so the first stands for the rest.
  return fixtures.empty() ? b2Vec2(0, 0) : PhysicsRegions::Offset(PhysicsRegions::RegionOf(fixtures.front()));
}
}  // namespace

// The memberwise copy is enough because Runtime's copy constructor copies nothing: the new
// collider starts detached and never shares body or fixture pointers with the source.
Collider::Collider(const Collider& other) = default;

Collider::~Collider() {
  // Shapes normally go in OnDisable; nothing is reported from a destructor.
  if (rt_.world) rt_.world->contacts().ReleaseCollider(this);
  if (rt_.attached) Detach(false);
}

int Collider::layer() const {
  return gameObject() ? gameObject()->layer() : 0;
}

// ---- designer fields ----

void Collider::SetOffset(Vec2 offset) {
  offset_ = offset;
  Rebuild();
}

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  // The flag decides which body holds the fixtures as well as whether they are sensors, so
  // flipping the sensor flag in place would not do.
  Rebuild();
}

void Collider::SetFriction(float friction) {
  friction_ = friction;
  for (b2Fixture* f : rt_.fixtures) f->SetFriction(friction);
  if (!rt_.fixtureBody) return;
  // Box2D stores the mixed friction in each contact when it is created, so existing contacts would
  // keep the old value. The list also holds contacts of other colliders on the same body; for them
  // this recomputes the mix.
  for (b2ContactEdge* ce = rt_.fixtureBody->GetContactList(); ce; ce = ce->next) ce->contact->ResetFriction();
}

void Collider::SetBounciness(float bounciness) {
  bounciness_ = bounciness;
  for (b2Fixture* f : rt_.fixtures) f->SetRestitution(bounciness);
  if (!rt_.fixtureBody) return;
  for (b2ContactEdge* ce = rt_.fixtureBody->GetContactList(); ce; ce = ce->next)
    ce->contact->ResetRestitution();
}

void Collider::SetCollisionClass(int collisionClass) {
  collisionClass = std::clamp(collisionClass, 0, Physics::kClassCount - 1);
  if (collisionClass_ == collisionClass) return;
  collisionClass_ = collisionClass;
  for (b2Fixture* f : rt_.fixtures) {
    b2Filter filter = f->GetFilterData();
    filter.maskBits =
        uint16_t((filter.maskBits & ~PhysicsRegions::kClassBits) | PhysicsRegions::ClassBits(collisionClass));
    f->SetFilterData(filter);  // refilters its contacts too
  }
  // Mirrors have fixtures of their own, which would go on filtering by the old class.
  for (b2Body* m : rt_.mirrors)
    for (b2Fixture* f = m->GetFixtureList(); f; f = f->GetNext()) {
      b2Filter filter = f->GetFilterData();
      filter.maskBits = uint16_t((filter.maskBits & ~PhysicsRegions::kClassBits) |
                                 PhysicsRegions::ClassBits(collisionClass));
      f->SetFilterData(filter);
    }
}

void Collider::SetDensity(float density) {
  density_ = density;
  if (rt_.fixtureBody != rt_.body) return;  // a trigger stand-in carries no mass
  for (b2Fixture* f : rt_.fixtures) f->SetDensity(density);
  // Changing a fixture's density does not update the body's mass in Box2D, so the rigid body has
  // to apply it.
  if (rt_.rb) rt_.rb->ApplyMass();
}

// ---- lifecycle ----

void Collider::OnEnable() {
  Attach();
}

void Collider::OnDisable() {
  Detach(true);
}

void Collider::OnLayerChanged() {
  // A collider without shapes is in no layer list and must not be added here. A listed one leaves
  // its list before rt_.layer changes and joins again afterwards.
  const bool listed = rt_.listedLayer >= 0;
  if (listed) rt_.world->UnlistCollider(this);
  rt_.layer = layer();
  if (listed) rt_.world->ListCollider(this);
  for (b2Fixture* f : rt_.fixtures) {
    b2Filter filter = f->GetFilterData();
    filter.categoryBits = uint16_t(rt_.layer);
    f->SetFilterData(filter);  // refilters its contacts too
  }
  if (rt_.attached) rt_.world->regions().MarkDirty(rt_.world->bodies(), rt_.body);
}

void Collider::OnParentChanged() {
  CheckPlacement();
}

// Starts at the collider's own object and goes up, so the nearest body wins. Disabled or inactive
// bodies are passed over, and the search goes on to the ancestors.
Rigidbody* Collider::FindBody() const {
  for (GameObject* o = gameObject(); o; o = o->parent()) {
    for (auto& c : o->components()) {
      auto* rb = dynamic_cast<Rigidbody*>(c.get());
      if (rb && rb->isActiveAndEnabled()) return rb;
    }
  }
  return nullptr;
}

void Collider::Attach() {
  if (rt_.attached) return;
  GameObject* go = gameObject();
  if (!go || !go->world()) return;
  PhysicsWorld& w = PhysicsWorld::Current();
  rt_.world = &w;
  rt_.layer = go->layer();
  Rigidbody* rb = FindBody();
  if (rb) rb->EnsureBody();
  if (rb && rb->rt_.body) {
    rt_.rb = rb;
    rt_.body = rb->rt_.body;
    rb->rt_.colliders.push_back(this);
    // Only a collider on another object than its body can move relative to it. The version noted
    // here is the baseline for spotting such a move.
    if (rb->gameObject() != go) {
      rt_.childIndex = w.bodies().AddChildCollider(this);
      rt_.childVersion = go->transform().version();
    }
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    const Vec3 p = go->transform().position();
    def.position.Set(p.x, p.y);
    def.angle = go->transform().rotation() * kDegToRad;
    rt_.body = w.b2world().CreateBody(&def);
    rt_.record = w.bodies().Add(rt_.body, go, nullptr, this);
  }
  rt_.attached = true;
  BuildFixtures();
}

void Collider::Detach(bool goingAway) {
  std::vector<ContactTracker::Exit> exits;
  // Exits are collected while the fixtures still exist, since destroying them also destroys their
  // contacts.
  if (goingAway && rt_.world) exits = rt_.world->contacts().ReleaseCollider(this);
  if (rt_.attached) {
    PhysicsWorld& w = *rt_.world;
    DestroyFixtures();
    if (rt_.childIndex >= 0) {
      w.bodies().RemoveChildCollider(rt_.childIndex);
      rt_.childIndex = -1;
    }
    if (rt_.record >= 0) {
      w.bodies().Remove(rt_.record);
      rt_.record = -1;
      w.b2world().DestroyBody(rt_.body);
    } else if (Rigidbody* rb = rt_.rb) {
      auto& list = rb->rt_.colliders;
      list.erase(std::remove(list.begin(), list.end(), this), list.end());
      // Runs after the collider has left the list and its fixtures are gone, so its mass no longer
      // counts.
      rb->ApplyMass();
    }
    // rt_.world is kept on purpose: the delivery below and the destructor still use it.
    rt_.rb = nullptr;
    rt_.body = nullptr;
    rt_.attached = false;
  }
  // Reported last, when this collider's own bookkeeping is consistent again.
  if (!exits.empty()) rt_.world->contacts().DeliverExits(exits);
}

// Expresses the object's world matrix in the body's frame by undoing the body's position and
// rotation only. Bodies have no scale, so scale and mirroring stay in the result and go into the
// shape. Example: with object and body both turned 90 degrees and scale 2, the matrix columns (0,
// 2) and (-2, 0) become (2, 0) and (0, 2).
Affine2 Collider::ComputeRel() const {
  const GameObject* go = gameObject();
  const GameObject* bodyObj = rt_.rb ? rt_.rb->gameObject() : go;
  const Affine2& m = go->transform().localToWorld();
  const Transform& bt = bodyObj->transform();
  const float r = bt.rotation() * kDegToRad;
  const float c = std::cos(r), s = std::sin(r);
  Affine2 rel;
  rel.a = c * m.a + s * m.b;
  rel.b = -s * m.a + c * m.b;
  rel.c = c * m.c + s * m.d;
  rel.d = -s * m.c + c * m.d;
  if (bodyObj == go) {
    rel.tx = rel.ty = 0;
  } else {
    const Vec3 p = bt.position();
    const float dx = m.tx - p.x, dy = m.ty - p.y;
    rel.tx = c * dx + s * dy;
    rel.ty = -s * dx + c * dy;
  }
  return rel;
}

bool Collider::SameRel(const Affine2& a, const Affine2& b) {
  // Absolute tolerance per component, so float noise does not cause rebuilds: tx going from 2 to
  // 2.00005 keeps the shape, 2.001 does not. The comparison is with the placement last built, so
  // slow drift adds up until it triggers a rebuild.
  constexpr float kTol = 1e-4f;
  return std::fabs(a.a - b.a) <= kTol && std::fabs(a.b - b.b) <= kTol && std::fabs(a.c - b.c) <= kTol &&
         std::fabs(a.d - b.d) <= kTol && std::fabs(a.tx - b.tx) <= kTol && std::fabs(a.ty - b.ty) <= kTol;
}

void Collider::BuildFixtures() {
  PhysicsWorld& w = *rt_.world;
  b2Body* body = rt_.body;
  const bool standIn = isTrigger_ && body->GetType() != b2_dynamicBody;
  if (standIn) {
    // The simulation never pairs two non-dynamic bodies, so a trigger on a static or
    // kinematic body sits on a massless dynamic stand-in that follows it exactly.
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = body->GetPosition();
    def.angle = body->GetAngle();
    def.linearVelocity = body->GetLinearVelocity();
    def.angularVelocity = body->GetAngularVelocity();
    def.gravityScale = 0;
    def.allowSleep = false;
    def.enabled = body->IsEnabled();
    rt_.fixtureBody = w.b2world().CreateBody(&def);
    rt_.proxyIndex = w.bodies().AddProxy(this);
  } else {
    rt_.fixtureBody = body;
  }
  // Kept as the baseline that CheckPlacement compares with later.
  rt_.rel = ComputeRel();
  // New shapes start in their body's region; a change of region follows before the step.
  const int32_t record = rt_.rb ? rt_.rb->rt_.record : rt_.record;
  const int region = record >= 0 ? w.bodies().at(record).region : 0;
  ShapeBuilder builder(rt_.rel, gameObject()->name());
  AddShapes(builder);
  for (const ShapeBuilder::Shape& s : builder.shapes()) {
    b2FixtureDef fd;
    fd.shape = s.get();
    fd.density = standIn ? 0.0f : std::max(0.0f, density_);
    fd.friction = friction_;
    fd.restitution = bounciness_;
    fd.isSensor = isTrigger_;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // The contact filter reads the layer (and whether this is a stand-in) from here.
    fd.filter.categoryBits = uint16_t(rt_.layer);
    fd.filter.maskBits =
        uint16_t((standIn ? PhysicsRegions::kStandInBit : 0) | PhysicsRegions::ClassBits(collisionClass_));
    // The group index carries the region number here, not a Box2D collision group.
    fd.filter.groupIndex = int16_t(region);
    // Box2D clones the shape, so the builder may go out of scope afterwards.
    rt_.fixtures.push_back(rt_.fixtureBody->CreateFixture(&fd));
  }
  if (rt_.rb && !standIn) rt_.rb->ApplyMass();
  if (!rt_.fixtures.empty()) w.ListCollider(this);
  w.regions().MarkDirty(w.bodies(), body);
}

void Collider::DestroyFixtures() {
  rt_.world->regions().DropMirrors(this);
  if (rt_.body) rt_.world->regions().MarkDirty(rt_.world->bodies(), rt_.body);
  if (rt_.listedLayer >= 0) rt_.world->UnlistCollider(this);
  for (b2Fixture* f : rt_.fixtures) rt_.fixtureBody->DestroyFixture(f);
  rt_.fixtures.clear();
  if (rt_.fixtureBody && rt_.fixtureBody != rt_.body) {
    rt_.world->bodies().RemoveProxy(rt_.proxyIndex);
    rt_.proxyIndex = -1;
    rt_.world->b2world().DestroyBody(rt_.fixtureBody);
  }
  rt_.fixtureBody = nullptr;
}

void Collider::Rebuild() {
  if (!rt_.attached) return;
  DestroyFixtures();
  BuildFixtures();
}

void Collider::CheckPlacement() {
  if (!rt_.attached) return;
  // A change of body needs a full re-attach, without exit reports because the collider goes on
  // existing. With the same body, only a changed relative placement costs a rebuild.
  if (FindBody() != rt_.rb) {
    Detach(false);
    Attach();
    return;
  }
  if (!SameRel(ComputeRel(), rt_.rel)) Rebuild();
}

// ---- state ----

Bounds Collider::bounds() const {
  if (rt_.fixtures.empty()) {
    const Vec2 p = gameObject() ? transform().position().xy() : Vec2{};
    return Bounds{p, p};
  }
  b2AABB box;
  box.lowerBound.Set(0, 0);
  box.upperBound.Set(0, 0);
  // The first box replaces the zero box instead of being combined with it; otherwise a shape
  // spanning 5 to 6 would report 0 to 6.
  bool first = true;
  b2Transform xf = rt_.fixtureBody->GetTransform();
  xf.p -= ShiftOf(rt_.fixtures);
  for (const b2Fixture* f : rt_.fixtures) {
    const b2Shape* shape = f->GetShape();
    for (int32 i = 0; i < shape->GetChildCount(); ++i) {
      b2AABB a;
      shape->ComputeAABB(&a, xf, i);
      if (first) {
        box = a;
        first = false;
      } else {
        box.Combine(a);
      }
    }
  }
  return Bounds{FromB2(box.lowerBound), FromB2(box.upperBound)};
}

bool Collider::OverlapPoint(Vec2 point) const {
  const b2Vec2 p = ToB2(point) + ShiftOf(rt_.fixtures);
  for (const b2Fixture* f : rt_.fixtures)
    if (f->TestPoint(p)) return true;
  return false;
}

bool Collider::Raycast(Vec2 origin, Vec2 direction, float distance, RaycastHit* hit) const {
  const Vec2 dir = direction.Normalized();
  // Written as a negated comparison so that a NaN distance is rejected too.
  if (rt_.fixtures.empty() || !(distance > 0) || dir.LengthSquared() == 0) return false;
  b2RayCastInput in;
  const b2Vec2 shift = ShiftOf(rt_.fixtures);
  in.p1 = ToB2(origin) + shift;
  in.p2 = ToB2(origin + dir * distance) + shift;
  in.maxFraction = 1;
  bool found = false;
  b2RayCastOutput best;
  // Real fractions lie between 0 and 1, so the first hit always beats this start value.
  best.fraction = 2;
  for (const b2Fixture* f : rt_.fixtures) {
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2RayCastOutput out;
      if (f->RayCast(&out, in, i) && out.fraction < best.fraction) {
        best = out;
        found = true;
      }
    }
  }
  if (!found) return false;
  if (hit) {
    hit->collider = const_cast<Collider*>(this);
    hit->rigidbody = rt_.rb;
    hit->fraction = best.fraction;
    // The fraction is of the whole segment: 0.25 of a distance of 10 gives 2.5. The point is then
    // taken from the unshifted origin, so it is already in world space.
    hit->distance = best.fraction * distance;
    hit->point = origin + dir * hit->distance;
    hit->normal = FromB2(best.normal);
  }
  return true;
}

}  // namespace engine
