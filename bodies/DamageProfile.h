#pragma once
// What a hit does to a limb: the damage, how far it passes through limbs and
// how hard it pushes. Every gun is one (Weapon derives from it); fire, flames,
// saws and arrows carry one as their plain damage profile.
#include <string>

#include "engine/scene/Component.h"

class DamageProfile : public engine::Component {
 public:
  /// What the muzzle shows when the gun fires. Limbs hit by a Flash gun play an
  /// impact sound; lasers, streams and plain damage profiles (fire, saws) do not.
  enum class MuzzleKind {
    None,    // no muzzle effect (fire emitters, saws, arrows)
    Flash,   // an ordinary gun: a flash copy per shot
    Laser,   // a beam that stays on while firing
    Stream,  // a particle stream (flamethrower)
  };

  /// Health taken per ray hit, before the limb's damage ratio. Default 33.
  float damage = 33;
  /// Limb resistance a ray can pass before it stops, resistance units. Default 100.
  float penetration = 100;
  /// Impulse scale and knock-back power of hits; above 50 a killing headshot may burst the head. Default 50.
  float stoppingPower = 50;
  /// Muzzle kind for the limb hit-sound rule; found from a gun's muzzle at Awake, set by hand on
  /// damage profiles that have no muzzle object. Default None.
  MuzzleKind muzzle = MuzzleKind::None;
  /// Who a kill by this is reported as (a turret's or drone's gun names its machine); empty:
  /// the object's own name. Default empty.
  std::string hitBy;

  /// Limbs hit by this play their impact sound (ordinary guns).
  bool PlaysHitSound() const { return muzzle == MuzzleKind::Flash; }
};
