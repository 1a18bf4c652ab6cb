#pragma once
// Knives, axes, bats and the like. The player holds one in the hand when no gun
// is drawn. Attack triggers the swing; while the swing's trigger collider is
// on, each qualifying contact with a zombie's head or chest takes health
// straight from the body (no limb share, no weapon knock-back animation),
// scaled by the player's strength, spills blood, may behead, pushes the zombie
// or its corpse away and may stun it.
//
// Lifecycle: Awake puts the weapon away (Sleep); OnTriggerEnter is a contact;
// "PlayOneShot" (argument: clip name) is the swing animation's sound event.
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class PlayerLink;
class BodyPart;
namespace engine {
class Animator;
class AudioSource;
class Collider;
}  // namespace engine

class MeleeWeapon : public engine::ComponentT<MeleeWeapon> {
 public:
  engine::Ref<engine::GameObject> rightHandHandle, leftHandHandle;  // grips the hands follow
  engine::Ref<engine::Animator> animator;  // trigger "attack" swings, state "Change" draws
  /// Base health taken per contact. Default 20.
  float damage = 20;
  engine::Ref<PlayerLink> player;  // wielder, set by Player; without one nothing is hurt
  /// Greatest vertical distance between zombie and player (lane tolerance), world units. Default 0.5.
  float range = 0.5f;
  /// Chance (0..1) that a head contact that does not kill beheads. Default 0.2.
  float decapitationChance = 0.2f;
  /// Push strength; 0 pushes nothing; above 50 a beheading may burst the head. Default 0.
  float knockbackPower = 0;
  engine::Ref<engine::AudioSource> audioSource;
  /// Blood sprays per contact. Default 1.
  int bleedingCount = 1;
  /// Limb contacts one swing may affect. Default 1.
  int hitMax = 1;
  int hitCount = 0;                          // contacts counted in the current swing (run time)
  std::vector<engine::ClipPtr> struckAudio;  // impact sounds, one picked per contact
  engine::ClipPtr startAudio;                // optional, played when drawn
  /// Hide the child "Body" while put away. Default false.
  bool hideWhenSleep = false;
  /// Chance (0..1) per contact to stun the zombie. Default 0.
  float flummoxChance = 0;
  /// Stun duration range, seconds of game time. Defaults 0, 0.
  float flummoxMinTime = 0, flummoxMaxTime = 0;

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
  /// The operations it answers by name.
  static const engine::MessageTable<MeleeWeapon>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

  /// Put away: audio off, back to the holder's origin, "Body" hidden when `hideWhenSleep`.
  void Sleep();
  /// Taken out: audio on, `startAudio`, "Body" shown.
  void Weakup();
  /// Starts a swing: the contact count restarts and the "attack" trigger is set.
  void Attack();
  void PlayOneShot(const engine::ClipPtr& clip);
  /// One contact of the swing with `other` (the trigger rule).
  void Contact(engine::Collider* other);
  /// Damage of one contact at strength `strength`.
  float DamageAt(float strength) const { return damage * (strength / 10 + 1); }
  /// Push strength of one contact at strength `strength`.
  float PushAt(float strength) const { return knockbackPower * (strength / 5 + 1); }
};
