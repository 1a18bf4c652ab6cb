#pragma once
// The night street's art, drawn by code once and kept in the sprite library:
// sky, moon, skyline, street lamps, fog, sidewalk and road, and the simple
// character parts the menu and the game use.
struct StreetArt {
  /// Registers every "Street/..." and "Figure/..." sprite builder. Safe to call again.
  static void Register();
};
