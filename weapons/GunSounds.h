#pragma once
// The few weapon sounds the standard library has no recipe for: the minigun's
// spin-up, firing loop and spin-down, the gauss rifle's charging hum and shot,
// the flamethrower's roar and the swish of a melee swing ("Weapons/...").
// Registered with the audio library; built on first use.
class GunSounds {
 public:
  /// Safe to call again.
  static void Register();
};
