/*
 * Makes one roll each time the linked pistol runs dry and, when it succeeds, schedules Explosion
 * by name through the message table. Explosion places a copy of the device template at the owner's
 * position, or at its own when the pistol has no owner.
 */
#include "weapons/M1911CM.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Templates.h"
#include "state/DO.h"
#include "weapons/Weapon.h"
#include "world/PlayerLink.h"

using namespace engine;

void M1911CM::RemapRefs(const CloneMap& map) {
  map.Remap(weapon);
  map.Remap(audiosource);
  map.Remap(deployObject);
}

const MessageTable<M1911CM>& M1911CM::Messages() {
  static const MessageTable<M1911CM> table{
      {"Explosion", &M1911CM::Explosion},
  };
  return table;
}

// At 75 health this gives 1.5 - 0.75 = 0.75; the clamp holds 0.5 above 100 health and 1 below 50.
float M1911CM::TriggerChance(float playerHealth) {
  return std::clamp(1.5f - playerHealth / 100, 0.5f, 1.0f);
}

void M1911CM::Update() {
  const Weapon* pistol = weapon.get();
  if (!pistol) return;
  if (pistol->ammo > 0) {
    // A refilled magazine clears the mark, so the next empty one is judged again.
    triggered = false;
    return;
  }
  if (triggered) return;
  triggered = true;  // one judgement per empty magazine
  if (Random::Global().Value() < TriggerChance(DO::Campaign().playerHealth)) Invoke("Explosion", kDelay);
}

void M1911CM::Explosion() {
  const Weapon* pistol = weapon.get();
  const PlayerLink* owner = pistol ? pistol->player.get() : nullptr;
  const Vec3 at = owner ? owner->transform().position() : transform().position();
  if (const GameObject* device = deployObject.get())
    if (GameObject* copy = Templates::Instantiate(*device, Vec3(at.x, at.y, 0), 0)) copy->SetActive(true);
  if (AudioSource* source = audiosource.get(); source && startAudio) source->PlayOneShot(startAudio);
}
