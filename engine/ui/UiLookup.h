#pragma once
// Finding a component of one exact (final) class on an object, for the lookups
// the UI makes on every object of every canvas each frame: a type comparison
// costs far less than GetComponent's dynamic_cast. Like GetComponent it skips
// components being destroyed (on an active object; on an inactive one it
// cannot tell them apart).
#include <type_traits>
#include <typeinfo>

#include "engine/scene/GameObject.h"

namespace engine {

template <class T>
T* FindExact(const GameObject* o) {
  static_assert(std::is_final_v<T>, "FindExact only finds final classes");
  for (const auto& c : o->components()) {
    const auto& component = *c;  // typeid of a plain reference: nothing to evaluate twice
    if (typeid(component) == typeid(T) &&
        (c->isActiveAndEnabled() || !o->activeInHierarchy() || !c->enabled())) {
      return static_cast<T*>(c.get());
    }
  }
  return nullptr;
}

}  // namespace engine
