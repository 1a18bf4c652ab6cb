#pragma once
// The street's far-off sounds, synthesised once and kept in the audio
// library: "Ambience/Siren" (a siren passing blocks away) and
// "Ambience/Wind" (a gust between the buildings). A screen's ambience picks
// one of them, or a far-off dog or groan, at random (RandomAudio).
struct StreetSounds {
  /// Registers the clips. Safe to call again.
  static void Register();
};
