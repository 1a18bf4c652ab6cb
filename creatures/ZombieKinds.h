#pragma once
// The zombie kinds under "Zombies/": each kind's designer values (how it plays,
// when it comes, how it looks) and the registration of their templates.
#include <vector>

#include "creatures/ZombieKind.h"

struct ZombieKinds {
  /// Every kind the game knows, in the order the playground lists them.
  static const std::vector<ZombieKind>& All();
  /// Registers every kind's template as "Zombies/<name>" and the effects they use. Safe to call again.
  static void Register();
};
