/*
 * Shuts a placed trap on a living zombie of its lane that touches it, and reopens it when a wave
 * starts. Collision and trigger contacts both go through TryCatch, which filters them, springs the
 * trap and tells the zombie. The sprung state keeps Update and further contacts out until Open
 * clears it.
 */
#include "tools/AnimalTrap.h"

#include "creatures/Zombie.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "state/GameEvents.h"
#include "state/Item.h"
#include "tools/Tool.h"
#include "world/GameContext.h"

using namespace engine;

// A new object reference needs a line here, or a clone would keep using the original's.
void AnimalTrap::RemapRefs(const CloneMap& map) {
  map.Remap(open);
  map.Remap(close);
  map.Remap(audioSource);
  map.Remap(col);
  map.Remap(tool);
  map.Remap(trappedZombie);
}

void AnimalTrap::OnEnable() {
  GameContext* game = GameContext::Find();
  if (!game) return;
  game_ = Ref<GameContext>(game);
  // The listener holds a Ref, not this, so it does nothing once the trap is gone.
  Ref<AnimalTrap> self(this);
  waveListener_ = game->onWaveStart.Add([self] {
    if (AnimalTrap* trap = self.get()) trap->Open();
  });
}

void AnimalTrap::OnDisable() {
  if (GameContext* game = game_.get()) game->onWaveStart.Remove(waveListener_);
  game_.Reset();
  waveListener_ = 0;
}

void AnimalTrap::Update() {
  // Catch switched the collider off; without this return the next frame would switch it on again.
  if (trappedZombie || isTrigged) return;
  const Tool* t = tool.get();
  Collider* c = col.get();
  const bool armed = t && t->placed;
  if (c && c->enabled() != armed) c->SetEnabled(armed);
}

void AnimalTrap::OnCollisionEnter(const Collision& collision) {
  TryCatch(collision.gameObject);
}

void AnimalTrap::OnTriggerEnter(Collider* other) {
  TryCatch(other ? other->gameObject() : nullptr);
}

void AnimalTrap::TryCatch(GameObject* other) {
  const Tool* t = tool.get();
  // isTrigged is tested as well because trappedZombie empties when the zombie is destroyed, yet
  // the trap stays shut.
  if (!other || !t || !t->placed || trappedZombie || isTrigged) return;
  Zombie* zombie = other->GetComponent<Zombie>();
  if (!zombie || zombie->dead || zombie->IsTrapped() || !t->MeetsLane(zombie->LaneLayer())) return;
  Catch(zombie);
  zombie->Trapped(this);
  GameEvents::Emit("zombieTrapped", {{"kind", StripClone(other->name())}});
}

void AnimalTrap::Catch(Zombie* zombie) {
  trappedZombie = Ref<Zombie>(zombie);
  if (GameObject* o = open.get()) o->SetActive(false);
  if (GameObject* c = close.get()) c->SetActive(true);
  if (AudioSource* source = audioSource.get(); source && closeAudio) source->PlayOneShot(closeAudio);
  if (Collider* c = col.get()) c->SetEnabled(false);
  isTrigged = true;
}

void AnimalTrap::Open() {
  trappedZombie = nullptr;
  if (GameObject* o = open.get()) o->SetActive(true);
  if (GameObject* c = close.get()) c->SetActive(false);
  if (Collider* c = col.get()) c->SetEnabled(true);
  isTrigged = false;
}

const MessageTable<AnimalTrap>& AnimalTrap::Messages() {
  static const MessageTable<AnimalTrap> table{{"Open", &AnimalTrap::Open}};
  return table;
}
