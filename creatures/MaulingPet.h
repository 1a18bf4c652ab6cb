#pragma once
// The big pets' shared design (the tiger and the bear): a move point chosen
// near the player on a random schedule, straight-line walking by setting the
// position, the zombies touching the trigger area, and a timed maul that kills
// the first of them, flings its chest away and pays its bounty once more. The
// kinds choose their move points and add their own moods (the tiger's milk,
// the bear's dash). Neither is a ragdoll and neither can be hurt.
//
// Lifecycle: Start (first active) allows attacks, picks the first move point
// and schedules "GoToPlayer"; Update walks and attacks; OnTriggerEnter/Exit
// keep the contact list. Scheduled calls ("SetMove", "AttackHurt",
// "AttackDone", "GoToPlayer") die with the pet.
#include <optional>
#include <string>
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

class MaulingPet : public Pet {
 public:
  enum class State { idle = 0, attack = 1, move = 2, dash = 3 };

  engine::Ref<engine::Animator> animator;        // float "Move", trigger "Attack" (the tiger: bool "Sit")
  engine::Ref<engine::AudioSource> audioSource;  // attack and hurt sounds
  /// Walking speed, world units per second (halved by the walk: 0.5 × speed). Designer-set.
  float speed = 2;
  /// Range of the extra pause after an attack, seconds.
  float maxAttackInterval = 1.5f, minAttackInterval = 0.5f;
  /// Range of the pause between two choices of move point, seconds.
  float maxActionInterval = 4, minActionInterval = 1.5f;
  std::vector<engine::ClipPtr> attackAudios;  // played at the attack
  std::vector<engine::ClipPtr> hurtAudios;    // played at the kill
  // canAttack: see Pet
  /// Least time between two attacks on top of the extra pause, seconds. Default 1.2.
  float attackInterval = 1.2f;
  State state = State::idle;
  engine::Vec3 movePos{};
  float defaultScaleX = 1;  // horizontal scale at start; positive faces right
  /// Game time of the last attack plus its extra pause.
  double lastAttack = 0;
  std::vector<engine::Ref<Zombie>> contactedZombies;  // touching the trigger area, in order of entry
  engine::Ref<Zombie> targetZombie;                   // being mauled
  engine::Ref<PlayerLink> player;                     // found when first active

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  /// The operations it answers by name. Not a ComponentT itself (the pets
  /// derive from it), so it runs and names them through the two overrides below.
  static const engine::MessageTable<MaulingPet>& Messages();
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  std::optional<bool> AnswersMessage(std::string_view name) const override;
  void RemapRefs(const engine::CloneMap& map) override;

  /// Chooses the next move point and schedules the next choice.
  void SetMove();
  /// Starts a maul on the first contacted zombie when one may come.
  void CheckAndAttack();
  /// The maul lands: the target dies, flung away, and its bounty is paid once more.
  void AttackHurt();
  void AttackDone();
  void GoToPlayer();
  void FlipByPosition(engine::Vec3 position);

 protected:
  /// The pet's name in kill reports ("Tiger", "Bear").
  virtual const char* PetName() const = 0;
  /// Closer than this to the move point (x and y) the pet stands. World units.
  virtual float ArrivalDistance() const = 0;
  /// Seconds from the attack to the kill, and to the end of the attack.
  virtual float HurtDelay() const = 0;
  virtual float DoneDelay() const = 0;
  /// The kind's move point (SetMove has rescheduled itself already).
  virtual void ChooseMovePos() = 0;
  /// The current walking speed.
  virtual float CurrentSpeed() const { return speed; }
  /// The kind's part of each frame: before anything, while walking, on arrival, after the step.
  virtual void BeginFrame() {}
  virtual void Walking() {}
  virtual void Arrived() {}
  virtual void EndFrame() {}
  /// The kind allows an attack now (the bear not while dashing).
  virtual bool MayAttack() const { return true; }
  /// A zombie entered the trigger area (after the contact list took it).
  virtual void ZombieEntered(Zombie*) {}
  /// An attack was triggered (before the target is chosen).
  virtual void AttackStarted() {}

  engine::Vec3 PlayerPosition() const;
  void PlayRandom(const std::vector<engine::ClipPtr>& clips);
};
