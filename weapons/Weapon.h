#pragma once
// The gun component. One class serves the player's guns (held in the hand,
// aimed at the pointer, reloaded by hand with a visible magazine), guns mounted
// on turrets and drones (no `player`: their owners call Fire themselves), and,
// as a plain damage profile (damage, penetration, stopping power), the fire,
// flame, saws and arrows that hand a Weapon to BodyPart::Struck. A gun's
// character comes entirely from its fields: fire mode, rate, pellets,
// projectile, charge stages, muzzle kind, penetration and stopping power.
//
// Lifecycle: Awake does the set-up of a gun that is not `isTools` (cocked, full
// magazine, magazine found, muzzle offset); Start (first active) sets the
// animation speed from the player's speed; Update (player's guns only) fires or
// runs the reload hand travel. Animation events and scheduled calls arrive by
// name through its MessageTable: "TakeMagazion" (argument: hand object, or none for
// the reloading hand), "MagazineReleased", "MagazineChanged", "Cocked",
// "StopAnimator", "BulletOut", "BulletClipOut", "PlayAudio" (argument: clip
// name), "PlayAnimation" (argument: state name).
#include <string>
#include <string_view>
#include <vector>

#include "bodies/DamageProfile.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Action.h"
#include "engine/render/CameraShaker.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Vec3.h"
#include "state/Shakes.h"

class BulletFire;
class BulletShell;
class Magazine;
class PlayerLink;
namespace engine {
class Animator;
class AudioSource;
class ParticleEmitter;
}  // namespace engine

class Weapon : public engine::ComponentT<Weapon, DamageProfile> {
 public:
  /// One charge stage: held at least `duration` seconds, the released shot uses these values.
  struct ChargeConfig {
    float duration = 0;  // seconds of holding after which the stage applies
    float damage = 0;    // copied onto the gun when the stage applies
    float penetration = 0;
    float stoppingPower = 0;
    float recoil = 0;
    float shakePower = 0;       // shake strength of the charged shot
    engine::ClipPtr fireAudio;  // sound of the charged shot
    engine::Action<> callback;  // designer-wired, optional; invoked when the stage applies
    bool hasApplied = false;    // run time
  };

  // ---- designer fields, in the order the designers know them ----
  engine::Ref<PlayerLink> player;          // owner, set by Player; none for mounted guns
  engine::Ref<engine::Animator> animator;  // "Magazine"+name, "Cock"+name; events drive the reload
  engine::Ref<engine::GameObject> rightHandHandler, leftHandHandler;  // grips the hands follow
  engine::Ref<engine::GameObject> magazineHandler;  // where the reloading hand brings the fresh magazine
  engine::Ref<BulletFire> bulletFire;  // muzzle: its position and facing are the shot origin and direction
  engine::Ref<engine::GameObject> bulletLine;    // optional template of the bullet trace (a line renderer)
  engine::Ref<BulletShell> bulletShell;          // template of the ejected case
  engine::Ref<engine::GameObject> magazineWell;  // mounting point used by turrets
  engine::Ref<engine::GameObject> magazinePos;   // seat of the magazine; its first child is the magazine
  engine::Ref<engine::AudioSource> audioSource;
  engine::ClipPtr fireAudio;            // shot sound
  engine::ClipPtr lastAmmoAudio;        // sound of the last round, optional
  engine::Ref<BulletShell> bulletClip;  // optional template of a clip ejected after the last round
  /// Camera shake of one shot; its strength is replaced by `shakePower` per shot. Default: a short kick.
  engine::ShakePreset shake = Shakes::kGunshot;
  /// The gun re-cocks itself after a shot (else a "Cock" animation plays). Default false.
  bool autoCocking = false;
  /// Cases stay in the gun until the reload animation ejects them all; no magazine copy drops. Default false.
  bool isBulletStay = false;
  /// The right hand reloads (else the left). Default false.
  bool rightHandReload = false;
  /// The reloading hand does not travel; the magazine snaps to it. Default false.
  bool noReloadPosition = false;
  /// Recoil angle scale, degrees (divided by the trained strength). Default 2.
  float recoil = 2;
  /// Camera shake strength per shot; 0 for none. Default 1.
  float shakePower = 1;
  /// Rounds per magazine. Default 30.
  int capacity = 30;
  /// Keeps firing while the trigger is held. Default false.
  bool automatic = false;
  /// Rounds per minute: at least 60 / rpm seconds between shots. Default 666.
  float rpm = 666;
  /// Pellets per shot; 0 = one ray. Default 0.
  int burstCount = 0;
  engine::ClipPtr warmupAudio, fireLoopAudio, sleepAudio;  // spin-up, looping fire, spin-down; optional
  engine::Ref<engine::GameObject> projectileObject;        // optional: launched instead of rays
  /// Launch speed of the projectile, world units per second. Default 10.
  float projectileForce = 10;
  engine::Ref<engine::ParticleEmitter> launcherSmoke;  // optional, played at every shot
  /// Charge stages in increasing duration; empty for an ordinary gun.
  std::vector<ChargeConfig> chargeConfigs;
  /// Invoked whenever firing stops (designer-wired).
  engine::Action<> OnStopFire;
  /// Built only for mounting (drones): skips the set-up and never updates itself. Default false.
  bool isTools = false;

