/*
 * Gives each particle that enters the emitter's trigger its own chance to hurt the player, who is
 * found through the vomiting body's brain and must stand at about the same height as that body.
 */
#include "creatures/Vomit.h"

#include <cmath>

#include "bodies/Body.h"
#include "creatures/Zombie.h"
#include "engine/base/Random.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/scene/CloneMap.h"
#include "state/Item.h"
#include "world/PlayerLink.h"

using namespace engine;

void Vomit::RemapRefs(const CloneMap& map) {
  map.Remap(ps);
  map.Remap(body);
}

void Vomit::OnEnable() {
  ps = Ref<ParticleEmitter>(gameObject()->GetComponent<ParticleEmitter>());
}

void Vomit::OnParticleTrigger(const ParticleTriggerEvent& event) {
  Body* b = body.get();
  if (!b) return;
  BodyBrain* z = b->zombie.get();
  PlayerLink* p = z ? z->player.get() : nullptr;
  if (!p) return;
  enter = event.entered;
  const float dy = std::fabs(b->transform().position().y - p->transform().position().y);
  for (size_t i = 0; i < enter.size(); ++i) {
    if (dy > kSameLaneHeight) continue;
    // A draw at or below the resistance is absorbed: at 0.25, about three particles in four still
    // land.
    if (Random::Global().Value() > p->VomitResistance()) {
      p->lastHurtBy = StripClone(z->gameObject()->name()) + "-vomit";
      p->Hurt(kParticleDamage);
    }
  }
}
