#pragma once
// The player's controller, on the root object of the player character in a
// running game (campaign day or playground). It builds the character from the
// saved loadout (a suit that carries the ragdoll, two guns and a melee weapon),
// walks it along the lanes from the joystick and the keyboard axes, aims the
// gun in hand at the pointer, fires, kicks, switches weapons, throws items on
// hot keys, takes bites and vomit, and dies. One per game screen; it offers
// itself to its world, where lower objects find it as the PlayerLink.
//
// Lifecycle: Awake offers the player to its world; Start equips the loadout (EquipAll) and
// reads the kick count; Update runs the death check, aiming, walking and the
// lane under the player; LateUpdate (after animation) holds the weapon in the
// hands and solves the arms; OnTriggerEnter follows a lane strip the player's
// trigger meets. "DeadBodyShake" is a scheduled call
// that Die starts and that repeats itself.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/CameraShaker.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Vec3.h"
#include "state/Shakes.h"
#include "world/PlayerLink.h"

class GameContext;
class MeleeWeapon;
class PlayerBody;
class Tool;
class Weapon;
namespace engine {
class Animator;
class AudioSource;
class Rigidbody;
class VirtualJoystick;
struct PointerEventData;
}  // namespace engine

class Player : public engine::ComponentT<Player, PlayerLink> {
 public:
  // ---- designer fields ----
  engine::Ref<GameContext> campaignGame;  // the screen's game (playground flag, story state)
  /// Right-hand limit of walking, world x. Default 30.
  float MaxMoveX = 30;
  /// Left-hand limit of walking, world x (the street's scenery ends beyond). Default -26.
  float MinMoveX = -26;
  engine::Ref<engine::AudioSource> audioSource;   // hurt, punch and footstep sounds
  engine::Ref<engine::VirtualJoystick> joystick;  // on-screen movement stick, optional
  engine::Ref<engine::Rigidbody> rb;              // the root rigid body; frozen at death
  /// Camera shake played on every hurt (strength 0 for none). Default: a short hard jolt.
  engine::ShakePreset shake = Shakes::kPlayerHurt;
  engine::Ref<engine::Animator> gameAnimator;  // screen overlay; state "HurtPlayer" flashes it
  std::vector<engine::ClipPtr> hurtAudios;     // played when hurt below 50 health
  std::vector<engine::ClipPtr> puchAudios;     // punch sounds of a landed kick

  // ---- run time ----
  engine::Ref<PlayerBody> body;  // the current suit's ragdoll (EquipSuit)
  float xInput = 0, yInput = 0;  // current movement input, -1..1
  engine::Ref<Weapon> weapon;    // gun in hand, if any
  engine::Ref<Weapon> primaryWeapon, secondaryWeapon;
  engine::Ref<MeleeWeapon> meleeWeapon;  // melee weapon in hand (or just picked up)
  engine::Vec3 lastPointerPos;           // last aiming pointer, reference-view pixels
  // onShoot, zombieContactCount, isDead, isPlacingItem, releaseLeftHand, releaseRightHand,
  // kickCount, speed, strength, kickTotal, controllable, changingWeapon: see PlayerLink
  /// Body layer of the player's lane (lane ground layer + Ground::groundTotal). Default 28.
  int groundLayer = 28;
  engine::Ref<Tool> placingTool;  // the tool being placed or thrown
  /// Copy of the campaign record's playerHealth (the real value, see Hurt), refreshed
  /// at the start and after every hurt, for callers that read the player directly.
  float health = 100;

  /// The player of the current world, or null.
  static Player* Find();

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;
  /// "DeadBodyShake", "Kick", "SwapWeapon", "SwapMeleeWeapon", "ReloadWeapon", "StartAttack", "StopAttack".
  /// The operations it answers by name.
  static const engine::MessageTable<Player>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

