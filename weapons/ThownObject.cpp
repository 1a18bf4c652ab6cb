/*
 * Turns the first collision into a delayed call of Active, made by name through the message table.
 * Active places the contact object and schedules the item's removal, while Awake has already set
 * an independent limit on its life.
 */
#include "weapons/ThownObject.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Templates.h"

using namespace engine;

void ThownObject::RemapRefs(const CloneMap& map) {
  map.Remap(col);
  map.Remap(rigidBody);
  map.Remap(gameObjectForContact);
}

const MessageTable<ThownObject>& ThownObject::Messages() {
  static const MessageTable<ThownObject> table{
      {"Active", &ThownObject::Active},
  };
  return table;
}

void ThownObject::Awake() {
  if (destoryAfter > 0) Destroy(gameObject(), destoryAfter);
  // A body assigned beforehand is kept.
  if (!rigidBody) rigidBody = Ref<Rigidbody>(gameObject()->GetComponent<Rigidbody>());
}

void ThownObject::OnCollisionEnter(const Collision&) {
  if (activated) return;
  // Armed by the first bounce; what happens after does not change the fuse.
  activated = true;
  Invoke("Active", delay);
}

void ThownObject::Active() {
  if (const GameObject* contact = gameObjectForContact.get()) {
    const Vec3 at = transform().position();
    if (GameObject* copy = Templates::Instantiate(*contact, Vec3(at.x, at.y, at.z), 0)) copy->SetActive(true);
    // Reached only with a contact object; an item without one stays until the limit from Awake, if
    // any.
    Destroy(gameObject(), destroyTime);
  }
}