  // ---- run time ----
  float _chargeShakePower = 0;         // shake strength of the charged shot
  double fireSince = 0;                // game time from which firing (or charging) counts
  double lastFireAt = -1e9;            // game time of the last shot
  double lastRealodAt = 0;             // game time the current reload began
  bool onFire = false;                 // trigger held
  int ammo = 0;                        // rounds left
  engine::Ref<Magazine> magazine;      // the gun's magazine object
  engine::Ref<Magazine> dropMagazine;  // the copy that falls out during a reload
  bool cocked = false;                 // ready to fire
  bool onReload = false;               // a reload is running
  bool newMagazinePickedUp = false, newMagazineReady = false, newMagazineChanged = false;
  engine::Vec2 offset;  // muzzle offset from the pivot, used for aiming

  /// Length of every shot ray, world units.
  static constexpr float kShotLength = 13;
  /// Seconds a reload may wait for its magazine before it is forced through.
  static constexpr float kReloadWatchdog = 4;

  void Awake() override;
  void Start() override;
  void Update() override;
  /// The operations it answers by name.
  static const engine::MessageTable<Weapon>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

  // ---- firing ----
  /// Trigger pressed (the player, turrets).
  void OpenFire();
  /// One firing attempt: checks cock, ammunition and rate, then shoots. Player's guns call it
  /// every frame from Update; mounted guns' owners call it.
  void Fire();
  /// Trigger released, gun stowed, owner dead, or forced by the gun itself; fires a charged shot.
  void Stop();
  /// Starts a reload (player's guns only).
  void Reload();
  /// Delivers one shot: a ray, a fan of pellets or a projectile.
  void SendDamage();
  /// Every limb along `direction` over `length` from the muzzle takes the hit until the
  /// penetration budget is spent; draws the trace.
  void ShotRaycast(engine::Vec2 direction, float length);

  // ---- animation events ----
  /// The reloading hand takes the fresh magazine (`hand` jumps to it).
  void TakeMagazion(engine::GameObject* hand);
  void MagazineReleased();
  void MagazineChanged();
  void Cocked();
  void StopAnimator();
  void BulletOut();
  void BulletClipOut();
  void PlayAudio(const engine::ClipPtr& clip);
  /// Enables the gun's state machine and plays the named state.
  void PlayAnimation(std::string_view state);

  // ---- queries ----
  /// "SemiAuto", "FullAuto" or "Manual", as the shop describes the gun.
  std::string_view FireMode() const;
  /// A player's gun: has a player and is not `isTools`.
  bool IsPlayerGun() const;
  /// The gun's object name without "(Clone)" (animation state suffix).
  std::string BaseName() const;
  /// The hand that reloads: right or left grip.
  engine::GameObject* ReloadHand() const;
  /// How far the running reload has come, 0..1 (1 when none runs): the hand's
  /// trip to the magazine, the fresh magazine in the hand, then seated.
  float ReloadProgress() const;
  /// The playground's endless rounds are on for the player's guns.
  bool UnlimitedAmmo() const;

 private:
  void ReloadStep();
  void AfterShot();
  void Recoil();
  void EjectCopy(const BulletShell* shell) const;
  engine::GameObject* MuzzleObject() const;
};
