#pragma once
// The brain above a ragdoll Body — a zombie's — as the body and its limbs see
// it: the state they read (base health, legs, fire, the knock-back rest, the
// player it goes for) and what they tell it (a hit, a kick's knock-back, lost
// legs, death). The creature's own class derives from it; the body finds it
// above itself at Awake.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Vec3.h"

class BodyPart;
class DamageProfile;
class PlayerLink;

class BodyBrain : public engine::Component {
 public:
  /// Base health of the kind, copied into the body at start; above 500 marks a heavy zombie. Default 100.
  float health = 100;
  bool isStandable = true;         // still has its legs
  bool isMoveable = true;          // may steer (root on layer 9; 12 while not)
  bool isBurning = false;          // set by the first fire on one of its limbs (its cry plays once)
  float knockbackRestTime = 0;     // until then hits and kicks cannot knock it again
  engine::Ref<PlayerLink> player;  // set by the spawner before the first frame

  /// A weapon hit on one of its limbs, before the body books the damage.
  virtual void Struck(BodyPart* bodyPart, const DamageProfile& weapon, engine::Vec3 direction,
                      engine::Vec2 contactPoint) = 0;
  /// Pushes the creature along +x with `power`; with a non-empty `animation` it is knocked down.
  virtual void Knockback(float power, const std::string& animation = {}) = 0;
  /// The creature loses its legs for good.
  virtual void CannotStandUp() = 0;
  /// Held by a trap now; released from it.
  virtual bool IsTrapped() const = 0;
  virtual void UnTrapped() = 0;
  /// The body died: the brain's own end (bounty, kill count). Once only.
  virtual void Die() = 0;
};
