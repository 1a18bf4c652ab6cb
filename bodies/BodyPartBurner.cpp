/*
 * Handles a limb entering the trigger in two stages: a contact hit through the limb's Struck, then
 * possibly a fire attached by BodyPartFire::Light. Contact hits are not counted, while lighting
 * depends on a random draw and on a count shared by the limbs this burner touches. Without a
 * player neither stage runs.
 */
#include "bodies/BodyPartBurner.h"

#include <cmath>

#include "bodies/Body.h"
#include "bodies/BodyPart.h"
#include "bodies/BodyPartFire.h"
#include "bodies/DamageProfile.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "world/PlayerLink.h"

using namespace engine;

void BodyPartBurner::RemapRefs(const CloneMap& map) {
  map.Remap(weapon);
}

void BodyPartBurner::OnTriggerEnter(Collider* other) {
  const PlayerLink* player = PlayerLink::Find();
  if (!player || !other || !other->gameObject()) return;
  BodyPart* limb = other->gameObject()->GetComponent<BodyPart>();
  if (!limb) return;
  if (checkRadius > 0) {
    Body* body = limb->body.get();
    const BodyBrain* zombie = body ? body->zombie.get() : nullptr;
    if (zombie &&
        std::fabs(zombie->transform().position().y - player->transform().position().y) > checkRadius)
      return;
  }
  if (DamageProfile* w = weapon.get()) limb->Struck(w, Vec3{1, 0, 0}, Vec2{0, 0});
  const double now = Time::time();
  // Every lighting moves resetTime on: with a reset of 1 s, fires lit at 0 s and 0.8 s count
  // together until 1.8 s.
  if (resetTime <= now) burningCount = 0;
  if (limb->onFire || limb->damageRatio < 1 || burningCount >= burningLimit) return;
  if (burningChance >= Random::Global().Value()) {
    const GameObject* t = Templates::Get(fire);
    if (!t || !BodyPartFire::Light(limb, *t, burningdamage)) return;
    ++burningCount;
    resetTime = now + resetAfterBurning;
  }
}
