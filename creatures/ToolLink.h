#pragma once
// What zombies see of an item placed on the street: whether it stands placed,
// and a bite on it. Every placeable tool derives from it (Tool), so a zombie
// bites whatever placed item it touches without knowing what the item is.
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

class ToolLink : public engine::Component {
 public:
  /// The tool stands placed and works; never cleared once set. Default false.
  bool placed = false;

  /// A zombie bite of `damage`.
  virtual void Hurt(float damage) = 0;

  /// Bites `target` for `damage` when it (or an object above it) is a placed tool; anything else is left
  /// alone.
  static void HurtIfPlaced(engine::GameObject* target, float damage);
};
