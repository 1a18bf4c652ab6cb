/*
 * Settles what happens when a flame meets a limb: the hit, the chance of lighting a fire, and
 * whether the flame survives.
 */
#include "weapons/FlamethowerFire.h"

#include "bodies/BodyPart.h"
#include "bodies/BodyPartFire.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Templates.h"
#include "weapons/Weapon.h"

using namespace engine;

void FlamethowerFire::RemapRefs(const CloneMap& map) {
  map.Remap(weapon);
  map.Remap(fire);
  map.Remap(burst);
}

void FlamethowerFire::OnTriggerEnter(Collider* other) {
  if (!other) return;
  if (BodyPart* part = other->gameObject()->GetComponent<BodyPart>()) Touch(part);
}

void FlamethowerFire::Touch(BodyPart* part) {
  // A flame that died in one limb may still touch others before it is removed; those are ignored.
  if (!part || gameObject()->destroyPending()) return;
  if (GameObject* b = burst.get()) Templates::Instantiate(*b, transform().position(), 0);
  if (part->isFireproof) return;  // shrugged off; the flame flies on
  part->Struck(weapon.get(), Vec3{1, 0, 0}, Vec2{0, 0});
  // A limb already burning, or with a damageRatio still below 1, neither catches fire nor stops
  // the flame.
  if (part->onFire || part->damageRatio < 1) return;
  Random& rng = Random::Global();
  if (fire && fireChance > rng.Range(0.0f, 1.0f)) BodyPartFire::Light(part, *fire, damage);
  if (rng.Range(0.0f, 1.0f) > passChance) Destroy(gameObject());
}
