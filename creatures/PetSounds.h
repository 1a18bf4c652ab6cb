#pragma once
// The animals' and props' sounds, made by the synthesiser: the big cats'
// and the bear's roars and mauls, the dog's snarl, the hen's laying, the
// golden egg's chime and the bus's crash. Registered in the audio library
// under "Animals/..." and "Props/..." (the dog's barks and the clucks are
// the standard creature sounds).
class PetSounds {
 public:
  /// Registers every clip once (safe to call again).
  static void Register();
};
