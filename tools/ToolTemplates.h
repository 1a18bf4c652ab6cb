#pragma once
// The designer data of the tools and explosives: one template per placed tool
// and throwable of the catalogue ("Tools/<Name>", the catalogue's prefab
// paths), the thrown objects ("Tools/<Name>Thrown"), the blasts, stun blasts,
// burning ground, the flamethrower's flame ("Effects/Flame") and their
// effects, plus the tools' sounds and sprites, and the combat drone (a pet,
// "Pets/Drone"). Safe to call again.
struct ToolTemplates {
  static void Register();
};
