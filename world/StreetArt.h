#pragma once
// The night street's art, drawn by code once and kept in the sprite library:
// sky, moon (full and crescent), stars, skylines in variants, street lamps,
// fog, sidewalk and road, the sidewalk's props, and the simple character parts
// the menu and the game use.
struct StreetArt {
  /// Outlines of each skyline: "Street/SkylineFar1".."3", "Street/SkylineNear1".."3".
  static constexpr int kSkylineVariants = 3;
  /// Registers every "Street/..." and "Figure/..." sprite builder. Safe to call again.
  static void Register();
};
