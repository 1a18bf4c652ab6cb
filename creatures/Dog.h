#pragma once
// The player's dog. It keeps near the player, sits or strolls while nothing
// happens, notices zombies that come into its detection area, barks, and
// leaps at the zombie nearest to the player (or at one biting the player),
// knocking it down. It is no ragdoll and cannot be hurt: it walks by moving
// its position a fixed step per physics step, and its look is an animation
// state machine whose events call back in (AttackStart, AttackHit,
// AttackDone and the sound events).
//
// Lifecycle: Start (first active) allows attacks, finds the player and
// schedules "GoToPlayer"; Update takes the decisions; FixedUpdate walks and
// runs the jump; OnTriggerEnter notices zombies. Scheduled calls die with it.
#include <string_view>
#include <vector>

#include "creatures/Pet.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Vec3.h"

class PlayerLink;
class Zombie;
namespace engine {
class Animator;
class AudioSource;
class Collider;
}  // namespace engine

class Dog : public engine::ComponentT<Dog, Pet> {
 public:
  enum class State { Idle = 0, Follow = 1, Woof = 2, Attack = 3 };

  /// Walking step per physics step at move 1, world units; depth steps are 0.65 of it.
  static constexpr float kStep = 0.15f;
  /// Beyond this distance from the player, with no zombie about, the dog runs back. World units.
  static constexpr float kFollowDistance = 5;
  /// The jump starts within this horizontal reach of the target, world units, and on its
  /// row (Pet::RowReach vertically). Move points keep to the street's lanes (Pet::WalkBand).
  static constexpr float kJumpReachX = 1;

  engine::Ref<engine::Animator> animator;        // "Move", "Sit", "ZombieCount", "JumpAttack"; state "Woof"
  engine::Ref<engine::AudioSource> audioSource;  // barks and attack sounds
  engine::Ref<engine::Collider> detectCollider;  // the detection area
  /// Scale of the random pause between two decisions, seconds. Default 2.
  float actionInterval = 2;
  engine::Vec3 movePos{};                     // where it walks to
  std::vector<engine::ClipPtr> woof;          // barks
  std::vector<engine::ClipPtr> attackSounds;  // snarls of the jump
  // canAttack: see Pet
  engine::Ref<PlayerLink> player;  // found when first active
  float defaultScaleX = 1;         // horizontal scale at start; positive faces right
  bool isAttacking = false;        // a jump is under way
  float actionCooldown = 0;        // seconds until the next decision
  State state = State::Idle;
  float move = 0;                                    // walking speed factor
  bool movePosReached = false;                       // stands still
  std::vector<engine::Ref<Zombie>> detectedZombies;  // in order of noticing
  engine::Ref<Zombie> targetZombie;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;
  /// The operations it answers by name.
  static const engine::MessageTable<Dog>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

  // ---- animation events ----
  void AttackStart();
  /// The bite lands: the target is knocked down (or back), away from the player when it was biting.
  void AttackHit();
  void AttackDone();
  void PlayAudioOneShot(const engine::ClipPtr& clip);
  void PlayAudio(const engine::ClipPtr& clip);
  void Woof();
  void AttackSound();
  /// With zombies about, barks once more now and then (replays the end of "Woof").
  void WoofAgain();

  /// Puts the dog at the player's position.
  void GoToPlayer();
  /// A zombie the dog may go for: alive with a body, knock-downable, able to move, not trapped.
  static bool IsValidTarget(const Zombie* zombie);
  /// Walks to a point near the player at `speed`.
  void Follow(float speed);
  void SetMovePos(engine::Vec3 position);
  /// One walking step towards `movePos`.
  void Move();
  /// Faces `position` (scale +defaultScaleX when it lies right of the dog).
  void FlipByPosition(engine::Vec3 position);

 private:
  void SetSit(bool sit);
};
