#pragma once
// The animals' and props' templates: the pets under "Pets/" (where the item
// bar builds a pet from its catalogue entry: "Pets/Dog", "Pets/Tiger",
// "Pets/Bear", "Pets/Chicken"; "Pets/WildChicken" waits for a wave start),
// the chicken's egg, dropping and feathers, the banana peel
// ("Effects/BananaPeel") and the bus ("Props/Bus").
class PetTemplates {
 public:
  /// Registers every template, sprite and sound (safe to call again).
  static void Register();
  /// Only the props a thrown banana needs (the peel), for the tools' templates.
  static void RegisterProps();
};
