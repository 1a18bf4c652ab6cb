/*
 * Sets off a one-time blast when its object is enabled and sorts out what the kill zone touches.
 * Active starts the clock and opens the zone, and OnTriggerEnter lets hits through while isHarmful
 * holds. Zombies go to HitZombie, which either kills and launches them or picks a stagger through
 * ReactionFor. Other bodies without a zombie simply die.
 */
#include "tools/Explosion.h"

#include <algorithm>

#include "bodies/Body.h"
#include "bodies/BodyPart.h"
#include "creatures/Zombie.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/CameraShaker.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"

using namespace engine;

void Explosion::RemapRefs(const CloneMap& map) {
  map.Remap(killzone);
  map.Remap(effect);
  map.Remap(holePrefab);
}

void Explosion::OnEnable() {
  // OnEnable can run again if the object is switched off and on; the flag keeps it to one blast.
  if (!activated_) Active();
}

void Explosion::Active() {
  activated_ = true;
  activeTime_ = Time::time();
  const Vec3 point = transform().position();
  Destroy(gameObject(), kLifeTime);
  if (GameObject* fx = effect.get())
    if (GameObject* copy =
            Templates::Instantiate(*fx, Vec3{point.x, point.y, fx->transform().position().z}, 0))
      Destroy(copy, kEffectLifeTime);
  if (Collider* zone = killzone.get()) zone->SetEnabled(true);
  if (!shake.empty()) CameraShaker::ShakeAll(shake);
  if (GameObject* hole = holePrefab.get())
    Templates::Instantiate(*hole, Vec3{point.x, point.y, hole->transform().position().z}, 0);
  // Removes just the collider, while the object itself stays until `kLifeTime` is over.
  if (Collider* zone = killzone.get()) Destroy(zone, kKillZoneTime);
}

bool Explosion::isHarmful() const {
  const Collider* zone = killzone.get();
  // The clock is checked as well as the collider, so hits end on time even if the zone still
  // exists. The 1e-4 tolerates rounding at the 0.2 s edge.
  return activated_ && zone && zone->enabled() && Time::time() - activeTime_ < kKillZoneTime + 1e-4;
}

float Explosion::AimHeight() const {
  if (randomForceY.first == 0 && randomForceY.second == 0) return forceY;
  return Random::Global().Range(randomForceY.first, randomForceY.second);
}

Explosion::Reaction Explosion::ReactionFor(float blastX, float zombieX, float damage, float baseHealth,
                                           float force) {
  if (blastX > zombieX) return {0, "fallDownFront"};
  // With damage 10, a base health of 14 gives a limit of 9.8 and the zombie falls; 15 gives 10.5
  // and it is only knocked back. Equal x positions also end up here.
  return {2 * force, damage < 0.7f * baseHealth ? "knockback" : "fallDownBack"};
}

void Explosion::OnTriggerEnter(Collider* other) {
  if (!other || !isHarmful() || !other->gameObject()->CompareTag("Zombie")) return;
  GameObject* target = other->gameObject();
  if (Zombie* zombie = target->GetComponent<Zombie>()) {
    const Handle h = zombie->handle();
    // Entering again, or with a second collider, must not cost the same zombie its health twice.
    if (std::find(hit_.begin(), hit_.end(), h) != hit_.end()) return;
    hit_.push_back(h);
    HitZombie(zombie);
    return;
  }
  // A chicken: its ragdoll has no zombie above it.
  Body* body = target->GetComponentInChildren<Body>();
  if (!body) body = target->GetComponentInParent<Body>();
  // A body that belongs to a zombie is left alone here; the branch above deals with zombies
  // through their own component.
  if (body && !body->zombie && !body->isDead) body->Die();
}

void Explosion::HitZombie(Zombie* zombie) {
  Body* body = zombie ? zombie->body.get() : nullptr;
  if (!body || body->isDead) return;
  Random& rng = Random::Global();
  const Vec2 blast = transform().position().xy();
  const Vec2 at = zombie->transform().position().xy();
  body->health -= damage;
  if (body->health <= 0) {
    body->Die();
    const Vec2 aim = at + Vec2{0, AimHeight()};
    const Vec2 delta = aim - blast;
    const float length = delta.Length();
    // A blast exactly at the aim point has no direction, so the push becomes zero instead of a
    // division by zero.
    const Vec2 direction = length > 0.00001f ? delta * (1 / length) : Vec2{};
    for (auto& ref : body->bodyParts) {
      BodyPart* part = ref.get();
      if (!part) break;  // the walk stops at the first limb that is gone
      // The chest alone is pushed. With the blast at (0, 0), the zombie at (3, 0) and an aim
      // height of 4, the direction is (0.6, 0.8) and a force of 1000 becomes (600, 800).
      if (part->gameObject()->name() == "ChestRb")
        if (Rigidbody* rb = part->rb.get()) rb->AddForce(direction * force);
      part->damageShare = rng.Range(0.2f, 1.0f);
      part->Bleed(part->transform().position().xy());
    }
    return;
  }
  for (auto& ref : body->bodyParts) {
    BodyPart* part = ref.get();
    if (!part) continue;
    // Survivors draw a lower damage share than the killed, 0.1 to 0.5 against 0.2 to 1.
    part->damageShare = rng.Range(0.1f, 0.5f);
    part->Bleed(part->transform().position().xy());
  }
  // Compares against the zombie's own `health`, not the body's, which has already been reduced
  // above.
  const Reaction r = ReactionFor(blast.x, at.x, damage, zombie->health, force);
  zombie->Knockback(r.power, r.animation);
}
