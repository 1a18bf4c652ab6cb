/*
 * Runs the five families' registrations one after another, the music last.
 */
#include "engine/audio/StandardSounds.h"

namespace engine {

void StandardSounds::RegisterAll() {
  RegisterWeapons();
  RegisterWorld();
  RegisterCreatures();
  RegisterInterface();
  RegisterMusic();
}

}  // namespace engine
