#pragma once
// The zombie kinds under "Zombies/": templates with their deploy curves.
struct ZombieKinds {
  /// Registers every kind's template. Safe to call again.
  static void Register();
};
