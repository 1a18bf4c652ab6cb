/*
 * Holds the walk and the timed attack that concrete pets share, calling virtual hooks where they
 * differ. Update runs one frame: after BeginFrame a held attack ends it early, otherwise a walking
 * step or a stand is followed by EndFrame and CheckAndAttack. The trigger methods keep
 * contactedZombies, from whose front CheckAndAttack takes the victim; it then books AttackHurt for
 * the kill and AttackDone for the return to idle. SetMove runs beside this on its own timer and
 * sets new goals.
 */
#include "creatures/MaulingPet.h"

#include <algorithm>
#include <cmath>

#include "bodies/Body.h"
#include "creatures/PetStrike.h"
#include "creatures/Zombie.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "world/GameContext.h"
#include "world/PlayerLink.h"

using namespace engine;

namespace {
constexpr float kGoToPlayerDelay = 0.1f;  // seconds after start-up the pet joins the player
constexpr float kFlingForce = 800;        // the mauled chest's push
constexpr float kMinBleedShare = 0.1f;    // every limb of the mauled body takes a share in [this, 1]
constexpr float kDepthFactor = 0.65f;     // depth steps are this share of a horizontal one
}  // namespace

void MaulingPet::RemapRefs(const CloneMap& map) {
  map.Remap(animator);
  map.Remap(audioSource);
  map.Remap(contactedZombies);
  map.Remap(targetZombie);
  map.Remap(player);
}

const MessageTable<MaulingPet>& MaulingPet::Messages() {
  static const MessageTable<MaulingPet> table{
      {"SetMove", &MaulingPet::SetMove},
      {"AttackHurt", &MaulingPet::AttackHurt},
      {"AttackDone", &MaulingPet::AttackDone},
      {"GoToPlayer", &MaulingPet::GoToPlayer},
  };
  return table;
}

// A name missing from this class's table goes on to Pet; AnswersMessage asks in the same order, so
// the two agree.
bool MaulingPet::OnMessage(std::string_view name, const MessageArg& arg) {
  return Messages().Dispatch(*this, name, arg) || Pet::OnMessage(name, arg);
}

std::optional<bool> MaulingPet::AnswersMessage(std::string_view name) const {
  if (Messages().Knows(name)) return true;
  return Pet::AnswersMessage(name);
}

void MaulingPet::Start() {
  canAttack = true;
  state = State::idle;
  player = Ref<PlayerLink>(PlayerLink::Find());
  if (!animator) animator = Ref<Animator>(gameObject()->GetComponentInChildren<Animator>());
  defaultScaleX = transform().localScale().x;
  SetMove();
  Invoke("GoToPlayer", kGoToPlayerDelay);
}

Vec3 MaulingPet::PlayerPosition() const {
  return player ? player->transform().position() : transform().position();
}

void MaulingPet::GoToPlayer() {
  if (player) transform().SetPosition(player->transform().position());
}

void MaulingPet::PlayRandom(const std::vector<ClipPtr>& clips) {
  if (AudioSource* src = audioSource.get(); src && !clips.empty())
    src->PlayOneShot(Random::Global().Pick(clips));
}

void MaulingPet::SetMove() {
  // Each call books the next one, so the single call in Start keeps the pet choosing goals.
  Invoke("SetMove",
         Random::Global().Range(minActionInterval, std::max(minActionInterval, maxActionInterval)));
  ChooseMovePos();
}

void MaulingPet::OnTriggerEnter(Collider* other) {
  Zombie* zombie = other ? other->gameObject()->GetComponent<Zombie>() : nullptr;
  if (!zombie) return;
  if (std::none_of(contactedZombies.begin(), contactedZombies.end(),
                   [zombie](const Ref<Zombie>& z) { return z.get() == zombie; }))
    contactedZombies.emplace_back(zombie);
  // Told of every zombie that enters, even one already listed: a dash depends on meeting again
  // those it already touches.
  ZombieEntered(zombie);
}

void MaulingPet::OnTriggerExit(Collider* other) {
  Zombie* zombie = other ? other->gameObject()->GetComponent<Zombie>() : nullptr;
  if (!zombie) return;
  std::erase_if(contactedZombies, [zombie](const Ref<Zombie>& z) { return z.get() == zombie; });
}

void MaulingPet::Update() {
  BeginFrame();
  // The pet stands while it attacks, facing its victim, and starts no new attack; AttackDone ends
  // this. Without a target it walks on at once.
  if (state == State::attack && targetZombie) {
    FlipByPosition(targetZombie->transform().position());
    return;
  }
  const Vec3 self = transform().position();
  if ((movePos.xy() - self.xy()).Length() > ArrivalDistance()) {
    state = State::move;
    const Vec3 delta = self - movePos;
    const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    const Vec3 d = length > 0.00001f ? delta * (1 / length) : Vec3{};
    // With speed 2 and a frame of 0.02 s the step is 0.5 × 2 × 0.02 = 0.02 units sideways and 0.02
    // × 0.65 = 0.013 in depth.
    const float step = 0.5f * CurrentSpeed() * Time::deltaTime();
    transform().SetPosition(self + Vec3{-d.x * step, -d.y * kDepthFactor * step, -d.z * step});
    FlipByPosition(movePos);
    Walking();
  } else {
    state = State::idle;
    Arrived();
  }
  EndFrame();
  // Last in the frame, because the branches above write state and would overwrite an attack begun
  // earlier.
  CheckAndAttack();
}

void MaulingPet::FlipByPosition(Vec3 position) {
  Vec3 scale = transform().localScale();
  scale.x = position.x > transform().position().x ? defaultScaleX : -defaultScaleX;
  transform().SetLocalScale(scale);
}

void MaulingPet::CheckAndAttack() {
  const double now = Time::time();
  if (!canAttack || now - lastAttack < attackInterval || contactedZombies.empty() || !MayAttack()) return;
  state = State::attack;
  // The stamp lies in the future, so the random pause adds to attackInterval: an attack at 10 s
  // with a draw of 2 stamps 12, and an interval of 1 then allows the next at 13.
  lastAttack =
      now + Random::Global().Range(minAttackInterval, std::max(minAttackInterval, maxAttackInterval));
  AttackStarted();
  if (Animator* a = animator.get()) a->SetTrigger("Attack");
  PlayRandom(attackAudios);
  // Booked before the victim is checked, so the pet returns to idle even if the first in the list
  // turns out dead.
  Invoke("AttackDone", DoneDelay());
  Zombie* first = contactedZombies.front().get();
  const Body* body = first ? first->body.get() : nullptr;
  if (!body || body->isDead) {
    contactedZombies.erase(contactedZombies.begin());
    return;
  }
  targetZombie = Ref<Zombie>(first);
  Invoke("AttackHurt", HurtDelay());
}

void MaulingPet::AttackHurt() {
  Zombie* target = targetZombie.get();
  Body* body = target ? target->body.get() : nullptr;
  // A zombie that something else killed in the meantime pays nothing more.
  if (!body || body->isDead) return;
  PetStrike::Report(target, PetName());
  PetStrike::KillAndFling(body, transform().position(), kFlingForce, true, kMinBleedShare);
  if (GameContext* game = GameContext::Find()) game->Income(target->money);
  PlayRandom(hurtAudios);
}

void MaulingPet::AttackDone() {
  // targetZombie keeps its value; Update ignores it until state is attack again.
  state = State::idle;
}
