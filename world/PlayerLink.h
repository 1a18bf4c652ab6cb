#pragma once
// The player as the rest of the playing field sees it: limbs, zombies, weapons
// and tools read its state here and act on it through these operations, without
// knowing the player's controller. The controller (Player) derives from it and
// offers itself to its world, so any object finds the player with Find().
//
// The fields are the controller's own run-time state, kept here because lower
// objects read them; only the controller writes them, except where noted.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class SuitRig;
namespace engine {
class Collider;
class GameObject;
}  // namespace engine

class PlayerLink : public engine::Component {
 public:
  /// The player of the current world, or null (menus, tests without one).
  static PlayerLink* Find();

  bool onShoot = false;        // the attack control is held
  int zombieContactCount = 0;  // zombies touching the player (raised by zombies)
  bool isDead = false;
  bool isPlacingItem = false;                              // a tool is being placed or thrown
  bool releaseLeftHand = false, releaseRightHand = false;  // hands off the grips (placing)
  int kickCount = 0;                                       // limb contacts of the current kick (limbs count)
  float speed = 2;                                         // walking speed (record + suit − weight)
  float strength = 2;                                      // kick power, melee damage, aim recovery
  int kickTotal = 1;                                       // limb contacts one kick may affect
  /// Must be true for the player's guns to fire. Default false (the game screen sets it).
  bool controllable = false;
  bool changingWeapon = false;  // a drawn gun still swings up; cleared by its first shot (the gun clears it)
  /// What hurt the player last: a zombie kind's name for a bite, with "-vomit" after it for its
  /// vomit. Written by whoever hurts the player, just before Hurt; empty until then.
  std::string lastHurtBy;

  /// A bite or vomit of `damage` (before the day factor); armour takes it first.
  virtual void Hurt(float damage) = 0;
  /// The suit's armour (0 without a suit).
  virtual float Armor() const = 0;
  /// Chance (0..1) that vomit particles do not hurt the player.
  virtual float VomitResistance() const = 0;
  /// Chance (0..1) and damage of the suit's backlash on a biting zombie.
  virtual float BacklashChance() const = 0;
  virtual float BacklashDamage() const = 0;
  /// One punch sound of a landed kick.
  virtual void PuchAudio() = 0;
  /// Plays `clip` once on the player's own sound source (pick-ups, devices).
  virtual void PlaySound(const engine::ClipPtr& clip) = 0;
  /// The running game is the playground (the playground's record applies).
  virtual bool IsPlayground() const = 0;
  /// The gun in hand is reloading now.
  virtual bool IsReloading() const = 0;
  /// `item` is the gun in the player's hand.
  virtual bool Holds(const engine::Component* item) const = 0;
  /// The suit's attachment points; null without a suit.
  virtual SuitRig* Suit() const = 0;
  /// The first limb collider of the suit on an object named "ChestRb"; none without.
  virtual engine::Collider* ChestCollider() const = 0;

  /// The object of the player's ragdoll (a backlash pushes away from it); the player itself without one.
  engine::GameObject* BodyObject() const;
  /// Counts one limb contact of the current kick; false once the kick has used up `kickTotal`.
  bool CountKickContact();
};
