/*
 * Keeps a queue of limbs and cuts the one at its front. OnTriggerEnter filters limbs by tag,
 * height and living body before adding them, OnTriggerExit takes them out, and Update hits the
 * front limb through BodyPart::Struck with the weapon that Start prepared. The limb stays at the
 * front after a cut, so the next one gets its turn only once this one leaves or loses its zombie.
 */
#include "tools/GroundSaw.h"

#include <algorithm>
#include <cmath>

#include "bodies/Body.h"
#include "bodies/BodyPart.h"
#include "creatures/Zombie.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Time.h"
#include "tools/Tool.h"
#include "weapons/Weapon.h"

using namespace engine;

void GroundSaw::RemapRefs(const CloneMap& map) {
  map.Remap(audioSource);
  map.Remap(weapon);
  map.Remap(tool);
  for (auto& [limb, part] : contactedBodyParts) {
    map.Remap(limb);
    map.Remap(part);
  }
}

void GroundSaw::Start() {
  if (Weapon* w = weapon.get()) {
    w->stoppingPower = 0;
    w->damage = damage;
  }
}

bool GroundSaw::Recorded(const GameObject* limb) const {
  return std::any_of(contactedBodyParts.begin(), contactedBodyParts.end(),
                     [limb](const auto& entry) { return entry.first.get() == limb; });
}

void GroundSaw::OnTriggerEnter(Collider* other) {
  GameObject* limb = other ? other->gameObject() : nullptr;
  if (!limb || !limb->CompareTag("Body") || Recorded(limb)) return;
  const Vec3 here = transform().position();
  if (!(limb->transform().position().y > here.y)) return;
  BodyPart* part = limb->GetComponent<BodyPart>();
  Body* body = part ? part->body.get() : nullptr;
  if (!body || body->isDead) return;
  // A body without a brain skips this height test. With the saw at y 1.0 and range 0.5, a zombie
  // at 1.4 is accepted and one at 1.6 refused.
  if (const BodyBrain* brain = body->zombie.get())
    if (std::fabs(brain->transform().position().y - here.y) > range) return;
  contactedBodyParts.emplace_back(Ref<GameObject>(limb), Ref<BodyPart>(part));
}

void GroundSaw::OnTriggerExit(Collider* other) {
  const GameObject* limb = other ? other->gameObject() : nullptr;
  auto it = std::find_if(contactedBodyParts.begin(), contactedBodyParts.end(),
                         [limb](const auto& entry) { return entry.first.get() == limb; });
  if (it != contactedBodyParts.end()) contactedBodyParts.erase(it);
}

void GroundSaw::Update() {
  const Tool* t = tool.get();
  if (Time::time() < activeAt || !t || !t->placed || contactedBodyParts.empty()) return;
  auto& [limb, partRef] = contactedBodyParts.front();
  BodyPart* part = limb ? partRef.get() : nullptr;
  Body* body = part ? part->body.get() : nullptr;
  Zombie* zombie = body ? body->BrainAs<Zombie>() : nullptr;
  if (!zombie) {
    // limb and partRef refer into the erased entry, so the method must return here; the next limb
    // is tried on the next Update.
    contactedBodyParts.erase(contactedBodyParts.begin());
    return;
  }
  // Leaves activeAt as it is, so the cut comes in the first Update after the dog stops.
  if (zombie->isDog && zombie->isMoveable) return;  // a running dog jams the blade
  Random& random = Random::Global();
  const Vec2 at = transform().position().xy() + Vec2{random.Range(-0.2f, 0.2f), random.Range(0.1f, 0.3f)};
  if (Weapon* w = weapon.get()) part->Struck(w, Vec3{0, 0, 0}, at);
  if (AudioSource* source = audioSource.get(); source && !hitAudio.empty())
    source->PlayOneShot(random.Pick(hitAudio));
  // A cut at time 10 with sleep 0.5 allows the next from 10.5 on.
  activeAt = Time::time() + sleep;
}
