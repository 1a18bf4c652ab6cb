#include "bodies/BodyPartFire.h"

#include <algorithm>

#include "bodies/Body.h"
#include "bodies/BodyBrain.h"
#include "bodies/BodyPart.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Templates.h"

using namespace engine;

void BodyPartFire::RemapRefs(const CloneMap& map) {
  map.Remap(audioSource);
  map.Remap(ps);
  map.Remap(bodyPart);
}

BodyPartFire* BodyPartFire::Light(BodyPart* limb, const GameObject& fireTemplate, float damage) {
  if (!limb || limb->onFire) return nullptr;
  GameObject* copy = Templates::Instantiate(fireTemplate, limb->gameObject());
  auto* fire = copy ? copy->GetComponent<BodyPartFire>() : nullptr;
  if (!fire) return nullptr;
  copy->transform().SetLocalPosition({0, 0, 0});
  limb->onFire = Ref<BodyPartFire>(fire);
  fire->damage = damage;
  return fire;
}

void BodyPartFire::Start() {
  BodyPart* limb = gameObject()->GetComponentInParent<BodyPart>();
  bodyPart = Ref<BodyPart>(limb);
  if (!limb) return;  // a fire with no limb above it does nothing
  Body* body = limb->body.get();
  BodyBrain* zombie = body ? body->zombie.get() : nullptr;
  if (zombie && !zombie->isBurning) {
    zombie->isBurning = true;
    if (AudioSource* src = audioSource.get(); src && !audioClip.empty()) {
      src->clip = AudioLibrary::Get(audioClip[Random::Global().Range(0, int(audioClip.size()))]);
      src->loop = true;
      src->Play();
    }
  }
  InvokeRepeating("Hurt", interval, interval);
}

void BodyPartFire::Hurt() {
  BodyPart* limb = bodyPart.get();
  Body* body = limb ? limb->body.get() : nullptr;
  if (!body) {
    // The body died of something else (a shot, a blade, a blast) and its limbs
    // went with it: this tick is the one after death, so the flames die down.
    BurnOut();
    return;
  }
  damage = std::min(maxDamage, damage * 1.5f);
  body->health -= damage;
  if (body->health <= 0) {
    BurnOut();
    body->Die();  // harmless when it already died
  }
}

void BodyPartFire::BurnOut() {
  if (!IsInvoking("StopFire")) Invoke("StopFire", kBurnOutSeconds);
  CancelInvoke("Hurt");  // nothing is left to burn
}

void BodyPartFire::StopFire() {
  if (ParticleEmitter* p = ps.get()) p->Stop();
  if (AudioSource* src = audioSource.get()) src->Stop();
}

const MessageTable<BodyPartFire>& BodyPartFire::Messages() {
  static const MessageTable<BodyPartFire> table{
      {"Hurt", &BodyPartFire::Hurt},
      {"StopFire", &BodyPartFire::StopFire},
  };
  return table;
}
