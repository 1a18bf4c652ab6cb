#pragma once
// Plain values that the physics components and queries hand to game code.
// Units: world units (metres), seconds, kilograms, degrees for angles.
#include <cstdint>

#include "engine/base/Vec2.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;

/// How a body moves. Dynamic: by forces, gravity and contacts. Kinematic: only by
/// its velocity or its transform; pushes dynamic bodies, is never pushed. Static:
/// never moves by itself.
enum class BodyType : uint8_t { Dynamic, Kinematic, Static };

/// Force: a push over the next physics step (newtons). Impulse: an instant change of
/// momentum (newton-seconds).
enum class ForceMode : uint8_t { Force, Impulse };

/// Bits of Rigidbody::constraints().
enum RigidbodyConstraints : uint8_t {
  kFreezeNone = 0,
  kFreezePositionX = 1u << 0,
  kFreezePositionY = 1u << 1,
  kFreezeRotation = 1u << 2,
  kFreezePosition = kFreezePositionX | kFreezePositionY,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

/// Whether a query reports trigger colliders. UseGlobal reads Physics::queriesHitTriggers.
enum class QueryTriggers : uint8_t { UseGlobal, Include, Ignore };

/// An axis-aligned box in world units.
struct Bounds {
  Vec2 min{};
  Vec2 max{};
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool Intersects(const Bounds& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
};

/// One point of a contact, in world units.
struct ContactPoint {
  Vec2 point{};
  Vec2 normal{};         // unit, from the other collider towards ours
  float separation = 0;  // negative when the shapes overlap
};

/// What a component learns about a contact between two solid colliders
/// (OnCollisionEnter / OnCollisionExit). "Own" is the side of the component that
/// receives the call; the unprefixed fields name what it touched.
struct Collision {
  Collider* collider = nullptr;       // the collider we touched
  Rigidbody* rigidbody = nullptr;     // its body; null for a collider without a body
  GameObject* gameObject = nullptr;   // the touched collider's object
  Collider* ownCollider = nullptr;    // our collider in this contact
  Rigidbody* ownRigidbody = nullptr;  // our body; null for a collider without a body
  Vec2 normal{};                      // unit, from the other collider towards ours
  Vec2 relativeVelocity{};            // the other's velocity minus ours at the contact, units/s
  int contactCount = 0;               // 0 on exit; 1 or 2 on enter
  ContactPoint contacts[2];

  /// The first contact point (or the middle of two); zero without points.
  Vec2 point() const {
    if (contactCount == 2) return (contacts[0].point + contacts[1].point) * 0.5f;
    return contactCount == 1 ? contacts[0].point : Vec2{};
  }
};

/// One hit of a ray query.
struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's body; null without one
  Vec2 point{};                    // world point where the ray meets the collider
  Vec2 normal{};                   // surface normal there (unit); -direction for a start inside
  float distance = 0;              // from the origin, world units
  float fraction = 0;              // distance / the query's distance
};

}  // namespace engine
