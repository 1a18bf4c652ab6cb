#pragma once
// What zombies do to placed tools and animal traps: bite a placed tool, leave a trap.
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}
class AnimalTrap;
class Zombie;

class ToolLink {
 public:
  /// Bites `target` for `damage` when it carries a placed tool; anything else is left alone.
  static void HurtIfPlaced(engine::GameObject* target, float damage);
  /// Clears the trap's hold on `zombie`.
  static void ReleaseTrap(const engine::Ref<AnimalTrap>& trap, Zombie* zombie);
  /// A weak reference to `trap` (the zombie keeps no raw trap pointer).
  static engine::Ref<AnimalTrap> RefTo(AnimalTrap* trap);
};
