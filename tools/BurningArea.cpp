/*
 * Lets a patch of ground ignite limbs and push zombies back through one trigger handler, which two
 * timed calls wind down. Start books both by name through the Messages table: the first zeroes
 * burstForce, ending the push, and the second disables the collider and stops the emitter.
 */
#include "tools/BurningArea.h"

#include <cmath>

#include "bodies/Body.h"
#include "bodies/BodyPart.h"
#include "bodies/BodyPartFire.h"
#include "creatures/Zombie.h"
#include "engine/base/Random.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/render/CameraShaker.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Templates.h"

using namespace engine;

void BurningArea::RemapRefs(const CloneMap& map) {
  map.Remap(ps);
  map.Remap(fireCollider);
  map.Remap(fire);
}

void BurningArea::Start() {
  Destroy(gameObject(), duration + 3);
  Invoke("StopFire", duration);
  Invoke("StopBurstForce", kBurstTime);
  if (!shake.empty()) CameraShaker::ShakeAll(shake);
}

void BurningArea::StopFire() {
  if (Collider* c = fireCollider.get()) c->SetEnabled(false);
  if (ParticleEmitter* e = ps.get()) e->Stop();
}

void BurningArea::OnTriggerEnter(Collider* other) {
  if (!other) return;
  BodyPart* part = other->gameObject()->GetComponent<BodyPart>();
  Body* body = part ? part->body.get() : nullptr;
  if (!body || part->isFireproof) return;
  // The collider's bounds height is the allowed vertical gap: at 0.8, a body 0.9 higher or lower
  // is skipped for both fire and push. With no collider the limit is 0, so only an exactly level
  // body passes.
  const float height = fireCollider ? fireCollider->bounds().size().y : 0;
  if (std::fabs(transform().position().y - body->transform().position().y) > height) return;
  // Only a limb whose damageRatio has reached 1 can ignite, and one already burning is not lit
  // again.
  if (!part->onFire && part->damageRatio >= 1 && fire && fireChance > Random::Global().Range(0.0f, 1.0f))
    BodyPartFire::Light(part, *fire, damage);
  if (burstForce > 0)
    if (Zombie* zombie = body->BrainAs<Zombie>(); zombie && zombie->isWeaponKnockbackable)
      zombie->Knockback(burstForce, "knockback");
}

const MessageTable<BurningArea>& BurningArea::Messages() {
  static const MessageTable<BurningArea> table{
      {"StopFire", &BurningArea::StopFire},
      {"StopBurstForce", &BurningArea::StopBurstForce},
  };
  return table;
}
