#pragma once
// A creature's ragdoll: the limbs under a zombie (or chicken) root, their
// shared health and walking speed, and the operations that move the whole
// body between lanes and end it.
#include "engine/scene/Component.h"

class Zombie;

class Body : public engine::ComponentT<Body> {
 public:
  float health = 100;  // live health; the brain copies its base health in at start
  float speed = 1;     // live walking speed, world units per second
  bool isDead = false;

  /// Puts every limb on the body layer of the lane whose ground layer is `groundLayer`.
  void SetColliderLayer(int groundLayer);
  /// Ends the body once: it goes limp and tells its brain.
  void Die();
};
