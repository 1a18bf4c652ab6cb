#pragma once
// What a weapon does to the limb it hits: its damage profile. Guns, bows, fire
// emitters and saws derive from it; limbs read only these fields when struck.
#include "engine/scene/Component.h"

/// The kind of muzzle effect a weapon shows when it fires.
enum class BulletFire {
  None,    // no muzzle effect (fire emitters, saws)
  Flash,   // an ordinary gun: limbs it hits play an impact sound
  Laser,   // a beam
  Stream,  // a particle stream (flamethrower)
};

class Weapon : public engine::ComponentT<Weapon> {
 public:
  /// Health taken from the body per hit, before the limb's damage ratio. Default 10.
  float damage = 10;
  /// How much limb resistance a projectile can pass before it stops, resistance units. Default 100.
  float penetration = 100;
  /// Push given by a hit: a killing hit flings the limb with 3x this impulse,
  /// a torn-off limb flies with 2x; above 50 a killing headshot may burst the head. Default 10.
  float stoppingPower = 10;
  /// Muzzle effect of the weapon; only Flash makes hit limbs play impact sounds. Default None.
  BulletFire bulletFire = BulletFire::None;
};
