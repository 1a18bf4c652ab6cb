#include "engine/physics/BodySync.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/B2Convert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsRegions.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
constexpr size_t kPrefetchAhead = 8;
constexpr float kPositionTolerance = 1e-5f;  // world units (10 micrometres)
constexpr float kRotationTolerance = 1e-3f;  // degrees

bool SameShape(const float a[4], const float b[4]) {
  for (int i = 0; i < 4; ++i)
    if (std::fabs(a[i] - b[i]) > 1e-4f * (1.0f + std::fabs(b[i]))) return false;
  return true;
}
}  // namespace

void BodySync::ShapeInvariants(const GameObject& object, float out[4]) {
  const Affine2& m = object.transform().localToWorld();
  out[0] = m.a * m.a + m.b * m.b;
  out[1] = m.c * m.c + m.d * m.d;
  out[2] = m.a * m.c + m.b * m.d;
  out[3] = m.a * m.d - m.b * m.c;
}

void BodySync::BodyChanged(int32_t index) {
  Record& r = records_[size_t(index)];
  b2Body* b = r.body;
  r.type = uint8_t(b->GetType());
  r.moving = r.type == b2_kinematicBody &&
             (b->GetLinearVelocity().LengthSquared() > 0 || b->GetAngularVelocity() != 0);
}

int32_t BodySync::Add(b2Body* body, GameObject* object, Rigidbody* rb, Collider* collider) {
  Record r;
  r.body = body;
  r.object = object;
  r.rb = rb;
  r.collider = collider;
  r.version = object->transform().version();
  r.type = uint8_t(body->GetType());
  ShapeInvariants(*object, r.shape);
  records_.push_back(r);
  const int32_t index = int32_t(records_.size() - 1);
  body->GetUserData().pointer = uintptr_t(index) + 1;
  BodyChanged(index);
  orderDirty_ = true;
  regions_.MarkDirty(*this, body);
  return index;
}

b2Vec2 BodySync::ShiftOf(int32_t index) const {
  return PhysicsRegions::Offset(records_[size_t(index)].region);
}

void BodySync::Remove(int32_t index) {
  const size_t i = size_t(index), last = records_.size() - 1;
  regions_.Forget(*this, records_[i].body);
  records_[i].body->GetUserData().pointer = 0;
  if (i != last) {
    records_[i] = records_[last];
    Record& moved = records_[i];
    moved.body->GetUserData().pointer = i + 1;
    if (moved.rb) {
      moved.rb->rt_.record = index;
    } else {
      moved.collider->rt_.record = index;
    }
  }
  records_.pop_back();
  orderDirty_ = true;
}

void BodySync::MarkSynced(int32_t index) {
  Record& r = records_[size_t(index)];
  r.version = r.object->transform().version();
}

int32_t BodySync::AddChildCollider(Collider* c) {
  childColliders_.push_back(c);
  return int32_t(childColliders_.size() - 1);
}

void BodySync::RemoveChildCollider(int32_t index) {
  const size_t i = size_t(index), last = childColliders_.size() - 1;
  if (i != last) {
    childColliders_[i] = childColliders_[last];
    childColliders_[i]->rt_.childIndex = index;
  }
  childColliders_.pop_back();
}

int32_t BodySync::AddProxy(Collider* c) {
  proxies_.push_back(c);
  return int32_t(proxies_.size() - 1);
}

void BodySync::RemoveProxy(int32_t index) {
  const size_t i = size_t(index), last = proxies_.size() - 1;
  if (i != last) {
    proxies_[i] = proxies_[last];
    proxies_[i]->rt_.proxyIndex = index;
  }
  proxies_.pop_back();
}

void BodySync::AddMover(Rigidbody* rb) {
  if (rb->rt_.inMovers) return;
  rb->rt_.inMovers = true;
  movers_.push_back(rb);
}

void BodySync::RemoveMover(Rigidbody* rb) {
  if (!rb->rt_.inMovers) return;
  rb->rt_.inMovers = false;
  movers_.erase(std::remove(movers_.begin(), movers_.end(), rb), movers_.end());
}