  // ---- loadout ----
  /// Suit, weapons and the first weapon drawn, from the mode's record.
  void EquipAll();
  void EquipSuit();
  void PickupWeapons();
  /// Draws the primary gun, else the secondary, else the melee weapon.
  void EquipWeapon();
  /// The one way to draw a weapon: the first child of `holder`. Nothing while placing
  /// or when the holder is empty.
  void EquipWeaponByHolder(engine::GameObject* holder);
  void EquipPrimaryWeapon();
  void EquipSecondaryWeapon();
  void EquipMeleeWeapon();
  /// Stows the gun (or melee weapon) in hand in its holder.
  void PutBackWeapon();
  /// Stows `gun` in its current holder: stopped, disabled, turned to its put-back pose.
  void PutBack(Weapon* gun);
  void SwapWeapon();
  void SwapMeleeWeapon();

  // ---- fighting ----
  void StartAttack();
  void StopAttack();
  /// The aiming area reports a pointer position (reference-view pixels).
  void UpdatePointerPos(const engine::PointerEventData& e);
  void UpdatePointerPos(engine::Vec2 screenPosition);
  void ReloadWeapon();
  void Kick();
  /// Throws the `index`-th entry of the item bar when it is a throwable (hot keys 1..9).
  void ThrownItem(int index);

  // ---- damage ----
  /// A bite or vomit of `damage` (before the day factor); armour takes it first.
  void Hurt(float damage) override;
  void Die();
  /// Shakes the dead body upward and schedules itself again.
  void DeadBodyShake();
  /// One punch sound of a landed kick.
  void PuchAudio() override;
  void PlaySound(const engine::ClipPtr& clip) override;

  // ---- queries ----
  /// The record's value for the current mode (campaign or playground).
  float RecordSpeed() const;
  float RecordStrength() const;
  int RecordKickTotal() const;
  bool IsPlayground() const override;
  /// The suit's armour (0 without a suit).
  float Armor() const override;
  float VomitResistance() const override;
  float BacklashChance() const override;
  float BacklashDamage() const override;
  /// Campaign bite multiplier for `day`: day / 200 (integer) when that is 2 or more, else 1.
  static int DayFactor(int day);
  /// Aim angle in degrees from the gun pivot to `target`, the muzzle's height offset removed.
  static float AimAngle(engine::Vec2 target, engine::Vec2 pivot, float muzzleOffsetY);
  /// The death pushes (head, dead-body shakes) act as a push held for one physics step:
  /// impulse = strength × this, newton-seconds per unit of strength.
  static constexpr float kPushStep = 0.02f;
  /// Seconds after death before the dead body first twitches.
  static constexpr float kDeadShakeDelay = 1.5f;
  static constexpr float kAimUp = 30;     // highest aim, degrees
  static constexpr float kAimDown = -90;  // lowest aim, degrees
  /// Walking speed this frame: a fifth slower to the left, one unit less per touching zombie (at least 0.1).
  float EffectiveSpeed() const;
  /// The gun in hand is reloading now.
  bool IsReloading() const override;
  bool Holds(const engine::Component* item) const override;
  SuitRig* Suit() const override;
  engine::Collider* ChestCollider() const override;
  /// The body animation (layer 0) plays "PlayerKick".
  bool IsKicking() const;

 private:
  void Aim();
  void Move();
  void HoldWeapon();
  void CheckDeath();
  void TrackLane();
  static bool IsArmLimb(const engine::GameObject* limb, const PlayerBody& pb);
  void FollowLane(int laneLayer);
  struct StowedPose {  // the drawn pose of a gun's "Body", restored when it is drawn again
    engine::Ref<engine::GameObject> body;
    engine::Vec3 localPosition;
    float localRotation = 0;
  };
  StowedPose* FindStowedPose(engine::GameObject* gunBody);
  engine::Ref<engine::GameObject> suit_;  // the suit instance under the player
  std::vector<StowedPose> stowedPoses_;
};
