#pragma once
// The animals' and props' sprites, drawn by code in the street's style: the
// dog, tiger and bear as limb pieces (torso, head, legs, tail) facing right,
// the chicken facing left, the golden egg and the dropping, the banana peel
// and the bus with its wheel. Sprites are registered under "Pets/..." and
// "Props/..." and drawn on first use.
class PetArt {
 public:
  /// Registers every sprite once (safe to call again).
  static void Register();
};