void BodySync::Sync(float driveDt) {
  regions_.Update(*this);
  const float inv = driveDt > 0 ? 1.0f / driveDt : 0.0f;
  scratchRb_.clear();
  scratchCol_.clear();
  const size_t count = records_.size();
  for (size_t i = 0; i < count; ++i) {
    // The transforms are all over the heap: ask for the ones a few records ahead early.
    if (i + kPrefetchAhead < count) {
      const Record& ahead = records_[i + kPrefetchAhead];
      const char* t = reinterpret_cast<const char*>(&ahead.object->transform());
      __builtin_prefetch(t);
      __builtin_prefetch(t + 64);
      if (ahead.type != b2_staticBody) __builtin_prefetch(ahead.body);
    }
    Record& r = records_[i];
    Transform& t = r.object->transform();
    const uint32_t v = t.version();
    if (v == r.version) continue;
    r.version = v;
    const Vec3 p = t.position();
    const float rot = t.rotation() * b2conv::kDegToRad;
    b2Body* b = r.body;
    const b2Vec2 target = b2Vec2(p.x, p.y) + PhysicsRegions::Offset(r.region);
    const b2Vec2 step = target - b->GetPosition();
    const float turn = std::remainder(rot - b->GetAngle(), 2 * b2_pi);
    if (inv > 0 && r.type == b2_kinematicBody && !r.moving &&
        step.LengthSquared() < kDriveReach * kDriveReach &&
        std::fabs(turn) < kDriveTurn * b2conv::kDegToRad) {
      b->SetLinearVelocity(inv * step);
      b->SetAngularVelocity(inv * turn);
      r.driven = true;
      driven_.push_back(b);
    } else {
      b->SetTransform(target, rot);
    }
    if (r.type != b2_staticBody) {
      b->SetAwake(true);
    } else {
      WakeAround(b);
    }
    // Scale or mirroring changed: the shapes on the body's own object must be rebuilt.
    float shape[4];
    ShapeInvariants(*r.object, shape);
    if (!SameShape(shape, r.shape)) {
      std::copy(shape, shape + 4, r.shape);
      if (r.rb) scratchRb_.push_back(r.rb);
    }
    if (r.collider) scratchCol_.push_back(r.collider);  // own static body: recheck attachment too
  }
  for (Collider* c : childColliders_) {
    const uint32_t v = c->gameObject()->transform().version();
    if (v == c->rt_.childVersion) continue;
    c->rt_.childVersion = v;
    scratchCol_.push_back(c);
  }
  // Rebuilds below change the lists walked above, so they run on copies.
  std::vector<Rigidbody*> rbs;
  rbs.swap(scratchRb_);
  for (Rigidbody* rb : rbs) {
    std::vector<Collider*> own;
    for (Collider* c : rb->rt_.colliders)
      if (c->gameObject() == rb->gameObject()) own.push_back(c);
    for (Collider* c : own) c->Rebuild();
  }
  std::vector<Collider*> cols;
  cols.swap(scratchCol_);
  for (Collider* c : cols) c->CheckPlacement();
  scratchRb_.swap(rbs);
  scratchCol_.swap(cols);
  // Rebuilt shapes and re-attached colliders take their regions before anything meets them.
  regions_.Update(*this);
  SyncProxies();
  regions_.SyncMirrors();
}

void BodySync::PreStep(float dt) {
  Sync(dt);
  const float inv = dt > 0 ? 1.0f / dt : 0.0f;
  for (Rigidbody* rb : movers_) {
    b2Body* b = rb->rt_.body;
    if (!b) continue;
    Record& r = records_[size_t(rb->rt_.record)];
    if (r.driven) {
      // A MovePosition takes over: its body is still where it was, and still after it.
      r.driven = false;
      b->SetLinearVelocity(b2Vec2(0, 0));
      b->SetAngularVelocity(0);
    }
    rb->rt_.savedVelocity = b2conv::FromB2(b->GetLinearVelocity());
    rb->rt_.savedAngular = b->GetAngularVelocity();
    if (rb->rt_.movePosition) {
      const b2Vec2 target = b2conv::ToB2(rb->rt_.moveTarget) + ShiftOf(rb->rt_.record);
      b->SetLinearVelocity(inv * (target - b->GetPosition()));
    }
    if (rb->rt_.moveRotation) b->SetAngularVelocity((rb->rt_.moveAngle - b->GetAngle()) * inv);
    b->SetAwake(true);
    records_[size_t(rb->rt_.record)].moving = true;
  }
  for (Record& r : records_) {
    if (!r.freeze || r.type != b2_dynamicBody) continue;
    const b2Vec2 p = r.body->GetPosition();
    b2Vec2 v = r.body->GetLinearVelocity();
    r.frozenX = p.x;
    r.frozenY = p.y;
    if (r.freeze & kFreezePositionX) v.x = 0;
    if (r.freeze & kFreezePositionY) v.y = 0;
    r.body->SetLinearVelocity(v);
  }
}

