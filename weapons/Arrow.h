#pragma once
// An arrow in flight. It takes its power from the bow and the player's
// strength, pierces limbs along a short ray when it touches one, sticks in the
// flesh that stops it or bounces off armour ("Shield", "RiderHelmet", "Gear").
//
// The arrow object's origin is its tail: the piercing ray starts there.
//
// Lifecycle: Start (first active) scales the damage profile and plays the
// release sound; FixedUpdate removes it far from the player; OnTriggerEnter is
// a touched limb.
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Bow;
class BodyPart;
class Weapon;
namespace engine {
class AudioSource;
class Collider;
class Rigidbody;
class TrailRenderer;
}  // namespace engine

class Arrow : public engine::ComponentT<Arrow> {
 public:
  engine::Ref<Bow> bow;        // the bow that shot it
  engine::Ref<Weapon> weapon;  // damage profile handed to the limbs it hits
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::Rigidbody> rigidBody;
  engine::Ref<engine::Collider> colliderBody;
  engine::Ref<engine::TrailRenderer> trail;
  std::vector<engine::ClipPtr> impactAudios;  // flesh impact sounds, one picked
  bool damagable = true;                      // can still hurt (run time)
  float penetration = 0;                      // remaining budget (run time)

  /// Length of the piercing ray, world units; distance from the player at which it goes.
  static constexpr float kPierceLength = 1.5f, kMaxDistance = 50;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void RemapRefs(const engine::CloneMap& map) override;

  /// Casts the piercing ray and hurts, sticks or bounces.
  void Pierce();
  /// Limbs the arrow cannot stick in.
  static bool IsArmour(std::string_view limbName);
};
