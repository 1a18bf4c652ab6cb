#pragma once
// A thrown item (grenade, banana...): armed by its first bounce, it sets off
// its contact object `delay` seconds later and lingers `destroyTime` seconds;
// it is gone at the latest `destoryAfter` seconds after it was made.
//
// Lifecycle: Awake schedules the lifetime limit and finds the rigid body; the
// first OnCollisionEnter arms it; "Active" is its scheduled call.
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

class ThownObject : public engine::ComponentT<ThownObject> {
 public:
  engine::Ref<engine::Collider> col;
  engine::Ref<engine::Rigidbody> rigidBody;              // found when created if not set
  engine::Ref<engine::GameObject> gameObjectForContact;  // what it sets off (a blast, a peel)
  /// Seconds from the first bounce to setting off. Default 2.
  float delay = 2;
  bool activated = false;  // armed by the first bounce (run time)
  /// Throw impulse to the right. Default 5.
  float thownForce = 5;
  /// Seconds the item lingers after setting off. Default 0.
  float destroyTime = 0;
  /// Lifetime limit from creation, seconds; 0 or less for none. Default 10.
  float destoryAfter = 10;
  /// The item is not used up when thrown. Default false.
  bool pickupable = false;

  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  /// The operations it answers by name.
  static const engine::MessageTable<ThownObject>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

  /// Sets off the contact object at the item's position and removes the item after `destroyTime`.
  void Active();
};
