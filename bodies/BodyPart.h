#pragma once
// One limb of a ragdoll: the entry point for everything that hurts a single
// limb. Books its damage on the owning Body, shows blood, tears off and bursts.
//
// Lifecycle: Awake finds the limb's own physics and blood overlay and may
// pre-bloody it; Start may start the limb out broken (it then dangles).
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Vec3.h"

class Body;
class PlayerLink;
class BodyPartFire;
class DamageProfile;
namespace engine {
class Collider;
class HingeJoint;
class Rigidbody;
class SpriteRenderer;
}  // namespace engine

class BodyPart : public engine::ComponentT<BodyPart> {
 public:
  engine::Ref<Body> body;  // owning body, set by it at Awake
  /// Multiplier on weapon damage for hits on this limb (high on the head, low on feet). Default 1.
  float damageRatio = 1;
  std::vector<engine::Sprite> bloodSprites;  // blood overlays from clean (first) to soaked (last)
  std::vector<engine::ClipPtr> hitAudios;    // bullet-impact sounds
  engine::Ref<engine::Rigidbody> rb;         // own, found at Awake
  engine::Ref<engine::HingeJoint> hj;        // own, found at Awake; absent on the root limb
  engine::Ref<engine::Collider> col;         // own, found at Awake
  engine::Ref<engine::SpriteRenderer> bloodSpriteRenderer;  // child "Blood", when present
  bool dieForceAdded = false;                               // the death impulse has been given
  int hitCount = 0;                                         // hits taken through either Struck
  float damageCount = 0;                                    // damage booked on this limb, health points
  /// Share of the zombie's base health this limb has taken (0..; 1 = all of it). Default 0.
  float damageShare = 0;
  /// Penetration a projectile loses passing this limb, resistance units. Default 100.
  float resistance = 100;
  /// Above this damage share a weapon hit tears the limb off. Default 1.
  float breakAfterDamageShare = 1;
  std::vector<engine::Ref<BodyPart>> childBodyParts;  // limbs hanging from this one
  /// Chance (0..1) that the limb starts out broken and dangling. Default 0.
  float brokenChance = 0;
  /// Knock-back weight of hits on this limb (0..1); 0 disables knock-backs for it. Default 0.2.
  float knockbackChance = 0.2f;
  engine::Ref<engine::GameObject> struckEffect;  // optional blood spray template spawned by Bleed
  /// Burning areas do not ignite this limb. Default false.
  bool isFireproof = false;
  engine::Ref<BodyPartFire> onFire;  // the fire burning on this limb, if any

  void Awake() override;
  void Start() override;
  /// The player's kick collider ("KickCollider") entering this limb kicks it.
  void OnTriggerEnter(engine::Collider* other) override;

  /// A weapon hit. `direction` is the unit travel direction; a contact point of
  /// (0, 0) books damage only (no sound, death, impulse, blood or breaking).
  void Struck(const DamageProfile* weapon, engine::Vec3 direction, engine::Vec2 contactPoint);
  /// Raw damage without a weapon; `force` is the death impulse. The contact point is unused.
  void Struck(float damage, engine::Vec2 contactPoint, engine::Vec2 force);
  /// Blood spray at `position` and a blood overlay refresh.
  void Bleed(engine::Vec2 position);
  /// Bursts the limb into gore.
  void Explode(engine::Vec2 position);
  /// Tears the limb off and flings a copy of it with impulse `force`.
  void Break(engine::Vec2 force);
  /// Turns the limb into scenery: physics goes after 5 s, this component now.
  void Staticlize();
  /// Shows the blood overlay for the current damage share; never recedes from soaked.
  void UpdateBloodSpriteRenderer();
  /// A kick of `player` landing on this limb (chest, head or a thigh of a zombie):
  /// kills a zombie that cannot stand or a weak head outright, else knocks it back.
  void Kicked(PlayerLink* player);

  /// The operations it answers by name.
  static const engine::MessageTable<BodyPart>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void SetLaneMask(engine::GameObject* effect, bool onlyBlooding) const;
  void CannotStandUp() const;
  void MarkBroken();
};