void BodySync::PostStep() {
  if (orderDirty_) RebuildOrder();
  const size_t count = writeOrder_.size();
  for (size_t k = 0; k < count; ++k) {
    if (k + kPrefetchAhead < count) {
      // Every object ahead, writer or not: a body's write invalidates the transforms of
      // its descendants, which come right after it in this order.
      const Record& ahead = records_[writeOrder_[k + kPrefetchAhead]];
      const char* t = reinterpret_cast<const char*>(&ahead.object->transform());
      __builtin_prefetch(t);
      __builtin_prefetch(t + 64);
      if (ahead.type == b2_dynamicBody || ahead.moving) __builtin_prefetch(ahead.body);
    }
    Record& r = records_[writeOrder_[k]];
    if (r.driven) {
      // At its transform's pose now: it stands still there until it is moved again.
      r.driven = false;
      r.body->SetLinearVelocity(b2Vec2(0, 0));
      r.body->SetAngularVelocity(0);
      continue;
    }
    // Kinematic bodies follow their transforms; only one moving by velocity writes.
    if (r.type == b2_staticBody || (r.type == b2_kinematicBody && !r.moving)) continue;
    b2Body* b = r.body;
    const b2BodyType type = b2BodyType(r.type);
    if (!b->IsEnabled()) continue;
    Transform& t = r.object->transform();
    if (type == b2_kinematicBody) {
      if (b->GetLinearVelocity().LengthSquared() == 0 && b->GetAngularVelocity() == 0) continue;
    } else if (!b->IsAwake() && t.version() == r.version) {
      continue;  // asleep and not displaced by a parent written above
    }
    if (r.freeze && type == b2_dynamicBody) {
      b2Vec2 p = b->GetPosition();
      b2Vec2 v = b->GetLinearVelocity();
      bool fix = false;
      if ((r.freeze & kFreezePositionX) && p.x != r.frozenX) p.x = r.frozenX, v.x = 0, fix = true;
      if ((r.freeze & kFreezePositionY) && p.y != r.frozenY) p.y = r.frozenY, v.y = 0, fix = true;
      if (fix) {
        b->SetTransform(p, b->GetAngle());
        b->SetLinearVelocity(v);
      }
    }
    WritePose(t, b->GetPosition() - PhysicsRegions::Offset(r.region), b->GetAngle() * b2conv::kRadToDeg);
    r.version = t.version();
  }
  for (Rigidbody* rb : movers_) {
    if (b2Body* b = rb->rt_.body) {
      b->SetLinearVelocity(b2conv::ToB2(rb->rt_.savedVelocity));
      b->SetAngularVelocity(rb->rt_.savedAngular);
      BodyChanged(rb->rt_.record);
    }
    rb->rt_.inMovers = false;
    rb->rt_.movePosition = rb->rt_.moveRotation = false;
  }
  movers_.clear();
  driven_.clear();
  SyncProxies();
  regions_.SyncMirrors();
}

namespace {
// The contact's own update (narrow phase, touching, begin and end), which the
// simulation runs at the start of each step; reached through a derived class.
struct ContactAccess : b2Contact {
  static void Refresh(b2Contact* c, b2ContactListener* listener) { (c->*(&ContactAccess::Update))(listener); }
  static bool Filtering(const b2Contact* c) { return (c->*(&ContactAccess::m_flags) & e_filterFlag) != 0; }
};

void RefreshContactsOf(b2Body* b, b2ContactListener* listener) {
  for (b2ContactEdge* ce = b->GetContactList(); ce; ce = ce->next)
    if (!ContactAccess::Filtering(ce->contact)) ContactAccess::Refresh(ce->contact, listener);
}
}  // namespace

