/*
 * Turns Box2D's begin and end contact events into enter and exit calls on components. BeginContact
 * and EndContact adjust a count of touching fixtures per collider pair and queue the pair's key;
 * Deliver later drains the queue and compares each count with what was last reported. The pair map
 * and the key list in each collider's rt_.pairs have to agree, so entries leave through Erase or
 * ReleaseCollider, which update both. A callback can remove a pair and start a new one under the
 * same key, so later code checks the serial as well as the key.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/physics/B2Convert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsRegions.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Calls `fn` on the active, enabled components of `obj`, stopping early when
// `stillWanted` says the event no longer holds. Components added by a callback are
// reached too; the object is re-checked after every call.
template <class Fn, class Still>
void CallOn(GameObject* obj, Fn&& fn, Still&& stillWanted) {
  if (!obj) return;
  // The previous callback may have destroyed the object, so the raw pointer is used only after
  // this reference has been tested again.
  Ref<GameObject> guard(obj);
  for (size_t i = 0;; ++i) {
    if (!guard || !stillWanted()) return;
    // Fetched again on each pass and read by index, because a callback that adds a component can
    // reallocate the list.
    const auto& comps = obj->components();
    if (i >= comps.size()) return;
    Component* c = comps[i].get();
    if (c->isActiveAndEnabled()) fn(c);
  }
}

template <class Fn, class Still>
void CallReceivers(Collider* col, Rigidbody* rb, Fn&& fn, Still&& stillWanted) {
  GameObject* obj = col->gameObject();
  CallOn(obj, fn, stillWanted);
  GameObject* rbObj = rb ? rb->gameObject() : nullptr;
  if (rbObj && rbObj != obj) CallOn(rbObj, fn, stillWanted);
}

// Fills the gap with the last key, so order is not kept: removing 5 from {5, 7, 9} leaves {9, 7}.
// A key that is not in the list changes nothing.
void RemoveKey(uint64_t key, std::vector<uint64_t>& list) {
  auto it = std::find(list.begin(), list.end(), key);
  if (it != list.end()) {
    *it = list.back();
    list.pop_back();
  }
}

}  // namespace

// Puts x's handle index in the high 32 bits and y's in the low ones. KeyOf(3, 7) and KeyOf(7, 3)
// differ, so callers must pass the collider with the lower index first or one pair would get two
// entries.
uint64_t ContactTracker::KeyOf(const Collider* x, const Collider* y) {
  return (uint64_t(x->handle().index) << 32) | uint64_t(y->handle().index);
}

// Overriding b2ContactFilter replaces Box2D's default test, so groupIndex and maskBits follow this
// engine's meaning here and not the library's. The tests on filter data come first; colliders and
// bodies are looked at only when a flag bit is set.
bool ContactTracker::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  // Each fixture's filter carries its collider's layer (categoryBits), its region
  // (groupIndex), its collision class and whether it sits on a trigger stand-in or a
  // mirror (maskBits); see
  // Collider::BuildFixtures and PhysicsRegions.
  const b2Filter& fa = fixtureA->GetFilterData();
  const b2Filter& fb = fixtureB->GetFilterData();
  if (fa.groupIndex != fb.groupIndex) return false;  // met only where a body strayed into another region
  if (!Physics::LayersCollide(fa.categoryBits, fb.categoryBits)) return false;
  if (!Physics::ClassesCollide(PhysicsRegions::ClassOf(fa), PhysicsRegions::ClassOf(fb))) return false;
  // Two real bodies: the simulation checked the rest.
  if (((fa.maskBits | fb.maskBits) & PhysicsRegions::kFlagBits) == 0) return true;
  // The AND keeps the bit only if both fixtures are mirrors. A mirror against an original goes on
  // to the tests below.
  if (fa.maskBits & fb.maskBits & PhysicsRegions::kMirrorBit) return false;  // their originals meet
  const Collider* a = ColliderOf(fixtureA);
  const Collider* b = ColliderOf(fixtureB);
  if (!a || !b) return false;
  if (a->rt_.body == b->rt_.body) return false;  // parts of one body never touch
  {
    // A trigger on a static or kinematic body lives on a dynamic stand-in so that the
    // simulation considers its pairs; keep the rules the real bodies would follow.
    if (a->rt_.body->GetType() == b2_staticBody && b->rt_.body->GetType() == b2_staticBody) return false;
    // Box2D applies its joint rule to the bodies that own the fixtures, so it is repeated here on
    // the colliders' real bodies. One joint with collide-connected off is enough to refuse the
    // pair.
    for (b2JointEdge* je = a->rt_.body->GetJointList(); je; je = je->next)
      if (je->other == b->rt_.body && !je->joint->GetCollideConnected()) return false;
  }
  return true;
}

// Counts one more touching fixture pair and takes the contact snapshot only when the count goes
// from 0 to 1. If two shapes of one collider land on the same floor, the count reaches 2 and the
// first shape's snapshot stays.
void ContactTracker::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider* ca = ColliderOf(fa);
  Collider* cb = ColliderOf(fb);
  if (!ca || !cb) return;
  // Box2D may hand over the fixtures in either order. Sorting by handle index gives both orders
  // the same key, and `swapped` remembers to flip the directions below.
  const bool swapped = ca->handle().index > cb->handle().index;
  Collider* a = swapped ? cb : ca;
  Collider* b = swapped ? ca : cb;
  const uint64_t key = KeyOf(a, b);
  auto [it, inserted] = pairs_.try_emplace(key);
  Pair& p = it->second;
  if (inserted) {
    p.a = a;
    p.b = b;
    // Tells this entry apart from a later one that is created under the same key.
    p.serial = nextSerial_++;
    a->rt_.pairs.push_back(key);
    b->rt_.pairs.push_back(key);
  }
  if (++p.touching == 1) {
    p.trigger = fa->IsSensor() || fb->IsSensor();
    // An entry can survive an end followed by a new begin, so values from the earlier touch are
    // cleared first.
    p.pointCount = 0;
    p.normal = {};
    p.relVelocity = {};
    if (!p.trigger) {
      b2WorldManifold wm;
      contact->GetWorldManifold(&wm);
      // The fixtures may be simulated in a region away from the origin; subtracting its offset
      // brings the points back to game coordinates.
      const b2Vec2 shift = PhysicsRegions::Offset(PhysicsRegions::RegionOf(fa));
      const int n = std::min(contact->GetManifold()->pointCount, 2);
      // Box2D's normal points from fixture A to fixture B, while the pair stores it from a to b.
      // When swapped, (0, 1) becomes (0, -1), and the relative velocity flips with it.
      const float sign = swapped ? -1.0f : 1.0f;
      p.normal = b2conv::FromB2(wm.normal) * sign;
      p.pointCount = n;
      for (int i = 0; i < n; ++i) {
        p.points[i] = b2conv::FromB2(wm.points[i] - shift);
        p.separations[i] = wm.separations[i];
      }
      // Stays in simulation space, unlike the stored points, because the bodies are asked for
      // their velocity there. Without a manifold point the first body's centre is used.
      const b2Vec2 at = n > 0 ? wm.points[0] : fa->GetBody()->GetWorldCenter();
      const b2Vec2 va = fa->GetBody()->GetLinearVelocityFromWorldPoint(at);
      const b2Vec2 vb = fb->GetBody()->GetLinearVelocityFromWorldPoint(at);
      p.relVelocity = b2conv::FromB2(vb - va) * sign;
    }
  }
  MarkDirty(key, p);
}

// Only lowers the count. The entry stays in the map so that Deliver can send the exit, or a new
// begin can revive it first.
void ContactTracker::EndContact(b2Contact* contact) {
  Collider* ca = ColliderOf(contact->GetFixtureA());
  Collider* cb = ColliderOf(contact->GetFixtureB());
  if (!ca || !cb) return;
  const uint64_t key = ca->handle().index > cb->handle().index ? KeyOf(cb, ca) : KeyOf(ca, cb);
  auto it = pairs_.find(key);
  if (it == pairs_.end()) return;  // already released
  Pair& p = it->second;
  if (p.touching > 0) --p.touching;
  MarkDirty(key, p);
}

// The flag keeps a key from being queued again for each begin and end of the same entry; Deliver
// clears it when it takes the key up.
void ContactTracker::MarkDirty(uint64_t key, Pair& p) {
  if (p.inDirty) return;
  p.inDirty = true;
  dirty_.push_back(key);
}

// Invalidates the iterator and any Pair reference to the entry, so callers copy what they need
// first. A collider that is already gone has no list to tidy.
void ContactTracker::Erase(Map::iterator it) {
  const uint64_t key = it->first;
  if (Collider* a = it->second.a.get()) RemoveKey(key, a->rt_.pairs);
  if (Collider* b = it->second.b.get()) RemoveKey(key, b->rt_.pairs);
  pairs_.erase(it);
}

void ContactTracker::Deliver() {
  std::vector<uint64_t> work;
  // Callbacks below may mark pairs dirty. Those keys go into the emptied dirty_ and wait for the
  // next delivery, so `work` does not change while it is walked.
  work.swap(dirty_);
  for (uint64_t key : work) {
    auto it = pairs_.find(key);
    // ReleaseCollider leaves keys in the queue, so a key may have no entry by now.
    if (it == pairs_.end()) continue;
    Pair& p = it->second;
    p.inDirty = false;
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    if (!a || !b) {
      Erase(it);
      continue;
    }
    if (p.touching == 0) {
      const bool trigger = p.reportedTrigger;
      const uint8_t heard = p.heard;
      // Erased before the callbacks run, so they already find the pair gone. A pair that began and
      // ended since the last delivery has heard == 0 and vanishes without a call.
      Erase(it);
      if (heard) SendExit(a, b, a->attachedRigidbody(), b->attachedRigidbody(), trigger, heard);
      continue;
    }
    const uint32_t serial = p.serial;
    if (p.reported && p.reportedTrigger != p.trigger) {
      // Same colliders, other kind of contact: leave the old kind, enter the new one.
      const bool oldTrigger = p.reportedTrigger;
      const uint8_t heard = p.heard;
      // Cleared before the exit is sent, so that a collider released inside the callback does not
      // produce a second exit.
      p.reported = false;
      p.heard = 0;
      SendExit(a, b, a->attachedRigidbody(), b->attachedRigidbody(), oldTrigger, heard);
      it = pairs_.find(key);
      // A different serial means the pair was released and began anew during the callback; that
      // entry has its own place in the queue.
      if (it == pairs_.end() || it->second.serial != serial) continue;
    }
    Pair& q = it->second;
    if (q.reported) continue;
    q.reported = true;
    q.reportedTrigger = q.trigger;
    // A copy, because a callback can erase the map entry while SendEnter still reads its points
    // and normal.
    const Pair snapshot = q;
    SendEnter(key, serial, a, b, snapshot);
  }
}

void ContactTracker::SendEnter(uint64_t key, uint32_t serial, Collider* a, Collider* b, const Pair& s) {
  // Turns false once the pair has been erased, replaced or marked unreported, which stops the
  // remaining components from hearing an enter that no longer holds.
  auto still = [this, key, serial] {
    auto it = pairs_.find(key);
    return it != pairs_.end() && it->second.serial == serial && it->second.reported;
  };
  // Each side is marked as told just before it is told, so an exit caused by its own
  // callback reaches it, and an exit caused before its turn does not.
  auto tell = [this, key](uint8_t side) { pairs_.find(key)->second.heard |= side; };
  if (s.reportedTrigger) {
    tell(kSideA);
    CallReceivers(
        a, a->attachedRigidbody(), [b](Component* c) { c->OnTriggerEnter(b); }, still);
    if (!still() || !s.b.get()) return;
    tell(kSideB);
    CallReceivers(
        b, b->attachedRigidbody(), [a](Component* c) { c->OnTriggerEnter(a); }, still);
    return;
  }
  auto make = [&s](Collider* own, Collider* other, float sign) {
    Collision col;
    col.collider = other;
    col.rigidbody = other->attachedRigidbody();
    col.gameObject = other->gameObject();
    col.ownCollider = own;
    col.ownRigidbody = own->attachedRigidbody();
    // s.normal points from a to b; each side gets the normal pointing at itself.
    col.normal = s.normal * -sign;
    // Each side gets the other's velocity minus its own. If b falls at (0, -5) onto a resting a, a
    // is given (0, -5) and b is given (0, 5).
    col.relativeVelocity = s.relVelocity * sign;
    col.contactCount = s.pointCount;
    for (int i = 0; i < s.pointCount; ++i)
      col.contacts[i] = ContactPoint{s.points[i], col.normal, s.separations[i]};
    return col;
  };
  const Collision forA = make(a, b, 1.0f);
  tell(kSideA);
  CallReceivers(
      a, forA.ownRigidbody, [&forA](Component* c) { c->OnCollisionEnter(forA); }, still);
  if (!still() || !s.b.get()) return;
  // Built only after a's callbacks, so it holds the bodies and objects as they are now.
  const Collision forB = make(b, a, -1.0f);
  tell(kSideB);
  CallReceivers(
      b, forB.ownRigidbody, [&forB](Component* c) { c->OnCollisionEnter(forB); }, still);
}

void ContactTracker::SendExit(Collider* a, Collider* b, Rigidbody* aBody, Rigidbody* bBody, bool trigger,
                              uint8_t tell) {
  Ref<Collider> ra(a), rb(b);
  // The pair has already been erased or marked unreported, so there is no state left to test
  // between calls.
  auto always = [] { return true; };
  if (trigger) {
    if (tell & kSideA)
      CallReceivers(
          a, aBody, [b](Component* c) { c->OnTriggerExit(b); }, always);
    if (!rb.get() || !ra.get()) return;
    if (tell & kSideB)
      CallReceivers(
          b, bBody, [a](Component* c) { c->OnTriggerExit(a); }, always);
    return;
  }
  // An exit has no manifold, so points and normal keep their defaults and the speed comes from the
  // bodies as they move now. A side without a body counts as standing still.
  const Vec2 va = aBody ? aBody->velocity() : Vec2{};
  const Vec2 vb = bBody ? bBody->velocity() : Vec2{};
  auto make = [](Collider* own, Rigidbody* ownBody, Collider* other, Rigidbody* otherBody, Vec2 rel) {
    Collision col;
    col.collider = other;
    col.rigidbody = otherBody;
    col.gameObject = other->gameObject();
    col.ownCollider = own;
    col.ownRigidbody = ownBody;
    col.relativeVelocity = rel;
    return col;
  };
  const Collision forA = make(a, aBody, b, bBody, vb - va);
  if (tell & kSideA)
    CallReceivers(
        a, aBody, [&forA](Component* c) { c->OnCollisionExit(forA); }, always);
  if (!rb.get() || !ra.get()) return;
  const Collision forB = make(b, bBody, a, aBody, va - vb);
  if (tell & kSideB)
    CallReceivers(
        b, bBody, [&forB](Component* c) { c->OnCollisionExit(forB); }, always);
}

std::vector<ContactTracker::Exit> ContactTracker::ReleaseCollider(Collider* c) {
  std::vector<Exit> out;
  std::vector<uint64_t> keys;
  // Taking the list whole means that only the other collider's list needs a key removed below.
  keys.swap(c->rt_.pairs);
  for (uint64_t key : keys) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) continue;
    Pair& p = it->second;
    const bool cIsA = p.a.get() == c;
    Collider* other = cIsA ? p.b.get() : p.a.get();
    // Re-express who heard the enter from c's point of view (c is "a" in the exit).
    const uint8_t cHeard = cIsA ? (p.heard & kSideA) : (p.heard & kSideB);
    const uint8_t otherHeard = cIsA ? (p.heard & kSideB) : (p.heard & kSideA);
    // If c is stored as b and only a heard the enter, heard is 1: cHeard is 0, otherHeard is 1,
    // and tell becomes kSideB (2), the other collider's side in the exit.
    const uint8_t tell = uint8_t((cHeard ? kSideA : 0) | (otherHeard ? kSideB : 0));
    if (tell && other) {
      out.push_back(Exit{Ref<Collider>(c), Ref<Collider>(other), Ref<Rigidbody>(c->rt_.rb),
                         Ref<Rigidbody>(other->rt_.rb), p.reportedTrigger, tell});
    }
    if (other) RemoveKey(key, other->rt_.pairs);
    pairs_.erase(it);
  }
  return out;
}

void ContactTracker::DeliverExits(const std::vector<Exit>& exits) {
  for (const Exit& e : exits) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    // An earlier exit's callback may have destroyed either collider, in which case this exit is
    // dropped.
    if (a && b) SendExit(a, b, e.aBody.get(), e.bBody.get(), e.trigger, e.tell);
  }
}

size_t ContactTracker::reportedCount() const {
  size_t n = 0;
  // Pairs that began touching since the last delivery are in the map but not counted.
  for (const auto& [key, p] : pairs_) n += p.reported ? 1 : 0;
  return n;
}

}  // namespace engine
