/*
 * Turns the first touch of a body limb into one blast and removes the projectile. Contacts that
 * fail the tag or BodyPart tests leave it flying.
 */
#include "weapons/ProjectileObject.h"

#include "bodies/Body.h"
#include "bodies/BodyPart.h"
#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Templates.h"

using namespace engine;

void ProjectileObject::RemapRefs(const CloneMap& map) {
  map.Remap(gameObjectForContact);
}

void ProjectileObject::OnTriggerEnter(Collider* other) {
  if (isActived || !other) return;
  GameObject* hit = other->gameObject();
  if (hit->CompareTag("PlayerRestrictedArea") || !hit->CompareTag("Body")) return;
  BodyPart* part = hit->GetComponent<BodyPart>();
  if (!part) return;
  // Set before the blast is made, so a second limb touched at nearly the same time cannot set off
  // another.
  isActived = true;
  // The blast goes off a unit in front of the body (towards the player for an unrotated zombie).
  const Body* body = part->body.get();
  const Transform& at = body ? body->transform() : hit->transform();
  // For an unrotated body at x = 6 the blast appears at x = 5.
  const Vec2 point = at.position().xy() - at.right();
  if (const GameObject* blast = gameObjectForContact.get())
    if (GameObject* copy = Templates::Instantiate(*blast, Vec3(point.x, point.y, 0), 0))
      copy->SetActive(true);
  Destroy(gameObject());
}
