/*
 * Carries a penetration budget through whatever limbs the arrow meets. Start fills the budget and
 * a Weapon used purely as a damage profile; each touch of a limb then makes Pierce cast a ray and
 * pay for every limb struck. When the budget runs out the arrow either drops off armour or stays
 * in the limb, and `damagable` goes false, which ends both piercing and steering.
 */
#include "weapons/Arrow.h"

#include <cmath>

#include "bodies/BodyPart.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Templates.h"
#include "weapons/Bow.h"
#include "weapons/Weapon.h"
#include "world/Ground.h"
#include "world/PlayerLink.h"

using namespace engine;

namespace {
constexpr float kBounceSpeed = 5;  // back to the left, times a draw in [0, 1]
constexpr float kBounceSpin = 30;  // torque 30 + 30 x a draw in [0, 1]
constexpr float kDegreesPerRadian = 57.2957795f;
}  // namespace

void Arrow::RemapRefs(const CloneMap& map) {
  map.Remap(bow);
  map.Remap(weapon);
  map.Remap(audioSource);
  map.Remap(rigidBody);
  map.Remap(colliderBody);
  map.Remap(trail);
}

bool Arrow::IsArmour(std::string_view limbName) {
  return limbName == "Shield" || limbName == "RiderHelmet" || limbName == "Gear";
}

void Arrow::Start() {
  if (!weapon) weapon = Ref<Weapon>(gameObject()->GetComponent<Weapon>());
  // An arrow without a Weapon gets one here, so the profile exists for the code below and for
  // Pierce.
  if (!weapon) weapon = Ref<Weapon>(gameObject()->AddComponent<Weapon>());
  Bow* from = bow.get();
  if (!from) {
    penetration = weapon->penetration;
    return;
  }
  const float s = from->Strength();
  Weapon* profile = weapon.get();
  // Base 2, strength 5 and scaler 0.1 give 2 x (1 + 0.5) = 3. The base values are those Bow::Start
  // copied from the gun; they are 0 before it has run.
  profile->penetration = from->penetration * (1 + s * from->penetrationPlayerScaler);
  profile->damage = from->damage * (1 + s * from->damagePlayerScaler);
  profile->stoppingPower = from->stoppingPower * (1 + s * from->stoppingPowerPlayerScaler);
  // The arrow spends its own copy; the profile handed to the limbs keeps the full value.
  penetration = profile->penetration;
  from->PlayReleaseStingAudio();
}

void Arrow::FixedUpdate() {
  const Bow* from = bow.get();
  const Weapon* gun = from ? from->weapon.get() : nullptr;
  // Falls back to the player found in the scene when the bow is gone or has no player.
  const PlayerLink* owner = gun && gun->player ? gun->player.get() : PlayerLink::Find();
  if (owner && Distance(owner->transform().position().xy(), transform().position().xy()) > kMaxDistance) {
    Destroy(gameObject());
    return;
  }
  // In flight the arrow points where it goes.
  if (const Rigidbody* body = rigidBody.get(); body && damagable) {
    const Vec2 v = body->velocity();
    // When almost at rest the velocity has no useful direction, so the last angle is kept.
    if (v.LengthSquared() > 1e-4f) transform().SetRotation(std::atan2(v.y, v.x) * kDegreesPerRadian);
  }
}

void Arrow::OnTriggerEnter(Collider* other) {
  if (!damagable || !other || !other->gameObject()->GetComponent<BodyPart>()) return;
  Pierce();
}

void Arrow::Pierce() {
  const Vec2 facing = transform().right();
  const Vec2 origin = transform().position().xy();
  Random& random = Random::Global();
  for (const RaycastHit& hit :
       Physics::RaycastAll(origin, facing, kPierceLength, uint32_t(Ground::shootableLayerMask))) {
    GameObject* limb = hit.collider ? hit.collider->gameObject() : nullptr;
    if (!limb || !limb->CompareTag("Body")) continue;
    BodyPart* part = limb->GetComponent<BodyPart>();
    if (!part) continue;
    // The limb is struck before its resistance is paid, so the one that stops the arrow is hurt as
    // well. With a budget of 3 and resistances 1 and 2.5, the arrow passes the first limb (2 left)
    // and stops in the second (-0.5). Exactly 0 also stops it.
    part->Struck(weapon.get(), Vec3(facing), hit.point);
    penetration -= part->resistance;
    const bool armour = IsArmour(limb->name());
    if (!armour)
      if (AudioSource* source = audioSource.get();
          source && source->isActiveAndEnabled() && !impactAudios.empty())
        source->PlayOneShot(random.Pick(impactAudios));
    if (penetration > 0) continue;

    if (armour) {
      // Spent on armour: it glances off and falls in that lane.
      if (Collider* c = colliderBody.get()) c->SetTrigger(false);
      if (Rigidbody* body = rigidBody.get()) {
        body->SetVelocity(Vec2{-1, 0} * (kBounceSpeed * random.Value()));
        body->AddTorque(kBounceSpin + kBounceSpin * random.Value(), ForceMode::Impulse);
      }
      gameObject()->SetLayer(limb->layer());
    } else {
      // Spent in flesh: it stays in the limb as a sprite.
      gameObject()->SetParent(limb, true);
      if (Rigidbody* body = rigidBody.get()) Destroy(body);
      if (Collider* c = colliderBody.get()) Destroy(c);
      Destroy(this);
    }
    if (TrailRenderer* t = trail.get()) Destroy(t);
    damagable = false;
    // Limbs further along the ray are spared once the arrow has stopped.
    break;
  }
}