void BodySync::RefreshDrivenContacts(b2ContactListener* listener) {
  if (driven_.empty()) return;
  // The same update again at the next step's start finds the same poses: the
  // simulation itself goes on as before, only the reports come at the new poses.
  for (b2Body* b : driven_) RefreshContactsOf(b, listener);
  for (Collider* c : proxies_) {
    const Record* owner = RecordOf(c->rt_.body);
    if (owner && owner->driven) RefreshContactsOf(c->rt_.fixtureBody, listener);
  }
  regions_.ForEachMirror([&](Collider* c, b2Body* mirror) {
    const Record* owner = RecordOf(c->rt_.body);
    if (owner && owner->driven) RefreshContactsOf(mirror, listener);
  });
}

void BodySync::WritePose(Transform& t, const b2Vec2& p, float degrees) {
  // The local values that put the object at this world pose (as SetPosition and
  // SetRotation would), set directly: one parent lookup and one refresh instead of several.
  Vec2 local{p.x, p.y};
  float localRot = degrees;
  if (const Transform* parent = t.parent()) {
    const Affine2& m = parent->localToWorld();
    const float det = m.a * m.d - m.b * m.c;
    if (std::fabs(det) > 1e-12f) {
      const float inv = 1.0f / det;
      const float dx = p.x - m.tx, dy = p.y - m.ty;
      local = Vec2{(m.d * dx - m.c * dy) * inv, (-m.b * dx + m.a * dy) * inv};
    }
    localRot = (det < 0 ? -1.0f : 1.0f) * (degrees - parent->rotation());
  }
  // Motion below what anyone can see is not written: a body resting on the ground still
  // jitters by micrometres every step, and each write invalidates the object's subtree.
  // The transform thus stays within kWriteTolerance of the simulation, never drifting
  // further, since the comparison is with what was last written.
  const Vec3 old = t.localPosition();
  const bool moved =
      std::fabs(old.x - local.x) > kPositionTolerance || std::fabs(old.y - local.y) > kPositionTolerance;
  const bool turned = std::fabs(t.localRotation() - localRot) > kRotationTolerance;
  if (moved || turned) {
    t.SetLocalPositionAndRotation(moved ? Vec3{local.x, local.y, old.z} : old,
                                  turned ? localRot : t.localRotation());
  }
}

namespace {
class WakeQuery final : public b2QueryCallback {
 public:
  bool ReportFixture(b2Fixture* f) override {
    b2Body* b = f->GetBody();
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
    return true;
  }
};
}  // namespace

void BodySync::WakeAround(b2Body* moved) {
  // A moved static body would not disturb sleeping bodies by itself: wake the ones it
  // now overlaps or touched before.
  for (b2ContactEdge* ce = moved->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
  WakeQuery q;
  for (b2Fixture* f = moved->GetFixtureList(); f; f = f->GetNext()) {
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB box;
      f->GetShape()->ComputeAABB(&box, moved->GetTransform(), i);
      moved->GetWorld()->QueryAABB(&q, box);
    }
  }
}

void BodySync::SyncProxies() {
  for (Collider* c : proxies_) {
    b2Body* owner = c->rt_.body;
    b2Body* proxy = c->rt_.fixtureBody;
    const b2Transform& a = owner->GetTransform();
    const b2Transform& b = proxy->GetTransform();
    if (a.p.x != b.p.x || a.p.y != b.p.y || owner->GetAngle() != proxy->GetAngle())
      proxy->SetTransform(a.p, owner->GetAngle());
    proxy->SetLinearVelocity(owner->GetLinearVelocity());
    proxy->SetAngularVelocity(owner->GetAngularVelocity());
  }
}

void BodySync::RebuildOrder() {
  // Parents before children, and each hierarchy's bodies together so that writing one
  // ragdoll touches its objects while they are in the cache.
  orderDirty_ = false;
  struct Key {
    const GameObject* root;
    uint16_t depth;
    uint32_t index;
  };
  std::vector<Key> keys(records_.size());
  for (size_t i = 0; i < records_.size(); ++i) {
    uint16_t d = 0;
    const GameObject* top = records_[i].object;
    for (const GameObject* o = top->parent(); o; o = o->parent()) {
      ++d;
      top = o;
    }
    records_[i].depth = d;
    keys[i] = Key{top, d, uint32_t(i)};
  }
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    if (a.root != b.root) return a.root < b.root;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.index < b.index;
  });
  writeOrder_.resize(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) writeOrder_[i] = keys[i].index;
}

}  // namespace engine
