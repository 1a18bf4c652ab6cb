#pragma once
// The ragdoll inside a suit: the suit's bonuses (armour, strength, speed, kick,
// vomit resistance, backlash), the named attachment points the controller
// holds weapons with, the arms kept flat in the street's plane, and the events
// of the placing and throwing animations. It sits on the first child of every
// suit template under "Suits/"; the suit instance lies under the Player.
//
// Lifecycle: Awake finds the player on the grandparent and collects the limb
// colliders tagged "Body" and every rigid body below; LateUpdate (after
// animation) flattens the arms. Animation events reach it by name through
// its MessageTable: "StartPlaceItem", "EndPlaceItem", "ThownObject",
// "PlayRandomFootStepAudio", "PlayAudio" (argument: a clip name).
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "world/SuitRig.h"

class Player;
class Weapon;
namespace engine {
class Animator;
class Collider;
class Rigidbody;
class TwoBoneIK;
}  // namespace engine

class PlayerBody : public engine::ComponentT<PlayerBody, SuitRig> {
 public:
  engine::Ref<Player> player;  // found when created, on the grandparent

  // ---- suit bonuses (designer-set per suit) ----
  /// Current armour, absorbs whole bites until spent. Default 0.
  float armor = 0;
  /// Strength added to the trained value. Default 0.
  float strength = 0;
  /// Walking speed added to the trained value, units per second. Default 0.
  float speed = 0;
  /// Limb contacts added to the trained kick count. Default 0.
  int kick = 0;
  /// Probability in [0, 1] of ignoring each vomit particle that reaches the player. Default 0.
  float vomitResistance = 0;
  /// Chance in [0, 1] that a biting zombie is hurt back. Default 0.
  float backlashChance = 0;
  /// Damage of that backlash to the zombie's chest; 0 disables it. Default 0.
  float backlashDamage = 0;

  // ---- attachment points: see SuitRig ----
  engine::Ref<engine::Animator> animator;      // "PlayerKick", placing and throwing
  engine::Ref<engine::Collider> kickCollider;  // "KickCollider", enabled by the kick clip
  std::vector<engine::ClipPtr> footStepAudios;
  engine::Ref<engine::TwoBoneIK> ikManager;                // arm solver(s); disabled at death
  std::vector<engine::Ref<engine::TwoBoneIK>> armSolvers;  // every arm solver (ikManager is the first)

  // ---- found when created ----
  float baseArmor = 0;                                   // armour when created (status bar)
  std::vector<engine::Ref<engine::Collider>> colliders;  // every collider below tagged "Body"
  std::vector<engine::Ref<engine::Rigidbody>> rbs;       // every rigid body below
  engine::Ref<Weapon> _weapon;                           // the gun in hand when placing started

  void Awake() override;
  void LateUpdate() override;
  /// The operations it answers by name.
  static const engine::MessageTable<PlayerBody>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

  /// Remembers the gun in hand and stows it (placing begins).
  void StartPlaceItem();
  /// Hands back on the grips, the placed tool settles, and the remembered weapon returns.
  void EndPlaceItem();
  /// The throw frame: launches the placing tool's thrown object from the left hand.
  void ThownObject();
  void PlayRandomFootStepAudio();
  void PlayAudio(const engine::ClipPtr& clip);
  /// Both arms down, the right forearm up: the pose a drawn gun swings up from.
  void RestArm();

  /// The collider on "ChestRb" (the vomit's target), or the first body collider.
  engine::Collider* ChestCollider() const;
  /// The limb rigid body named `name` ("HeadRb", "ChestRb"), or nullptr.
  engine::Rigidbody* FindRb(std::string_view name) const;
};
