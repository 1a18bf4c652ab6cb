#pragma once
// The brain of every enemy. It sits on a zombie's root object above the ragdoll
// Body whose limbs take the damage: it walks towards the player (or a
// ZombieAttractor), stops at a barricade whose row it walks on or heads for
// (placed tools on other rows are out of its reach), bites what it touches,
// vomits at the player now and then,
// is knocked back, knocked down or stunned by hits, can lose its legs and crawl
// on, can be caught in an animal trap, and on death pays its bounty and counts
// as a kill. Its motion is a velocity it sets on its own root rigid body every
// physics step; the limbs follow the animation state machine, which the brain
// steers only through named parameters and triggers.
//
// Lifecycle: Start (first active; the spawner has set `player`) registers the
// zombie with the game, scales it by the day and schedules its vomit;
// FixedUpdate runs the steering and contact upkeep; OnCollisionEnter/Exit and
// OnTriggerEnter/Exit track what tagged "Player" it touches; OnDestroy leaves
// the game's list. Scheduled calls ("Wakeup", "Vomit") die with the zombie.
#include <string>
#include <string_view>
#include <vector>

#include "bodies/BodyBrain.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Vec3.h"

class ZombieTrap;
class Body;
class BodyPart;
class DamageProfile;
namespace engine {
class Animator;
class Collider;
class Rigidbody;
}  // namespace engine

class Zombie : public engine::ComponentT<Zombie, BodyBrain> {
  // health, isStandable, isMoveable, isBurning, knockbackRestTime and player: see BodyBrain
 public:
  engine::Ref<Body> body;  // the ragdoll under this zombie: live health and speed, voice, effects
  /// Copies of this kind in a day's spawn pool: the curve's value at the day, rounded.
  engine::Curve deployPriority;
  /// The playground offers this kind once the player has reached this day. Default 0.
  int deployAfterDay = 0;
  /// Health taken from the player (or a placed tool) by one bite; grows with the day at start. Default 20.
  float damage = 20;
  /// Bounty paid into the day's income on death, dollars. Default 2.
  int money = 2;
  /// Base walking speed, world units per second. Default 1.
  float speed = 1;
  /// Own walking speed after the start-up draw; halved on losing the legs. Default 1.
  float realSpeed = 1;
  /// A dog zombie: attractors treat dogs apart and a dog that cannot stand dies. Default false.
  bool isDog = false;
  /// Sets the vomit period (1 / chance seconds at most, 10 s at least); 0 removes the emitter. Default 0.1.
  float vomitChance = 0.1f;
  /// Upper bound of the start-up speed factor (drawn in [1, this]). Default 1.2.
  float speedDeviation = 1.2f;
  bool isWeaponKnockbackable = true;  // weapon hits may knock it down
  bool isAttackable = false;          // may bite now
  bool isTouchPlayer = false;         // touches the player
  bool isResting = false;             // lies knocked down, waiting for Wakeup
  /// Game time until which the zombie is stunned (melee weapons and stun blasts write it), seconds.
  float flummoxUntil = 0;
  engine::Ref<ZombieTrap> animalTrap;            // the trap holding it, or none
  engine::Ref<engine::Rigidbody> rb;             // the root rigid body
  engine::Ref<engine::Collider> col;             // the root collider
  engine::Ref<engine::Animator> animator;        // the zombie's state machine
  engine::Ref<engine::GameObject> attackTarget;  // what it bites
  /// Seconds between two bites. Default 0.5.
  float attackSleep = 0.5f;
  float attackAt = 0.5f;     // earliest game time of the next bite
  float playerDistance = 0;  // refreshed each physics step
  /// Game time it last became unable to move; a standing zombie still unable 15 s later
  /// is got up by a watchdog (with a log line), so no rule can hold a wave for ever.
  float cannotMoveSince = 0;
  /// Game time it last walked a little way or bit something. A zombie idle for kIdleFree
  /// seconds is freed from whatever holds it, and one idle for kIdleLeave leaves the street
  /// (it counts as done for the wave, without a bounty), so that every day can end.
  float activeAt = 0;
  static constexpr float kIdleFree = 30, kIdleLeave = 60;
  std::vector<engine::Ref<engine::GameObject>> contactedPlayerObject;  // "Player"-tagged objects it touches
  /// Worn or carried objects that fall off when it goes down (helmets, shields, gear).
  std::vector<engine::Ref<engine::GameObject>> dropWhenDown;
  engine::Ref<engine::GameObject> tmpTarget;  // the attractor it walks to, or none
  engine::Vec3 targetPos;                     // where it steers this step
  float randomSeed = 0;                       // per-zombie draw in [0, 1]; attractors compare it
  bool dead = false;                          // Die has run

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  /// Animation events and scheduled calls by name ("Attack", "CanMove", "Wakeup", "Vomit", ...).
  /// The operations it answers by name.
  static const engine::MessageTable<Zombie>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

