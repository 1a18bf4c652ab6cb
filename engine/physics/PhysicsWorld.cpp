/*
 * Wraps a Box2D world as an engine system. The constructor hooks the contact tracker and a
 * destruction listener into it, and PhysicsStep surrounds b2World::Step with joint building and
 * body syncing before, and pose write-back and contact delivery after. Joints that cannot be built
 * yet wait in pendingJoints_ and are retried before each step or sync. Find and Current reach the
 * world through a global cache that the destructor clears, and DebugDraw sends Box2D's shapes
 * through an adapter that undoes region shifts.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/physics/B2Convert.h"
#include "engine/physics/BodySync.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsDebugSink.h"
#include "engine/physics/PhysicsRegions.h"
#include "engine/scene/Engine.h"

namespace engine {

using b2conv::FromB2;
using b2conv::ToB2;

namespace {
// Last answer of Current(), so components do not search the engine's systems each time.
Engine* g_cachedEngine = nullptr;
PhysicsWorld* g_cachedWorld = nullptr;

Color ToColor(const b2Color& c) {
  return Color{c.r, c.g, c.b, c.a};
}

// Turns Box2D's drawing callbacks into sink calls. A shape with several points is shifted by one
// amount taken from a single point, so it keeps its form even across a band edge.
class DebugAdapter final : public b2Draw {
 public:
  DebugAdapter(PhysicsDebugSink& sink, bool regions) : sink_(sink), regions_(regions) {}
  void DrawPolygon(const b2Vec2* v, int32 n, const b2Color& c) override { Poly(v, n, c, false); }
  void DrawSolidPolygon(const b2Vec2* v, int32 n, const b2Color& c) override { Poly(v, n, c, true); }
  void DrawCircle(const b2Vec2& center, float radius, const b2Color& c) override {
    sink_.DrawCircle(Back(center), radius, ToColor(c), false);
  }
  void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& c) override {
    const Vec2 at = Back(center);
    sink_.DrawCircle(at, radius, ToColor(c), true);
    sink_.DrawSegment(at, at + FromB2(radius * axis), ToColor(c));
  }
  void DrawSegment(const b2Vec2& a, const b2Vec2& b, const b2Color& c) override {
    // With a.y = 3 and b.y = 5, shifting each end by itself would move b to -3 and leave a at 3.
    // Using a's shift for both keeps b at 5.
    const Vec2 shift = Back(a) - FromB2(a);
    sink_.DrawSegment(FromB2(a) + shift, FromB2(b) + shift, ToColor(c));
  }
  void DrawTransform(const b2Transform& xf) override {
    const float k = 0.25f;
    const Vec2 at = Back(xf.p);
    sink_.DrawSegment(at, at + FromB2(k * xf.q.GetXAxis()), Color::Red);
    sink_.DrawSegment(at, at + FromB2(k * xf.q.GetYAxis()), Color{0, 1, 0, 1});
  }
  void DrawPoint(const b2Vec2& p, float size, const b2Color& c) override {
    // The point size is scaled down to a world radius: size 5 gives 0.05 units.
    sink_.DrawCircle(Back(p), size * 0.01f, ToColor(c), true);
  }

 private:
  void Poly(const b2Vec2* v, int32 n, const b2Color& c, bool filled) {
    Vec2 pts[b2_maxPolygonVertices];
    // The clamp keeps pts from overflowing, and a count of zero must not read v[0].
    const int count = std::min<int>(n, b2_maxPolygonVertices);
    const Vec2 shift = count > 0 ? Back(v[0]) - FromB2(v[0]) : Vec2{};
    for (int i = 0; i < count; ++i) pts[i] = FromB2(v[i]) + shift;
    sink_.DrawPolygon(pts, count, ToColor(c), filled);
  }
  // Debug shapes come in simulation coordinates: each goes back by the shift of the
  // region band it lies in (a body that strayed far from its region is drawn off).
  Vec2 Back(const b2Vec2& v) const {
    if (!regions_) return FromB2(v);
    // A y of -7.5 gives 7.5 / 8 = 0.94, which rounds to band 1, and comes back as -7.5 + 8 = 0.5.
    // A y of 3 rounds to band 0 and stays.
    const float k = std::round(std::fabs(v.y) / PhysicsRegions::kSpacing);
    return Vec2{v.x, v.y - std::copysign(k * PhysicsRegions::kSpacing, v.y)};
  }
  PhysicsDebugSink& sink_;
  bool regions_;
};
}  // namespace

// Tells joints that the simulation removed them together with one of their bodies.
class PhysicsWorld::Listener final : public b2DestructionListener {
 public:
  explicit Listener(PhysicsWorld& w) : w_(w) {}
  // Box2D calls this when destroying a body takes its joints along, not when a joint is destroyed
  // directly. MarkDirty skips a body without a record, such as the ground body.
  void SayGoodbye(b2Joint* joint) override {
    // The body that stays may now belong to another region.
    w_.regions().MarkDirty(w_.bodies(), joint->GetBodyA());
    w_.regions().MarkDirty(w_.bodies(), joint->GetBodyB());
    if (auto* j = reinterpret_cast<Joint*>(joint->GetUserData().pointer)) j->LostJoint();
  }
  void SayGoodbye(b2Fixture*) override {}

 private:
  PhysicsWorld& w_;
};

// Members are initialised in the order the class declares them, so world_ must stay declared
// before regions_, and regions_ before bodies_, because each is built from the one before.
// Listener only stores the reference to this unfinished object.
PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      regions_(std::make_unique<PhysicsRegions>(*world_)),
      bodies_(std::make_unique<BodySync>(*regions_)),
      contacts_(std::make_unique<ContactTracker>()),
      listener_(std::make_unique<Listener>(*this)) {
  world_->SetContactListener(contacts_.get());
  world_->SetContactFilter(contacts_.get());
  world_->SetDestructionListener(listener_.get());
  // The default definition is a static body at the origin. It gets no fixtures, so nothing
  // collides with it.
  b2BodyDef def;
  ground_ = world_->CreateBody(&def);
}

PhysicsWorld::~PhysicsWorld() {
  // A later engine could be allocated at the same address, and Find would then return this
  // destroyed world.
  if (g_cachedWorld == this) {
    g_cachedWorld = nullptr;
    g_cachedEngine = nullptr;
  }
  // contacts_ and listener_ are destroyed before world_, so they are unhooked first; a body
  // destroyed in between would otherwise call into a freed object.
  world_->SetDestructionListener(nullptr);
  world_->SetContactListener(nullptr);
}

PhysicsWorld* PhysicsWorld::Find() {
  if (!Engine::HasCurrent()) return nullptr;
  Engine& e = Engine::Current();
  // The cache only counts for the engine it was filled from; switching the current engine leads to
  // a new search. A missing world is not cached, so it is searched for again on the next call.
  if (&e == g_cachedEngine && g_cachedWorld) return g_cachedWorld;
  PhysicsWorld* w = e.FindSystem<PhysicsWorld>();
  if (w) {
    g_cachedEngine = &e;
    g_cachedWorld = w;
  }
  return w;
}

PhysicsWorld& PhysicsWorld::Current() {
  if (PhysicsWorld* w = Find()) return *w;
  assert(Engine::HasCurrent() && "physics needs an engine");
  Engine& e = Engine::Current();
  PhysicsWorld* w = e.AddOwnedSystem(std::make_unique<PhysicsWorld>());
  g_cachedEngine = &e;
  g_cachedWorld = w;
  return *w;
}

Vec2 PhysicsWorld::gravity() const {
  return FromB2(world_->GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 g) {
  world_->SetGravity(ToB2(g));
  // Sleeping bodies are not integrated and would hang where they are under the new gravity. Other
  // body types do not react to gravity.
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

bool PhysicsWorld::allowSleeping() const {
  return world_->GetAllowSleeping();
}
void PhysicsWorld::SetAllowSleeping(bool allow) {
  world_->SetAllowSleeping(allow);
}

void PhysicsWorld::PhysicsStep(float dt) {
  ++steps_;
  lastDt_ = dt;
  BuildPendingJoints();
  bodies_->PreStep(dt);
  // The global setting is copied before each step, so a change takes effect at the next one.
  world_->SetContinuousPhysics(Physics::continuousPhysics);
  world_->Step(dt, velocityIterations, positionIterations);
  bodies_->RefreshDrivenContacts(contacts_.get());
  bodies_->PostStep();
  // Delivery comes last, so callbacks see transforms that PostStep has already written and may
  // change bodies while the simulation is not running.
  contacts_->Deliver();
}

void PhysicsWorld::SyncTransforms() {
  BuildPendingJoints();
  bodies_->SyncFromTransforms();
}

// With tryNow false the joint is queued without an attempt. The pending flag keeps it from being
// queued twice.
void PhysicsWorld::RequestJoint(Joint* joint, bool tryNow) {
  if (tryNow && joint->TryBuild()) return;
  if (joint->rt_.pending) return;
  joint->rt_.pending = true;
  pendingJoints_.emplace_back(joint);
}

void PhysicsWorld::ForgetJoint(Joint* joint) {
  if (!joint->rt_.pending) return;
  joint->rt_.pending = false;
  // Entries whose joint no longer exists are swept out in the same pass.
  pendingJoints_.erase(std::remove_if(pendingJoints_.begin(), pendingJoints_.end(),
                                      [joint](const Ref<Joint>& r) { return r.get() == joint || !r; }),
                       pendingJoints_.end());
}

void PhysicsWorld::BuildPendingJoints() {
  if (pendingJoints_.empty()) return;
  std::vector<Ref<Joint>> work;
  // Joints that fail are pushed back onto pendingJoints_, so the loop walks a separate list. Each
  // entry is tried once per call, and the pushes cannot invalidate the iteration.
  work.swap(pendingJoints_);
  for (auto& r : work) {
    Joint* j = r.get();
    if (!j) continue;
    j->rt_.pending = false;
    if (j->TryBuild()) continue;
    // A connected body that was set and is gone for good: the joint stays unbuilt.
    if (j->connectedSet_ && !j->connected_.get()) continue;
    // An inactive or disabled joint is dropped from the queue with its flag cleared, and has to be
    // requested again.
    if (j->isActiveAndEnabled()) {
      j->rt_.pending = true;
      pendingJoints_.push_back(r);
    }
  }
}

void PhysicsWorld::RefilterAll() {
  // This only sets a flag; regions are worked out again at the next regions update. The loop below
  // covers every body in the Box2D world, mirrors included.
  regions_->MarkAllDirty();
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

void PhysicsWorld::ListCollider(Collider* c) {
  if (c->rt_.listedLayer >= 0) return;
  std::vector<Collider*>& list = layers_[c->rt_.layer & 31];
  // The layer is remembered here so that UnlistCollider finds the right list even if rt_.layer has
  // changed since. Moving a collider between lists takes an unlist and then a list.
  c->rt_.listedLayer = c->rt_.layer & 31;
  c->rt_.layerSlot = int32_t(list.size());
  list.push_back(c);
}

void PhysicsWorld::UnlistCollider(Collider* c) {
  if (c->rt_.listedLayer < 0) return;
  std::vector<Collider*>& list = layers_[c->rt_.listedLayer];
  const size_t i = size_t(c->rt_.layerSlot);
  // Swap removal keeps this constant in time but not the order of the list. Removing slot 1 of 4
  // moves the collider from slot 3 to slot 1 and updates its layerSlot.
  if (i + 1 != list.size()) {
    list[i] = list.back();
    list[i]->rt_.layerSlot = int32_t(i);
  }
  list.pop_back();
  c->rt_.listedLayer = -1;
  c->rt_.layerSlot = -1;
}

void PhysicsWorld::DebugDraw(PhysicsDebugSink& sink, uint32_t flags) {
  DebugAdapter adapter(sink, regions_->separated());
  uint32 bits = 0;
  if (flags & kDrawShapes) bits |= b2Draw::e_shapeBit;
  if (flags & kDrawJoints) bits |= b2Draw::e_jointBit;
  if (flags & kDrawAabbs) bits |= b2Draw::e_aabbBit;
  if (flags & kDrawCenterOfMass) bits |= b2Draw::e_centerOfMassBit;
  adapter.SetFlags(bits);
  world_->SetDebugDraw(&adapter);
  world_->DebugDraw();
  // The adapter lives on this stack frame, so the world must not keep a pointer to it after
  // returning.
  world_->SetDebugDraw(nullptr);
}

size_t PhysicsWorld::bodyCount() const {
  return size_t(world_->GetBodyCount());
}

size_t PhysicsWorld::contactPairCount() const {
  return contacts_->reportedCount();
}

}  // namespace engine
