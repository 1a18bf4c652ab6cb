/*
 * Splits Box2D bodies into vertically shifted regions so that layer groups that never meet are not
 * paired by the broadphase. Changes queue bodies through MarkDirty, and Update drains that queue:
 * it rechecks the groups if needed, then Assign floods through joints, picks one region per
 * connected set, moves its bodies and rebuilds their mirrors. SyncMirrors then keeps mirrors on
 * their source bodies. Update creates, destroys and moves bodies, which Box2D forbids while the
 * world is stepping, so it must run outside contact callbacks.
 */
#include "engine/physics/PhysicsRegions.h"

#include <algorithm>

#include "engine/physics/BodySync.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// The colliders whose shapes a real body carries (on itself or on stand-ins).
template <class Fn>
void ForEachCollider(const BodySync::Record& r, Fn&& fn) {
  if (r.rb) {
    for (Collider* c : r.rb->attachedColliders()) fn(c);
  } else if (r.collider) {
    fn(r.collider);
  }
}

void SetRegion(b2Fixture* f, int region) {
  b2Filter filter = f->GetFilterData();
  // SetFilterData makes Box2D refilter the fixture's contacts, so an unchanged region is skipped.
  if (filter.groupIndex == region) return;
  filter.groupIndex = int16_t(region);
  f->SetFilterData(filter);
}

}  // namespace

void PhysicsRegions::MarkDirty(BodySync& bodies, b2Body* body) {
  BodySync::Record* r = body ? bodies.RecordOf(body) : nullptr;
  // The flag mirrors membership in dirty_, so a body is queued once however many changes it sees.
  if (!r || r->regionDirty) return;
  r->regionDirty = true;
  dirty_.push_back(body);
}

// Call this while the body still has its record; without one the queued pointer is not removed.
void PhysicsRegions::Forget(BodySync& bodies, b2Body* body) {
  BodySync::Record* r = bodies.RecordOf(body);
  if (!r || !r->regionDirty) return;
  r->regionDirty = false;
  auto it = std::find(dirty_.begin(), dirty_.end(), body);
  if (it != dirty_.end()) {
    *it = dirty_.back();
    dirty_.pop_back();
  }
}

void PhysicsRegions::Recheck() {
  const std::vector<uint32_t>& wanted = Physics::LayerGroups();
  // Groups are apart only if no layer of one collides with a layer of another.
  bool apart = !wanted.empty() && wanted.size() < 16;
  // One colliding or shared layer is enough to give up separation for all groups, not just the two
  // involved.
  for (size_t i = 0; apart && i < wanted.size(); ++i) {
    for (int layer = 0; apart && layer < Physics::kLayerCount; ++layer) {
      if (!((wanted[i] >> layer) & 1u)) continue;
      const uint32_t meets = Physics::LayerCollisionMask(layer);
      for (size_t j = 0; j < wanted.size(); ++j)
        if (j != i && ((meets & wanted[j]) != 0 || (wanted[i] & wanted[j]) != 0)) apart = false;
    }
  }
  separated_ = apart;
  groups_ = apart ? wanted : std::vector<uint32_t>{};
  // Zero means the layer is in no group. With masks 0x300 and 0xC00, layers 8 and 9 get 1, layers
  // 10 and 11 get 2.
  std::fill(groupOf_, groupOf_ + 32, uint8_t(0));
  for (size_t i = 0; i < groups_.size(); ++i)
    for (int layer = 0; layer < 32; ++layer)
      if ((groups_[i] >> layer) & 1u) groupOf_[layer] = uint8_t(i + 1);
}

void PhysicsRegions::Update(BodySync& bodies) {
  if (allDirty_) {
    allDirty_ = false;
    Recheck();
    for (size_t i = 0; i < bodies.size(); ++i) MarkDirty(bodies, bodies.at(int32_t(i)).body);
  }
  if (dirty_.empty()) return;
  ++epoch_;
  // Assigning may rebuild mirrors but never dirties bodies: the list stays put.
  std::vector<b2Body*> work;
  work.swap(dirty_);
  for (b2Body* b : work) {
    BodySync::Record* r = bodies.RecordOf(b);
    if (!r) continue;
    r->regionDirty = false;
    // A body already reached through joints from an earlier seed carries this epoch and is done.
    if (r->regionEpoch != epoch_) Assign(bodies, b);
  }
  work.clear();
  if (dirty_.empty()) dirty_.swap(work);  // keep the capacity
}

