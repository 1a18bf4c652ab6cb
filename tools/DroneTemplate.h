#pragma once
// The designer data of the combat drone, a pet: the template "Pets/Drone"
// (where the item bar looks for pets), its gun, sprites, clips and animation.
// Safe to call again.
struct DroneTemplate {
  static void Register();
};
