/*
 * Keeps the global collision rules and answers ray and overlap queries against the physics world.
 * The layer and class matrices, groups and names live in function-local statics apart from any
 * world; changing a rule also asks an existing world to refilter. A query visits each region its
 * layer mask can reach, moves its shape by that region's offset, collects fixtures through a Box2D
 * callback and reports each collider once, in game coordinates. Queries made while no world exists
 * find nothing.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsRegions.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using b2conv::FromB2;
using b2conv::kDegToRad;
using b2conv::ToB2;

// Consulted by QueryAccepts only for queries that pass UseGlobal.
bool Physics::queriesHitTriggers = true;
bool Physics::continuousPhysics = true;
bool Physics::queriesStartInColliders = true;

namespace {

// Caps the length of a ray, so that an infinite distance still gives Box2D a finite end point.
constexpr float kMaxRayLength = 1e5f;
// OverlapBoundsAll tests the colliders of its layers one by one up to this many.
constexpr size_t kDirectScanLimit = 32;

std::array<std::string, 32>& Names() {
  // Built on first use, so static initialisers in other source files can call it in any order.
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}

bool ValidLayer(int layer) {
  return layer >= 0 && layer < Physics::kLayerCount;
}

std::vector<uint32_t>& Groups() {
  static std::vector<uint32_t> groups;
  return groups;
}

// Calls fn(region, shift) for each region of simulation space that can hold colliders
// on the layers of `mask`: region 0 always, a group's region when the mask has its layers.
template <class Fn>
void ForEachRegion(PhysicsWorld& w, uint32_t mask, Fn&& fn) {
  // Group g occupies region g + 1. With groups {0x6, 0x8} and mask 0x4, fn is called for regions 0
  // and 1.
  fn(0, b2Vec2(0, 0));
  const std::vector<uint32_t>& groups = w.regions().groups();
  for (size_t g = 0; g < groups.size(); ++g)
    if (mask & groups[g]) fn(int(g + 1), PhysicsRegions::Offset(int(g + 1)));
}

// Whether a fixture met while looking in `region` is a collider's own shape there (not
// a mirror of one, nor a body that strayed in from another region).
bool InRegion(const b2Fixture* f, int region) {
  return PhysicsRegions::RegionOf(f) == region && !PhysicsRegions::IsMirror(f);
}

// Collects each accepted collider once, with the fixtures' boxes overlapping `box`.
class BoxQuery final : public b2QueryCallback {
 public:
  BoxQuery(uint32_t mask, QueryTriggers triggers, int region)
      : mask_(mask), triggers_(triggers), region_(region) {}
  // Box2D matches on bounding boxes that it keeps slightly enlarged, so the fixtures gathered here
  // are candidates and callers still need an exact test. Returning true keeps the query going.
  bool ReportFixture(b2Fixture* f) override {
    Collider* c = ContactTracker::ColliderOf(f);
    if (c && InRegion(f, region_) && Physics::QueryAccepts(c, mask_, triggers_)) fixtures.push_back(f);
    return true;
  }
  std::vector<b2Fixture*> fixtures;

 private:
  uint32_t mask_;
  QueryTriggers triggers_;
  int region_;
};

// Finds candidates by bounding box in each region, then tests the actual shapes against each
// other. Results come in the order found, not by distance.
std::vector<Collider*> OverlapShape(const b2Shape& shape, const b2Transform& world, uint32_t mask,
                                    QueryTriggers triggers) {
  std::vector<Collider*> out;
  PhysicsWorld* w = PhysicsWorld::Find();
  if (!w) return out;
  ForEachRegion(*w, mask, [&](int region, b2Vec2 shift) {
    b2Transform xf = world;
    xf.p += shift;
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    BoxQuery q(mask, triggers, region);
    w->b2world().QueryAABB(&q, box);
    for (b2Fixture* f : q.fixtures) {
      Collider* c = ContactTracker::ColliderOf(f);
      // Another fixture of this collider has already matched, so the exact test can be skipped.
      if (std::find(out.begin(), out.end(), c) != out.end()) continue;
      const b2Shape* other = f->GetShape();
      // A chain shape has one child per segment and each has to be tested; other shapes have a
      // single child. The first overlap settles it.
      for (int32 i = 0; i < other->GetChildCount(); ++i) {
        if (b2TestOverlap(&shape, 0, other, i, xf, f->GetBody()->GetTransform())) {
          out.push_back(c);
          break;
        }
      }
    }
  });
  return out;
}

class RayAll final : public b2RayCastCallback {
 public:
  RayAll(uint32_t mask, QueryTriggers triggers, float length, int region)
      : mask_(mask), triggers_(triggers), length_(length), region_(region) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider* c = ContactTracker::ColliderOf(f);
    // Returning -1 tells Box2D to ignore this fixture and carry on with the ray as it was.
    if (!c || !InRegion(f, region_) || !Physics::QueryAccepts(c, mask_, triggers_)) return -1;
    // The fraction is a share of the whole ray: 0.25 on a ray 40 long is a distance of 10. The
    // point is moved back by the region's offset, while the normal needs no shift.
    hits.push_back(RaycastHit{c, c->attachedRigidbody(), FromB2(point - PhysicsRegions::Offset(region_)),
                              FromB2(normal), fraction * length_, fraction});
    // Keeps the ray at full length, so hits arrive in no particular order and RaycastAll has to
    // sort them.
    return 1;
  }
  std::vector<RaycastHit> hits;

 private:
  uint32_t mask_;
  QueryTriggers triggers_;
  float length_;
  int region_;
};

// Each accepted hit shortens the ray, so a later report is no farther away and the last one stored
// is the nearest in this region. The distance stays 0 here, since the ray's length is not known;
// Raycast fills it in.
class RayFirst final : public b2RayCastCallback {
 public:
  RayFirst(uint32_t mask, QueryTriggers triggers, int region)
      : mask_(mask), triggers_(triggers), region_(region) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider* c = ContactTracker::ColliderOf(f);
    if (!c || !InRegion(f, region_) || !Physics::QueryAccepts(c, mask_, triggers_)) return -1;
    found = true;
    hit = RaycastHit{
        c,       c->attachedRigidbody(), FromB2(point - PhysicsRegions::Offset(region_)), FromB2(normal), 0,
        fraction};
    return fraction;  // clip the ray: only nearer hits are wanted now
  }
  bool found = false;
  RaycastHit hit;

 private:
  uint32_t mask_;
  QueryTriggers triggers_;
  int region_;
};

// Colliders that contain the ray's origin, hit at distance 0.
void StartInside(Vec2 origin, Vec2 dir, uint32_t mask, QueryTriggers triggers, std::vector<RaycastHit>& out) {
  // Box2D's ray cast reports no hit on a circle or polygon that contains the start, so these
  // colliders are found with a point query. There is no surface at that point, so the normal is
  // the reversed ray direction.
  if (!Physics::queriesStartInColliders) return;
  for (Collider* c : Physics::OverlapPointAll(origin, mask, triggers))
    out.push_back(RaycastHit{c, c->attachedRigidbody(), origin, -dir, 0, 0});
}

}  // namespace

// Bit b of entry a says whether layers a and b collide. The matrix must stay symmetric, so each
// setter writes both halves. All bits start set.
uint32_t* Physics::Masks() {
  static uint32_t masks[32] = {
      kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers,
      kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers,
      kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers,
      kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers, kAllLayers};
  return masks;
}

// The same kind of symmetric matrix for collision classes, with one byte of eight bits per class.
uint8_t* Physics::ClassMasks() {
  static uint8_t masks[kClassCount] = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
  return masks;
}

void Physics::SetClassCollision(int a, int b, bool collide) {
  if (a < 0 || a >= kClassCount || b < 0 || b >= kClassCount) {
    Log::Info("class collision " + std::to_string(a) + "/" + std::to_string(b) +
              ": classes are 0..7; ignored");
    return;
  }
  uint8_t* m = ClassMasks();
  if (collide) {
    // Integer promotion widens the result, hence the casts back to a byte. For a = 1 and b = 3,
    // entry 1 gains 0x08 and entry 3 gains 0x02.
    m[a] = uint8_t(m[a] | (1u << b));
    m[b] = uint8_t(m[b] | (1u << a));
  } else {
    m[a] = uint8_t(m[a] & ~(1u << b));
    m[b] = uint8_t(m[b] & ~(1u << a));
  }
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->RefilterAll();
}

void Physics::SetLayerCollision(int a, int b, bool collide) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Log::Info("layer collision " + std::to_string(a) + "/" + std::to_string(b) +
              ": layers are 0..31; ignored");
    return;
  }
  uint32_t* m = Masks();
  if (collide) {
    m[a] |= 1u << b;
    m[b] |= 1u << a;
  } else {
    // With a equal to b both lines clear the same bit, which stops a layer from colliding with
    // itself.
    m[a] &= ~(1u << b);
    m[b] &= ~(1u << a);
  }
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->RefilterAll();
}

uint32_t Physics::LayerCollisionMask(int layer) {
  // An unknown layer yields 0, the same answer as a layer that collides with nothing.
  return ValidLayer(layer) ? Masks()[layer] : 0;
}

// Replaces the layer's whole row and copies each bit into the matching column.
// SetLayerCollisionMask(2, 0x1) leaves row 2 as 0x1, sets bit 2 in row 0 and clears bit 2 in every
// other row. An invalid layer is ignored without a log line.
void Physics::SetLayerCollisionMask(int layer, uint32_t mask) {
  if (!ValidLayer(layer)) return;
  for (int other = 0; other < kLayerCount; ++other) {
    const bool on = ((mask >> other) & 1u) != 0;
    uint32_t* m = Masks();
    if (on) {
      m[layer] |= 1u << other;
      m[other] |= 1u << layer;
    } else {
      m[layer] &= ~(1u << other);
      m[other] &= ~(1u << layer);
    }
  }
  // Done once after the loop, not per layer, because it concerns the whole world.
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->RefilterAll();
}

// Also restores the class matrix and drops the layer groups. Layer names are left to
// ResetLayerNames.
void Physics::ResetLayerCollisions() {
  std::fill(Masks(), Masks() + kLayerCount, kAllLayers);
  std::fill(ClassMasks(), ClassMasks() + kClassCount, uint8_t(0xff));
  Groups().clear();
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->RefilterAll();
}

void Physics::SetLayerGroups(std::vector<uint32_t> groups) {
  Groups() = std::move(groups);
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->RefilterAll();
}

const std::vector<uint32_t>& Physics::LayerGroups() {
  return Groups();
}

void Physics::SetLayerName(int layer, std::string name) {
  if (!ValidLayer(layer)) {
    Log::Info("layer name \"" + name + "\": layer " + std::to_string(layer) + " is not 0..31; ignored");
    return;
  }
  Names()[size_t(layer)] = std::move(name);
}

int Physics::NameToLayer(std::string_view name) {
  // Unnamed layers hold an empty string, so without this test an empty name would match the first
  // of them.
  if (name.empty()) return -1;
  const auto& n = Names();
  // Names are not checked for duplicates when set; the lowest layer with the name wins.
  for (int i = 0; i < kLayerCount; ++i)
    if (n[size_t(i)] == name) return i;
  return -1;
}

const std::string& Physics::LayerToName(int layer) {
  // Static, so that the reference returned for an invalid layer stays valid after the call.
  static const std::string none;
  return ValidLayer(layer) ? Names()[size_t(layer)] : none;
}

void Physics::ResetLayerNames() {
  for (auto& n : Names()) n.clear();
  Names()[0] = "Default";
}

Vec2 Physics::gravity() {
  PhysicsWorld* w = PhysicsWorld::Find();
  // Without a world this answers with a default downward pull, so callers always get a usable
  // vector.
  return w ? w->gravity() : Vec2{0, -9.81f};
}

void Physics::SetGravity(Vec2 g) {
  PhysicsWorld::Current().SetGravity(g);
}

bool Physics::QueryAccepts(const Collider* c, uint32_t layerMask, QueryTriggers triggers) {
  // Masking with 31 keeps the shift within the width of the mask.
  if (((layerMask >> (c->rt_.layer & 31)) & 1u) == 0) return false;
  if (c->isTrigger()) {
    const bool want = triggers == QueryTriggers::Include ||
                      (triggers == QueryTriggers::UseGlobal && Physics::queriesHitTriggers);
    if (!want) return false;
  }
  return true;
}

std::vector<RaycastHit> Physics::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                                            QueryTriggers triggers) {
  std::vector<RaycastHit> out;
  PhysicsWorld* w = PhysicsWorld::Find();
  const Vec2 dir = direction.Normalized();
  // Written as !(distance > 0) so that NaN is refused along with zero and negative values. A
  // direction of zero length gives no ray to cast.
  if (!w || dir.LengthSquared() == 0 || !(distance > 0)) return out;
  const float length = std::min(distance, kMaxRayLength);
  // Added before the ray hits, with distance 0. The stable sort keeps them in front, so a collider
  // around the origin is reported as such even if the ray also meets one of its shapes.
  StartInside(origin, dir, layerMask, triggers, out);
  ForEachRegion(*w, layerMask, [&](int region, b2Vec2 shift) {
    RayAll cb(layerMask, triggers, length, region);
    w->b2world().RayCast(&cb, ToB2(origin) + shift, ToB2(origin + dir * length) + shift);
    out.insert(out.end(), cb.hits.begin(), cb.hits.end());
  });
  std::stable_sort(out.begin(), out.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  // One hit per collider (a collider made of several shapes can be met more than once).
  std::vector<RaycastHit> unique;
  unique.reserve(out.size());
  for (const RaycastHit& h : out) {
    bool seen = false;
    // Since the list is sorted, the entry kept for each collider is its nearest. The scan compares
    // each hit with those already kept, so its cost grows with the square of the number of
    // colliders hit.
    for (const RaycastHit& u : unique) seen |= u.collider == h.collider;
    if (!seen) unique.push_back(h);
  }
  return unique;
}

bool Physics::Raycast(Vec2 origin, Vec2 direction, float distance, RaycastHit* hit, uint32_t layerMask,
                      QueryTriggers triggers) {
  PhysicsWorld* w = PhysicsWorld::Find();
  const Vec2 dir = direction.Normalized();
  if (!w || dir.LengthSquared() == 0 || !(distance > 0)) return false;
  const float length = std::min(distance, kMaxRayLength);
  std::vector<RaycastHit> inside;
  StartInside(origin, dir, layerMask, triggers, inside);
  // A collider around the origin is at distance 0 and nothing can be nearer, so no ray is cast.
  // When several contain the origin, the first one found is returned.
  if (!inside.empty()) {
    if (hit) *hit = inside.front();
    return true;
  }
  bool found = false;
  RaycastHit nearest;
  ForEachRegion(*w, layerMask, [&](int region, b2Vec2 shift) {
    RayFirst cb(layerMask, triggers, region);
    w->b2world().RayCast(&cb, ToB2(origin) + shift, ToB2(origin + dir * length) + shift);
    // Fractions from different regions can be compared because each region casts the same ray at
    // the same length.
    if (cb.found && (!found || cb.hit.fraction < nearest.fraction)) {
      nearest = cb.hit;
      found = true;
    }
  });
  if (!found) return false;
  // Callers that only want a yes or no may pass null.
  if (hit) {
    *hit = nearest;
    hit->distance = nearest.fraction * length;
  }
  return true;
}

std::vector<Collider*> Physics::OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask,
                                                 QueryTriggers triggers) {
  // A zero, negative or NaN radius is treated as a point.
  if (!(radius > 0)) return OverlapPointAll(center, layerMask, triggers);
  b2CircleShape circle;
  // The centre goes into the shape and the transform stays at identity; OverlapShape then adds the
  // region's offset to the transform.
  circle.m_p = ToB2(center);
  circle.m_radius = radius;
  b2Transform xf;
  xf.SetIdentity();
  return OverlapShape(circle, xf, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBoxAll(Vec2 center, Vec2 size, float angle, uint32_t layerMask,
                                              QueryTriggers triggers) {
  // SetAsBox takes half sizes, so a size of (4, 2) gives 2 and 1. Negative sizes count as
  // positive, and a box with no width or no height falls back to a point test at its centre.
  const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
  if (!(hx > 0) || !(hy > 0)) return OverlapPointAll(center, layerMask, triggers);
  b2PolygonShape box;
  box.SetAsBox(hx, hy);
  b2Transform xf(ToB2(center), b2Rot(angle * kDegToRad));
  return OverlapShape(box, xf, layerMask, triggers);
}

// Compares bounding boxes only, so a collider can be returned although its actual shape misses the
// box. Few candidates are scanned directly and many go through the broadphase; both routes finish
// with the same bounds test.
std::vector<Collider*> Physics::OverlapBoundsAll(const Bounds& box, uint32_t layerMask,
                                                 QueryTriggers triggers) {
  std::vector<Collider*> out;
  PhysicsWorld* w = PhysicsWorld::Find();
  if (!w) return out;
  b2AABB aabb;
  aabb.lowerBound = ToB2(box.min);
  aabb.upperBound = ToB2(box.max);
  // Layers that hold only a few colliders (a lane's ground strip) are tested one by
  // one: the broadphase would first visit every limb of a crowd standing on them.
  size_t listed = 0;
  for (int layer = 0; layer < kLayerCount; ++layer)
    if ((layerMask >> layer) & 1u) listed += w->collidersOnLayer(layer).size();
  // Up to and including 32 listed colliders take the direct route; 33 go to the broadphase.
  if (listed <= kDirectScanLimit) {
    for (int layer = 0; layer < kLayerCount; ++layer) {
      if (((layerMask >> layer) & 1u) == 0) continue;
      for (Collider* c : w->collidersOnLayer(layer)) {
        // Without a simulated body a collider is not in the broadphase either.
        if (!c->rt_.fixtureBody->IsEnabled() || !QueryAccepts(c, layerMask, triggers)) continue;
        if (c->bounds().Intersects(box)) out.push_back(c);
      }
    }
    return out;
  }
  ForEachRegion(*w, layerMask, [&](int region, b2Vec2 shift) {
    b2AABB at = aabb;
    at.lowerBound += shift;
    at.upperBound += shift;
    BoxQuery q(layerMask, triggers, region);
    w->b2world().QueryAABB(&q, at);
    for (b2Fixture* f : q.fixtures) {
      Collider* c = ContactTracker::ColliderOf(f);
      // A collider with several fixtures can turn up more than once, hence the search. The bounds
      // are tested against the original box, not the shifted one.
      if (std::find(out.begin(), out.end(), c) == out.end() && c->bounds().Intersects(box)) out.push_back(c);
    }
  });
  return out;
}

std::vector<Collider*> Physics::OverlapPointAll(Vec2 point, uint32_t layerMask, QueryTriggers triggers) {
  std::vector<Collider*> out;
  PhysicsWorld* w = PhysicsWorld::Find();
  if (!w) return out;
  ForEachRegion(*w, layerMask, [&](int region, b2Vec2 shift) {
    // Fixtures are tested where the simulation holds them, so the point moves with the region.
    const b2Vec2 p = ToB2(point) + shift;
    b2AABB aabb;
    // A tiny box around the point picks the candidates and TestPoint then decides. Box2D's edge
    // and chain shapes never contain a point, so colliders built only from those are not found
    // here.
    aabb.lowerBound = ToB2(point - Vec2{1e-4f, 1e-4f}) + shift;
    aabb.upperBound = ToB2(point + Vec2{1e-4f, 1e-4f}) + shift;
    BoxQuery q(layerMask, triggers, region);
    w->b2world().QueryAABB(&q, aabb);
    for (b2Fixture* f : q.fixtures) {
      Collider* c = ContactTracker::ColliderOf(f);
      if (std::find(out.begin(), out.end(), c) == out.end() && f->TestPoint(p)) out.push_back(c);
    }
  });
  return out;
}

Collider* Physics::OverlapPoint(Vec2 point, uint32_t layerMask, QueryTriggers triggers) {
  auto all = OverlapPointAll(point, layerMask, triggers);
  // The first collider in query order, which says nothing about which is nearest or on top.
  return all.empty() ? nullptr : all.front();
}

void Physics::SyncTransforms() {
  // Does nothing while there is no world, so it can be called at any time.
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->SyncTransforms();
}

}  // namespace engine
