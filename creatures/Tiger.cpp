/*
 * Steers the tiger between roaming near the player and resting at a milk bowl. A repeating search
 * stores the bowl in milk, which ChooseMovePos then prefers as the move point; Arrived sits the
 * tiger down there, and walking or attacking clears the sit again.
 */
#include "creatures/Tiger.h"

#include <algorithm>

#include "creatures/ToolLink.h"
#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Time.h"

using namespace engine;

namespace {
constexpr float kMilkSearchPeriod = 3;  // seconds between two looks for a bowl
}

void Tiger::RemapRefs(const CloneMap& map) {
  MaulingPet::RemapRefs(map);
  map.Remap(milk);
}

const MessageTable<Tiger>& Tiger::Messages() {
  static const MessageTable<Tiger> table{
      {"FindMilk", &Tiger::FindMilk},
      {"Sit", &Tiger::Sit},
  };
  return table;
}

void Tiger::Start() {
  MaulingPet::Start();
  InvokeRepeating("FindMilk", 0, kMilkSearchPeriod);
}

void Tiger::FindMilk() {
  // A bowl that has been destroyed reads as null, so the search resumes by itself.
  if (milk) return;
  for (GameObject* o : GameObject::FindAllWithTag("Player")) {
    if (o->name() != "Milk(Clone)") continue;
    if (const ToolLink* bowl = o->GetComponent<ToolLink>(); bowl && bowl->placed) {
      milk = Ref<GameObject>(o);
      return;
    }
  }
}

void Tiger::ChooseMovePos() {
  const Vec3 at = PlayerPosition();
  // No lower bound: with the bowl at x 5, a player at 6.5 or anywhere left draws it there, but 7.5
  // gives 2.5 and it roams.
  if (GameObject* bowl = milk.get(); bowl && at.x - bowl->transform().position().x < kMilkReach) {
    movePos = bowl->transform().position();
    return;
  }
  Random& random = Random::Global();
  movePos = at + Vec3{random.Range(-1.0f, 3.0f), random.Range(-2.0f, 2.0f), 0};
  movePos.y = ClampToStreet(movePos.y);  // on the street's lanes
}

void Tiger::SetSit(bool sit) {
  if (Animator* a = animator.get()) a->SetBool("Sit", sit);
}

void Tiger::Walking() {
  SetSit(false);
  if (Animator* a = animator.get()) a->SetFloat("Move", 1);
}

void Tiger::Arrived() {
  if (Animator* a = animator.get()) a->SetFloat("Move", 0);
  GameObject* bowl = milk.get();
  // An attack within the last 5 s keeps it standing even here.
  if (bowl &&
      (bowl->transform().position().xy() - transform().position().xy()).Length() <= kMilkSitDistance &&
      Time::time() - lastAttack > kMilkSitRest)
    SetSit(true);
}

void Tiger::AttackStarted() {
  SetSit(false);
}

void Tiger::Sit() {
  SetSit(Random::Global().Value() > 0.5f);
}
