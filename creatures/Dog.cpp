/*
 * Decides in Update and acts in FixedUpdate, with state, targetZombie, movePos and actionCooldown
 * passing the decision between them. OnTriggerEnter fills detectedZombies; Update prunes that
 * list, picks a target from it and chooses between attacking, following and sitting. In the attack
 * state FixedUpdate walks to the target and sets off the jump, and from there the animation's
 * events take over: AttackStart holds back decisions, AttackHit delivers the blow, AttackDone
 * frees the dog again. isAttacking keeps it from walking or starting a second jump until
 * AttackDone arrives.
 */
#include "creatures/Dog.h"

#include <algorithm>
#include <cmath>

#include "bodies/Body.h"
#include "creatures/PetStrike.h"
#include "creatures/Zombie.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "world/PlayerLink.h"
#include "world/ProjectLayers.h"

using namespace engine;

namespace {
constexpr float kHeavyHealth = 500;     // above this base health a zombie is only knocked back
constexpr float kBitingPower = 2000;    // push on a zombie that was biting the player
constexpr float kJumpPower = 1000;      // push of an ordinary leap
constexpr float kAttackLock = 5;        // decisions wait this long while a jump runs, seconds
constexpr float kNoDistance = 999;      // zombies at or beyond this player distance are never chosen
constexpr float kArrived = 0.1f;        // closer than this to the move point it stops walking
constexpr float kDepthFactor = 0.65f;   // depth steps are this share of a horizontal one
constexpr float kWoofReplayAt = 0.65f;  // WoofAgain replays "Woof" from this share of its length

float Length(Vec3 v) {
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
}  // namespace

void Dog::RemapRefs(const CloneMap& map) {
  map.Remap(animator);
  map.Remap(audioSource);
  map.Remap(detectCollider);
  map.Remap(player);
  map.Remap(detectedZombies);
  map.Remap(targetZombie);
}

const MessageTable<Dog>& Dog::Messages() {
  static const MessageTable<Dog> table{
      {"AttackStart", &Dog::AttackStart},
      {"AttackHit", &Dog::AttackHit},
      {"AttackDone", &Dog::AttackDone},
      {"PlayAudioOneShot",
       [](Dog& x, const MessageArg& a) { x.PlayAudioOneShot(AudioLibrary::Get(a.stringValue)); }},
      {"PlayAudio", [](Dog& x, const MessageArg& a) { x.PlayAudio(AudioLibrary::Get(a.stringValue)); }},
      {"Woof", &Dog::Woof},
      {"AttackSound", &Dog::AttackSound},
      {"WoofAgain", &Dog::WoofAgain},
      {"GoToPlayer", &Dog::GoToPlayer},
  };
  return table;
}

void Dog::Start() {
  canAttack = true;
  player = Ref<PlayerLink>(PlayerLink::Find());
  if (!animator) animator = Ref<Animator>(gameObject()->GetComponentInChildren<Animator>());
  defaultScaleX = transform().localScale().x;
  Invoke("GoToPlayer", 0.1f);
}

void Dog::GoToPlayer() {
  if (PlayerLink* p = player.get()) transform().SetPosition(p->transform().position());
}

void Dog::OnTriggerEnter(Collider* other) {
  // The dog's only trigger area is its detection area: entering it is touching it.
  if (!other || !other->gameObject()->CompareTag("Zombie")) return;
  Zombie* zombie = other->gameObject()->GetComponent<Zombie>();
  if (!zombie) return;  // a chicken, or another creature tagged like a zombie
  // The list holds a zombie once, however often it comes back in; leaving the detection area does
  // not remove it.
  for (const Ref<Zombie>& z : detectedZombies)
    if (z.get() == zombie) return;
  detectedZombies.emplace_back(zombie);
  actionCooldown = 0;
}

bool Dog::IsValidTarget(const Zombie* zombie) {
  if (!zombie || !zombie->body || !zombie->isWeaponKnockbackable) return false;
  if (zombie->gameObject()->layer() != ProjectLayers::kZombie) return false;
  return !zombie->IsTrapped();
}

void Dog::SetSit(bool sit) {
  if (Animator* a = animator.get()) a->SetBool("Sit", sit);
}

void Dog::Update() {
  Random& random = Random::Global();
  actionCooldown -= Time::deltaTime();

  // Forget the dead and the vanished.
  std::erase_if(detectedZombies, [](const Ref<Zombie>& ref) {
    const Zombie* z = ref.get();
    const Body* b = z ? z->body.get() : nullptr;
    return !b || b->isDead;
  });
  if (Animator* a = animator.get()) a->SetInteger("ZombieCount", static_cast<int>(detectedZombies.size()));

  // The target: the valid zombie nearest to the player.
  if (!targetZombie) {
    // A target is kept while it stays valid, even if another zombie gets nearer to the player;
    // this search runs when there is none.
    Zombie* best = nullptr;
    float bestDistance = kNoDistance;
    for (const Ref<Zombie>& ref : detectedZombies) {
      Zombie* z = ref.get();
      if (IsValidTarget(z) && z->playerDistance < bestDistance) {
        best = z;
        bestDistance = z->playerDistance;
      }
    }
    if (best) targetZombie = Ref<Zombie>(best);
  }
  if (!IsValidTarget(targetZombie.get())) targetZombie.Reset();

  // A zombie biting the player comes first.
  PlayerLink* p = player.get();
  // This case runs before the cooldown test, so the dog answers a bite even in the middle of a
  // pause.
  if (canAttack && p && !p->isDead && p->zombieContactCount > 0) {
    for (const Ref<Zombie>& ref : detectedZombies)
      if (Zombie* z = ref.get(); z && z->isTouchPlayer) {
        targetZombie = Ref<Zombie>(z);
        break;
      }
    state = State::Attack;
    // Shortens the wait instead of renewing it: with an interval of 2 it takes off up to 2 s per
    // frame, so the pause soon runs out.
    actionCooldown -= random.Value() * actionInterval;
    return;
  }
  if (actionCooldown > 0) return;

  SetSit(false);
  if (targetZombie && canAttack) {
    state = State::Attack;
  } else if (detectedZombies.empty() && p &&
             (p->transform().position().xy() - transform().position().xy()).Length() > kFollowDistance) {
    Follow(1);
    actionCooldown = random.Value() * actionInterval;
    return;
  } else if (!detectedZombies.empty()) {
    state = State::Idle;
    SetSit(true);
  } else if (random.Value() > 0.5f) {
    // Near the player it strolls or sits with equal chance; the stroll runs at a fifth to a half
    // of the running speed.
    Follow(random.Range(0.2f, 0.5f));
  } else {
    state = State::Idle;
    SetSit(true);
  }
  actionCooldown = random.Value() * actionInterval;
}

void Dog::Follow(float speed) {
  Random& random = Random::Global();
  // Without a player the dog wanders around its own position. The offset leans to the right: a
  // player at x 10 gives a point between 9 and 13.
  const Vec3 at = player ? player->transform().position() : transform().position();
  SetMovePos(at + Vec3{random.Range(-1.0f, 3.0f), random.Range(-2.0f, 2.0f), 0});
  move = speed;
  state = State::Follow;
}

void Dog::SetMovePos(Vec3 position) {
  movePos = position;
  movePosReached = false;
}

void Dog::FixedUpdate() {
  // Zeroed first, since Move has several early returns; a step that is taken writes the real value
  // afterwards.
  if (Animator* a = animator.get()) a->SetFloat("Move", 0);
  Zombie* target = targetZombie.get();
  if (target && state == State::Attack) {
    if (!isAttacking) {
      const Vec3 at = target->transform().position();
      SetMovePos(at);
      move = 1;
      const Vec3 self = transform().position();
      // The jump needs both reaches: at most 1 unit sideways, and the same row. Setting
      // isAttacking here stops the walk in this very step and keeps the trigger from firing again.
      if (std::abs(at.x - self.x) <= kJumpReachX && std::abs(at.y - self.y) <= RowReach()) {
        isAttacking = true;
        if (Animator* a = animator.get()) a->SetTrigger("JumpAttack");
      }
    }
  } else if (state == State::Idle) {
    // Idle is what makes the dog stand: Move returns at once, and the check after it turns the dog
    // to the zombie at the front of the list.
    movePosReached = true;
  }
  Move();
  if (!detectedZombies.empty() && movePosReached)
    if (Zombie* first = detectedZombies.front().get()) FlipByPosition(first->transform().position());
}

void Dog::Move() {
  if (movePosReached || isAttacking) return;
  const Vec3 self = transform().position();
  if (Length(movePos - self) <= kArrived) return;
  // Clamped before the direction is taken, so the dog heads for a height on the lanes rather than
  // off the street.
  movePos.y = ClampToStreet(movePos.y);
  const Vec3 delta = self - movePos;
  const float length = Length(delta);
  const Vec3 d = length > 0.00001f ? delta * (1 / length) : Vec3{};
  // delta points from the goal to the dog, hence the minus signs. At move 1 a goal straight to the
  // right brings 0.15 units per step, one straight up 0.15 × 0.65 = 0.0975.
  transform().SetPosition(self +
                          Vec3{-kStep * move * d.x, -kStep * kDepthFactor * move * d.y, -kStep * move * d.z});
  if (Animator* a = animator.get()) a->SetFloat("Move", move);
  FlipByPosition(movePos);
}

void Dog::FlipByPosition(Vec3 position) {
  Vec3 scale = transform().localScale();
  scale.x = position.x > transform().position().x ? defaultScaleX : -defaultScaleX;
  transform().SetLocalScale(scale);
}

// ---- animation events ----

void Dog::AttackStart() {
  // An upper limit for the jump, not its length: AttackDone replaces it with a pause of 0.5 s up
  // to actionInterval.
  actionCooldown = kAttackLock;
  isAttacking = true;
}

void Dog::AttackHit() {
  Zombie* target = targetZombie.get();
  // The target may have gone or been trapped since the take-off; the jump then ends without a
  // blow, and AttackDone still frees the dog.
  if (!target || !target->animator || target->IsTrapped()) return;
  std::string animation;
  float power = kJumpPower;
  Body* body = target->body.get();
  if (target->isTouchPlayer) {
    const float playerX = player ? player->transform().position().x : 0;
    animation = target->transform().position().x < playerX ? "fallDownFront" : "fallDownBack";
    power = kBitingPower;
  } else if (target->health > kHeavyHealth || (body && body->gameObject()->FindDeep("DogBody") != nullptr)) {
    // More than 500 health, or a "DogBody" within its body, means a push without a fall; exactly
    // 500 still falls. A biting zombie is thrown down whatever its health, as its case comes
    // first.
    animation = "knockback";
  } else if (transform().localScale().x > 0) {
    animation = "fallDownBack";
  } else {
    animation = "fallDownFront";
    power = -kJumpPower;
  }
  PetStrike::Report(target, "Dog");
  target->Knockback(power, animation);
  targetZombie.Reset();
}

void Dog::AttackDone() {
  isAttacking = false;
  Follow(1);
  actionCooldown = Random::Global().Range(0.5f, std::max(0.5f, actionInterval));
}

void Dog::PlayAudioOneShot(const ClipPtr& clip) {
  if (AudioSource* src = audioSource.get(); src && clip) src->PlayOneShot(clip);
}

void Dog::PlayAudio(const ClipPtr& clip) {
  AudioSource* src = audioSource.get();
  if (!src || !src->enabled() || !clip) return;
  src->clip = clip;
  src->Play();
}

void Dog::Woof() {
  AudioSource* src = audioSource.get();
  if (src && src->enabled() && !woof.empty()) src->PlayOneShot(Random::Global().Pick(woof));
}

void Dog::AttackSound() {
  if (AudioSource* src = audioSource.get(); src && !attackSounds.empty())
    src->PlayOneShot(Random::Global().Pick(attackSounds));
}

void Dog::WoofAgain() {
  if (detectedZombies.empty() || Random::Global().Value() > 0.5f) return;
  // About half of the calls get here and play the last 35% of the animation again.
  if (Animator* a = animator.get()) a->Play("Woof", 0, kWoofReplayAt);
}
