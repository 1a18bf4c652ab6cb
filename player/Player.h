#pragma once
// The player's controller: position on the lanes, health and death.
#include "engine/scene/Component.h"

class Player : public engine::ComponentT<Player> {
 public:
  float health = 100;
  bool isDead = false;

  /// Takes `damage` (already scaled by the caller); dies at 0.
  void Hurt(float damage);
  void Die();
};
