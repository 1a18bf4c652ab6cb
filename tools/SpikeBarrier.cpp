/*
 * Slows zombies through two lists: those inside the area on any row, and the subset whose speed is
 * currently reduced. The trigger handlers maintain the first, and FixedUpdate rechecks each row
 * because a zombie can change rows without leaving the area. Slow makes the change in both
 * directions and keeps the second list in step.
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
  map.Remap(inside_);
}

Zombie* SpikeBarrier::ZombieOf(Collider* other) {
  GameObject* o = other ? other->gameObject() : nullptr;
  if (!o || !o->CompareTag("Zombie")) return nullptr;
  Zombie* z = o->GetComponent<Zombie>();
  return z && z->body ? z : nullptr;
}

void SpikeBarrier::Slow(Zombie& zombie, bool slow) {
  auto it = std::find(slowed_.begin(), slowed_.end(), &zombie);
  // Does nothing when the zombie is already in the wanted state, so it can be called every step.
  if (slow == (it != slowed_.end())) return;
  if (slow) {
    // Computed from realSpeed, not the live speed, so slowing never compounds: 0.5 times 1.2 gives
    // 0.6.
    zombie.body->speed = speed * zombie.realSpeed;
    slowed_.emplace_back(&zombie);
  } else {
    slowed_.erase(it);
    zombie.body->speed = zombie.realSpeed;
  }
}

void SpikeBarrier::OnTriggerEnter(Collider* other) {
  const Tool* t = tool.get();
  Zombie* z = ZombieOf(other);
  if (!z || !t || !t->placed) return;  // a ghost slows nothing
  if (std::find(inside_.begin(), inside_.end(), z) == inside_.end()) inside_.emplace_back(z);
  Slow(*z, t->OnRowOf(z->transform().position().y));
}

void SpikeBarrier::FixedUpdate() {
  const Tool* t = tool.get();
  // Entries without a zombie or body must go first, since Slow dereferences the body unchecked.
  std::erase_if(inside_, [](const Ref<Zombie>& z) { return !z || !z->body; });
  std::erase_if(slowed_, [](const Ref<Zombie>& z) { return !z || !z->body; });
  if (!t) return;
  for (const Ref<Zombie>& ref : inside_)
    if (Zombie* z = ref.get()) Slow(*z, t->OnRowOf(z->transform().position().y));
}

void SpikeBarrier::OnTriggerExit(Collider* other) {
  Zombie* z = ZombieOf(other);
  if (!z) return;
  auto it = std::find(inside_.begin(), inside_.end(), z);
  if (it != inside_.end()) inside_.erase(it);
  Slow(*z, false);
}

void SpikeBarrier::OnDisable() {
  for (Ref<Zombie>& ref : slowed_)
    if (Zombie* z = ref.get(); z && z->body) z->body->speed = z->realSpeed;
  slowed_.clear();
  inside_.clear();
}
