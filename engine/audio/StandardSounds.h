#pragma once
// The game's synthesized sounds, registered with the AudioLibrary by name.
// Each family lives in its own source: weapons (WeaponSounds.cpp), impacts,
// steps, explosions and fire (WorldSounds.cpp), voices of zombies, animals and
// the player (CreatureSounds.cpp), interface sounds (InterfaceSounds.cpp) and
// the music (MusicTracks.cpp).
//
// Each recipe ends by normalising its clip to the peak it states: the loudest
// (shots, blasts, heavy impacts, the music) to Synth::kClipPeak, -1 dBFS; the
// others lower, so that handling, steps and interface sounds sit behind them. The mix
// levels of the groups (AudioGroup.h) build on these peaks.
//
// Names (variants end in a number from 1):
//   Weapons/Pistol Revolver Shotgun Rifle MachinePistol (a burst) AutoShot
//           Empty Launcher BowDraw BowRelease ReloadClick MagazineSlide
//           ShotgunPump Shell1..3
//   Impacts/Flesh1..2 Bone Metal Punch      Steps/Step1..4
//   Explosions/Blast1..3                    Fire/Crackle (loop)
//   Player/Kick Heartbeat Hurt1..2
//   Zombies/Groan1..4 Bite1..2 Vomit
//   Animals/DogBark1..2 DogGrowl Cluck1..2
//   UI/Click Refuse Success Coins CashRegister Tick
//   Music/Game (one-minute loop) Music/Menu (loop)
namespace engine {

class StandardSounds {
 public:
  /// Registers every builder (called by the AudioLibrary before its first lookup).
  static void RegisterAll();

  static void RegisterWeapons();
  static void RegisterWorld();
  static void RegisterCreatures();
  static void RegisterInterface();
  static void RegisterMusic();
};

}  // namespace engine
