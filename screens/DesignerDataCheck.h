#pragma once
// The designer data the game cannot run without, checked once at start-up
// after the templates are registered, so that a damaged file stops the game
// there with one line (exit 1) instead of leaving a day that never ends or a
// campaign that loses its items mid-day: the item catalogue must hold items
// and load whole (a saved item it lacks would be dropped from the records),
// the zombie table a usable kind, and the game screen's state machine
// (anim/game_screen.json) the states the day plays, with the story ending.
// What made each unusable is in the log, entry by entry.
#include <string>

class DesignerDataCheck {
 public:
  // One line naming the file and what is missing, or "" when the game can run.
  static std::string Problem();
};
