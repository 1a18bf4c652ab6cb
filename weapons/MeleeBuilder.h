#pragma once
// Builds the template of one melee weapon from its designer description:
//
//   <name>          MeleeWeapon, AudioSource, Animator, kinematic Rigidbody (carries the hits)
//     Body          the drawing, grip at its origin; the swing turns it
//       Hit         the blade's trigger area, switched on by the swing
//     RightHand, LeftHand   grips
#include <memory>

#include "engine/scene/GameObject.h"
#include "weapons/MeleeTuning.h"

class MeleeBuilder {
 public:
  static std::unique_ptr<engine::GameObject> Build(const MeleeTuning& tuning);
};
