#pragma once
// Builds the template of one firearm from its designer description: the gun
// root (Weapon, audio source, animator and, for bows and the M1911CM, their
// add-on), the drawn "Body" with its grips, muzzle, magazine seat, ejection
// port and put-back point, the trace, and the projectile it launches.
//
//   <name>                 Weapon, AudioSource, Animator [Bow | M1911CM]
//     Body                 the drawing; grip at its origin
//       PutbackPos, RightHand, LeftHand, MagazineHandler, MagazineWell
//       MagazinePos/Magazine   the magazine (or nocked arrow, loaded rocket)
//       BulletFire         flash (inactive), laser (inactive) or stream
//       Shell              ejected-case template (inactive)
//       Action             the moving part of the cocking animation
//       Projectile         what a launcher or bow fires (inactive), when it sits in the gun
//     BulletLine           trace template (inactive)
#include <memory>

#include "engine/scene/GameObject.h"
#include "weapons/FirearmTuning.h"

class FirearmBuilder {
 public:
  static std::unique_ptr<engine::GameObject> Build(const FirearmTuning& tuning);
};
