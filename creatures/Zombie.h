#pragma once
// The brain of every enemy: walks its body towards the player, pays its
// bounty and counts as a kill when the body dies.
#include "engine/base/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Vec3.h"

class Body;
class BodyPart;
class Player;
class Weapon;
namespace engine {
class Rigidbody;
}

class Zombie : public engine::ComponentT<Zombie> {
 public:
  engine::Ref<Body> body;          // the ragdoll under this zombie
  engine::Curve deployPriority;    // copies in a day's spawn pool, by day number
  int deployAfterDay = 0;          // the playground offers the kind from this reached day
  float health = 100;              // base health, copied into the body at start
  float damage = 20;               // one bite
  int money = 2;                   // bounty paid on death
  float speed = 1;                 // base walking speed
  float realSpeed = 1;             // own speed after the start-up randomisation
  bool isDog = false;
  engine::Ref<engine::Rigidbody> rb;  // the root body
  engine::Ref<Player> player;      // set by whoever spawns the zombie, before its first frame
  float playerDistance = 0;
  bool dead = false;
  bool isMoveable = true;          // limbs of this zombie can be torn off by weapon hits
  bool isStandable = true;
  bool isBurning = false;          // set by the first fire on one of its limbs (its cry plays once)         // false once it has lost a calf and crawls

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  /// Bounty, kill count, removal from the game's list; the body stays as scenery.
  void Die();
  /// Reaction to a weapon hit on one of its limbs; stub until the brain grows knock-backs.
  void Struck(BodyPart* bodyPart, const Weapon& weapon, engine::Vec3 direction, engine::Vec2 contactPoint);
  /// The zombie has lost a calf: it can no longer stand and crawls from now on.
  void CannotStandUp();
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void Unregister();
  bool registered_ = false;
};
