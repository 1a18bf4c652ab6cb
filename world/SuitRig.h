#pragma once
// The attachment points of a suit's ragdoll: where held items, hands and
// magazines go. The player's suit (PlayerBody) is one; guns, bows and hand-held
// tools reach the suit only through these.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class SuitRig : public engine::Component {
 public:
  // ---- attachment points (children of the ragdoll) ----
  engine::Ref<engine::GameObject> gunPivot;                       // rotates to aim; holds the gun in hand
  engine::Ref<engine::GameObject> meleeWeaponPivot;               // parent of the melee weapon in hand
  engine::Ref<engine::GameObject> leftHandIK, rightHandIK;        // hand targets of the arm solvers
  engine::Ref<engine::GameObject> leftHandJoint, rightHandJoint;  // rest places of released hands
  engine::Ref<engine::GameObject> leftArm, rightArm, leftForearm, rightForearm;
  engine::Ref<engine::GameObject> leftHand, rightHand;
  engine::Ref<engine::GameObject> magazineHolder;  // where a fresh magazine comes from in a reload
  engine::Ref<engine::GameObject> primaryWeaponHolder, secondaryWeaponHolder, meleeWeaponHolder;
};
