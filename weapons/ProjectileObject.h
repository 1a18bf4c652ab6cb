#pragma once
// A launcher's rocket or shell: when it touches a zombie limb it sets off its
// contact object (an explosion) once, a unit in front of the body, and goes.
//
// Lifecycle: OnTriggerEnter is the touch.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class Collider;
}

class ProjectileObject : public engine::ComponentT<ProjectileObject> {
 public:
  engine::Ref<engine::GameObject> gameObjectForContact;  // template set off on contact
  bool isActived = false;                                // has gone off (run time)

  void OnTriggerEnter(engine::Collider* other) override;
  void RemapRefs(const engine::CloneMap& map) override;
};
