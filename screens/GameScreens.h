#pragma once
// Registers everything the game is made of with the engine: layers,
// catalogue, templates, sprites, sounds and the screens by name and build
// index. The app calls it once at start-up.
struct GameScreens {
  static void RegisterGame();
  /// The developer keys (--dev).
  static inline bool devKeys = false;
  /// The window lost focus: a running day pauses, as the back key does.
  static void OnFocusLost();
  /// Objects every screen has: the surviving music, the DAY text parameter, the
  /// frame-rate overlay and the save-failure notice; made once, by the first
  /// screen that asks. Every screen calls it first; it also sets the screen's
  /// target frame rate to the game's 60.
  static void CommonObjects();
};
