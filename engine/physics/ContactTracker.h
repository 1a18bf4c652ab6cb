#pragma once
// Tracks which collider pairs touch and tells components (physics sources only).
//
// During a step the simulation only books begins and ends (it is locked, and no game
// code runs inside it). After the step, Deliver() compares each changed pair with what
// was last reported and calls, exactly once per pair:
//   OnTriggerEnter / OnTriggerExit (other collider) when either collider is a trigger,
//   OnCollisionEnter / OnCollisionExit (Collision) otherwise,
// on the active, enabled components of each collider's object and, when different, of
// its rigid body's object. A pair made of several shapes (a capsule) still reports once.
// A pair that stops and starts again between two deliveries (a body changing type, a
// shape being rebuilt) reports nothing; a pair that turns from solid to trigger reports
// the collision's exit and the trigger's enter.
//
// A collider that goes away while touching reports its exits at once (ReleaseCollider),
// while both colliders still exist. Only a side that heard a pair's enter hears its
// exit. Callbacks may destroy objects, change layers and
// body types and create objects: each pair is looked up again after every call.
#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Object.h"

namespace engine {

class Collider;
class Rigidbody;

class ContactTracker final : public b2ContactListener, public b2ContactFilter {
 public:
  struct Exit {
    Ref<Collider> a, b;
    Ref<Rigidbody> aBody, bBody;
    bool trigger = false;
    uint8_t tell = 0;  // kSideA: a heard the enter; kSideB: b did
  };
  static constexpr uint8_t kSideA = 1, kSideB = 2;

  // b2ContactFilter: layer matrix, own-body and trigger rules.
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
  // b2ContactListener: bookkeeping only.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  /// Reports what changed since the last delivery.
  void Deliver();
  /// Forgets every pair of `c`; returns the exits to report (the caller reports them
  /// with DeliverExits once its own bookkeeping is consistent).
  std::vector<Exit> ReleaseCollider(Collider* c);
  void DeliverExits(const std::vector<Exit>& exits);

  size_t pairCount() const { return pairs_.size(); }
  /// Touching pairs that have been reported (entered and not yet exited).
  size_t reportedCount() const;

  static Collider* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
  }

 private:
  struct Pair {
    Ref<Collider> a, b;  // a has the lower handle index
    uint32_t serial = 0;
    int16_t touching = 0;
    bool trigger = false;
    bool reported = false;
    bool reportedTrigger = false;
    bool inDirty = false;
    uint8_t heard = 0;  // sides that have been told of the enter (kSideA, kSideB)
    // Snapshot taken when the pair began touching (solid contacts only).
    int pointCount = 0;
    Vec2 points[2]{};
    float separations[2]{};
    Vec2 normal{};       // from a towards b
    Vec2 relVelocity{};  // b's velocity minus a's at the first point
  };
  using Map = std::unordered_map<uint64_t, Pair>;

  static uint64_t KeyOf(const Collider* x, const Collider* y);
  void MarkDirty(uint64_t key, Pair& p);
  void Erase(Map::iterator it);
  void SendEnter(uint64_t key, uint32_t serial, Collider* a, Collider* b, const Pair& snapshot);
  void SendExit(Collider* a, Collider* b, Rigidbody* aBody, Rigidbody* bBody, bool trigger, uint8_t tell);

  Map pairs_;
  std::vector<uint64_t> dirty_;
  uint32_t nextSerial_ = 1;
};

}  // namespace engine