void PhysicsRegions::Assign(BodySync& bodies, b2Body* seed) {
  // The bodies joined to the seed, directly or through others, share one region.
  component_.clear();
  stack_.clear();
  stack_.push_back(seed);
  // Bodies are stamped when pushed, not when popped, so loops of joints cannot push one twice.
  bodies.RecordOf(seed)->regionEpoch = epoch_;
  bool world = false;
  while (!stack_.empty()) {
    b2Body* b = stack_.back();
    stack_.pop_back();
    component_.push_back(b);
    for (b2JointEdge* je = b->GetJointList(); je; je = je->next) {
      if (je->joint->GetType() == e_mouseJoint) world = true;  // pulled towards a world point
      BodySync::Record* o = bodies.RecordOf(je->other);
      if (!o) {
        // The walk goes on after this, because the whole set must be collected to move to region 0
        // together.
        world = true;  // joined to the world's ground body
        continue;
      }
      if (o->regionEpoch == epoch_) continue;
      o->regionEpoch = epoch_;
      stack_.push_back(je->other);
    }
  }
  int region = -1;
  bool shared = world || !separated_;
  for (b2Body* b : component_) {
    ForEachCollider(*bodies.RecordOf(b), [&](Collider* c) {
      if (!c->hasShape()) return;
      const int g = groupOf_[c->layer() & 31];
      // An ungrouped layer or a second group forces region 0: colliders in groups 1 and 2 on
      // joined bodies put them all there.
      if (g == 0 || (region >= 0 && region != g)) shared = true;
      region = g;
    });
  }
  if (shared || region < 0) region = 0;
  for (b2Body* b : component_) {
    BodySync::Record& r = *bodies.RecordOf(b);
    if (r.region != region) {
      // Members may come from different regions, so each has its own shift. A body at world y 3 in
      // region 1 sits at -5; moving to region 0 adds 8.
      const b2Vec2 shift = Offset(region) - Offset(r.region);
      b->SetTransform(b->GetPosition() + shift, b->GetAngle());
      r.region = uint8_t(region);
    }
    ForEachCollider(r, [&](Collider* c) {
      for (b2Fixture* f : c->rt_.fixtures) SetRegion(f, region);
      // Old mirrors go even if the region is unchanged, since shapes or layers may differ now.
      DropMirrors(c);
      if (region == 0 && separated_ && c->hasShape()) BuildMirrors(c);
    });
  }
}

void PhysicsRegions::BuildMirrors(Collider* c) {
  const uint32_t meets = Physics::LayerCollisionMask(c->rt_.layer);
  b2Body* src = c->rt_.fixtureBody;
  for (size_t g = 0; g < groups_.size(); ++g) {
    if ((meets & groups_[g]) == 0) continue;
    const int region = int(g + 1);
    b2BodyDef def;
    def.type = src->GetType();
    // Mirrors are built only for region 0, whose offset is zero, so the source position is already
    // in world coordinates.
    def.position = src->GetPosition() + Offset(region);
    def.angle = src->GetAngle();
    def.linearVelocity = src->GetLinearVelocity();
    def.angularVelocity = src->GetAngularVelocity();
    def.gravityScale = 0;  // placed every step, like a trigger's stand-in
    def.allowSleep = false;
    def.fixedRotation = src->IsFixedRotation();
    def.enabled = src->IsEnabled();
    b2Body* m = world_.CreateBody(&def);
    for (b2Fixture* f : c->rt_.fixtures) {
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.density = f->GetDensity();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.isSensor = f->IsSensor();
      fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
      fd.filter.categoryBits = f->GetFilterData().categoryBits;
      // Class 5 gives 0x500 from the source, and with both flags 0x503.
      fd.filter.maskBits = uint16_t(kStandInBit | kMirrorBit | (f->GetFilterData().maskBits & kClassBits));
      fd.filter.groupIndex = int16_t(region);
      m->CreateFixture(&fd);
    }
    // Must follow the fixtures: adding one with density makes Box2D recompute the mass, which
    // would replace the source body's values.
    if (def.type == b2_dynamicBody) {
      b2MassData md;
      src->GetMassData(&md);
      m->SetMassData(&md);
    }
    c->rt_.mirrors.push_back(m);
  }
  if (!c->rt_.mirrors.empty()) {
    c->rt_.mirrorIndex = int32_t(mirrored_.size());
    mirrored_.push_back(c);
  }
}

void PhysicsRegions::DropMirrors(Collider* c) {
  if (c->rt_.mirrorIndex < 0) return;
  for (b2Body* m : c->rt_.mirrors) world_.DestroyBody(m);
  c->rt_.mirrors.clear();
  const size_t i = size_t(c->rt_.mirrorIndex);
  // The last collider fills the gap and learns its new index; order in mirrored_ is not kept.
  if (i + 1 != mirrored_.size()) {
    mirrored_[i] = mirrored_.back();
    mirrored_[i]->rt_.mirrorIndex = int32_t(i);
  }
  mirrored_.pop_back();
  c->rt_.mirrorIndex = -1;
}

// The callback must not build or drop mirrors, as that changes the lists being walked.
void PhysicsRegions::ForEachMirror(const std::function<void(Collider*, b2Body*)>& fn) const {
  for (Collider* c : mirrored_)
    for (b2Body* m : c->rt_.mirrors) fn(c, m);
}

void PhysicsRegions::SyncMirrors() {
  for (Collider* c : mirrored_) {
    const b2Body* src = c->rt_.fixtureBody;
    const b2Vec2 p = src->GetPosition();
    const float a = src->GetAngle();
    for (b2Body* m : c->rt_.mirrors) {
      if (m->IsEnabled() != src->IsEnabled()) m->SetEnabled(src->IsEnabled());
      // A mirror's fixtures all share one region, so the first one tells it; a mirror therefore
      // needs at least one fixture.
      const b2Vec2 want = p + Offset(RegionOf(m->GetFixtureList()));
      const b2Vec2 at = m->GetPosition();
      if (at.x != want.x || at.y != want.y || m->GetAngle() != a) {
        m->SetTransform(want, a);
        if (m->GetType() == b2_staticBody) BodySync::WakeAround(m);
      }
      if (m->GetType() != b2_staticBody) {
        // Copied on every sync, so whatever the solver did to the mirror's velocity is
        // overwritten.
        m->SetLinearVelocity(src->GetLinearVelocity());
        m->SetAngularVelocity(src->GetAngularVelocity());
      }
    }
  }
}

}  // namespace engine
