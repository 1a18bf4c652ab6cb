/*
 * Gives a mauling pet its choice between strolling near the player and dashing at a zombie.
 * ChooseMovePos() sets the target, isDash, _speed and move together; ZombieEntered() reads isDash
 * and move to decide whether contact knocks a zombie down, and Arrived() clears both.
 */
#include "creatures/Bear.h"

#include <algorithm>

#include "creatures/PetStrike.h"
#include "creatures/Zombie.h"
#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "world/GameContext.h"

using namespace engine;

void Bear::RemapRefs(const CloneMap& map) {
  MaulingPet::RemapRefs(map);
  map.Remap(bodyCollider);
}

void Bear::Start() {
  _speed = speed;
  move = 0;
  MaulingPet::Start();
}

void Bear::ChooseMovePos() {
  Random& random = Random::Global();
  // The x range is lopsided, from 2 units left of the player to 10 right, so strolls mostly lead
  // right.
  movePos = PlayerPosition() + Vec3{random.Range(-2.0f, 10.0f), random.Range(-2.0f, 2.0f), 0};
  if (dashChance > random.Value()) {
    if (Collider* c = bodyCollider.get()) c->SetEnabled(false);
    isDash = true;
    _speed = kDashFactor * speed;
    move = 2;
    GameContext* game = GameContext::Find();
    std::vector<Zombie*> live;
    if (game)
      for (const Ref<Zombie>& z : game->zombies)
        if (z) live.push_back(z.get());
    // With no zombie left the dash still runs, towards the random spot picked above.
    if (!live.empty()) movePos = random.Pick(live)->transform().position();
    PlayRandom(attackAudios);
  } else {
    isDash = false;
    _speed = speed;
    move = 1;
  }
  movePos.y = ClampToStreet(movePos.y);  // on the street's lanes
}

void Bear::BeginFrame() {
  // Undoes the switch-off made when a dash begins.
  if (Collider* c = bodyCollider.get(); c && !c->enabled()) c->SetEnabled(true);
}

void Bear::Arrived() {
  isDash = false;
  move = 0;
}

void Bear::EndFrame() {
  if (Animator* a = animator.get()) a->SetFloat("Move", move);
}

void Bear::ZombieEntered(Zombie* zombie) {
  if (!isDash || move <= 0) return;
  PetStrike::Report(zombie, "Bear");
  // A zombie level with the bear or to its right gets kDashPower; one to its left falls with a
  // force of 0.
  const float x = zombie->col ? zombie->col->transform().position().x : zombie->transform().position().x;
  if (x >= transform().position().x)
    zombie->Knockback(kDashPower, "fallDownBack");
  else
    zombie->Knockback(0, "fallDownFront");
}