  /// A weapon hit on one of its limbs, before the body books the damage:
  /// protect reflexes, the knock-down roll and the push.
  void Struck(BodyPart* bodyPart, const DamageProfile& weapon, engine::Vec3 direction,
              engine::Vec2 contactPoint) override;
  /// Pushes the zombie along +x with `power`; with a non-empty `animation` it is
  /// knocked down (trigger of that name), rests and wakes after a day-dependent delay.
  void Knockback(float power, const std::string& animation = {}) override;
  /// The zombie loses its legs for good: drops its gear, crawls at half speed (at most 0.5).
  void CannotStandUp() override;
  /// Held in place by an animal trap: kinematic, trigger collider, no steering.
  void Trapped(ZombieTrap* trap);
  /// Released from its trap, if any.
  void UnTrapped() override;
  /// Bounty, kill count, removal from the game's list; the object goes 15 s later. Once only.
  void Die() override;
  /// One bite on `attackTarget` (the bite moment of the attack clip); at most one per `attackSleep`.
  void Attack();

  void CanMove();     // layer 9, may steer
  void CannotMove();  // layer 12, no steering
  void CanAttack();
  void CannotAttack();
  void CanWeaponKnockBack();
  void CannotWeaponKnockBack();
  /// Ends resting, unless the body is dead.
  void Wakeup();
  /// Kept for animation clips; does nothing.
  void SetRest() {}
  /// Plays `clip` once on the body's voice source unless the body is dead.
  void PlayAudio(const engine::ClipPtr& clip);
  /// Says `clip` through the body unless it is dead.
  void Speak(const engine::ClipPtr& clip);
  /// Drops every still-existing object of `dropWhenDown` (the list is kept).
  void DropItem();
  /// Alias of DropItem for callers that read better with it.
  void DropWornItems() { DropItem(); }
  /// One vomit attempt, then the next is scheduled; the cycle ends when it faces right.
  void Vomit();

  /// The zombie is trapped now.
  bool IsTrapped() const override;
  /// Stunned now (game time before `flummoxUntil`).
  bool IsStunned() const;
  /// Stuns the zombie for `seconds` from now (an earlier, longer stun is kept).
  void Stun(float seconds);
  /// Ground layer of the lane its limbs are on, -1 when they are on none.
  int LaneLayer() const;
  /// The zombie gives up and leaves the street: off the game's list, counted as done for
  /// the wave (no bounty), gone at once. Once only.
  void Leave();

 private:
  void Unregister();
  void SetAnimBool(std::string_view name, bool value);
  void SetAnimTrigger(std::string_view name);
  void Steer();
  void GetUpIfStuck(const PlayerLink* p);
  bool Meets(engine::GameObject* other) const;
  // A placed tool it touches, on any row, and the side it came at it from.
  struct ToolTouch {
    engine::Ref<engine::GameObject> tool;
    float side = 1;  // +1 from the right, -1 from the left
  };
  const ToolTouch* BarricadeInTheWay() const;
  void HoldAtBarricade();
  void KeepToolsInReach();
  void WatchIdle(const PlayerLink* p);
  void Free(float idle);
  void ContactBegins(engine::GameObject* other);
  void ContactEnds(engine::GameObject* other);
  void Touch(engine::GameObject* other);
  void Untouch(engine::GameObject* other);
  void ReleaseContacts();
  bool Depart();
  void ScheduleVomit();
  std::vector<ToolTouch> touchedTools_;
  engine::Vec2 activeFrom_;  // where it stood when last active
  bool freed_ = false;       // the idle watchdog has freed it once since it was last active
  bool registered_ = false;
  bool colliderWasTrigger_ = false;  // the root collider's own setting, restored on release
};
