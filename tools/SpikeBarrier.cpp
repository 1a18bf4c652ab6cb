/*
 * Scales a zombie's live body speed on entry and puts realSpeed back on exit or on disable.
 * slowed_ ties the three callbacks together: only zombies recorded there on entry are restored.
 */
#include "tools/SpikeBarrier.h"

#include <algorithm>

#include "bodies/Body.h"
#include "creatures/Zombie.h"
#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "tools/Tool.h"

using namespace engine;

void SpikeBarrier::RemapRefs(const CloneMap& map) {
  map.Remap(tool);
  map.Remap(slowed_);
}

Zombie* SpikeBarrier::ZombieOf(Collider* other) {
  GameObject* o = other ? other->gameObject() : nullptr;
  if (!o || !o->CompareTag("Zombie")) return nullptr;
  Zombie* z = o->GetComponent<Zombie>();
  // Callers use z->body unchecked, so a zombie without a body counts as none.
  return z && z->body ? z : nullptr;
}

void SpikeBarrier::OnTriggerEnter(Collider* other) {
  const Tool* t = tool.get();
  Zombie* z = ZombieOf(other);
  if (!z || !t || !t->placed || !t->MeetsLane(z->LaneLayer())) return;
  // Starts from realSpeed, not the current speed, so factors do not pile up: 0.5 times 2 gives 1
  // on each entry.
  z->body->speed = speed * z->realSpeed;
  slowed_.emplace_back(z);
}

void SpikeBarrier::OnTriggerExit(Collider* other) {
  Zombie* z = ZombieOf(other);
  if (!z) return;
  auto it = std::find(slowed_.begin(), slowed_.end(), z);
  if (it == slowed_.end()) return;  // never slowed by this strip
  slowed_.erase(it);
  z->body->speed = z->realSpeed;
}

void SpikeBarrier::OnDisable() {
  for (Ref<Zombie>& ref : slowed_)
    if (Zombie* z = ref.get(); z && z->body) z->body->speed = z->realSpeed;
  slowed_.clear();
}
