#pragma once
// The built-in player (`deadlanes --autoplay [--days N]`). It joins the
// engine's frame as a system and, at the end of every frame, looks at the
// screen that is shown and acts on it the way a person would: the main menu
// continues the running campaign or starts one, a campaign day or the
// playground is fought by the AutoPilot, and the results, shop and
// preparation screens are clicked through by the AutoShopper.
//
// At each won day's end it writes one line to its output:
//
//   day N waves W kills K income I balance B health H game_s G wall_ms M
//
// N the day just won, W the waves started that day, K the zombies killed that
// day, I the day's income after the day-end formula, B the campaign money
// after it (both as saved), H the player's health at the end (whole number),
// G the day's game seconds (one decimal) and M the wall-clock milliseconds
// from the day screen's opening to its end. When the player dies it writes
//
//   game over day N waves W kills K game_s G wall_ms M
//
// and stops. When the store could not write the day's end to disk (a full
// disk, a read-only folder; the last save failed), the line ends in
// " save failed": the figures are then only in memory. It also stops after `days` won days (0: never).
// Stopping asks the main loop to quit when `quitWhenDone` is set.
//
// Lifecycle: the owner adds it to the engine with Engine::AddSystem and
// removes it before the engine goes; EndFrame is its only hook.
#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/AutoPilot.h"
#include "app/AutoShopper.h"
#include "engine/scene/System.h"

class Autoplay : public engine::System {
 public:
  struct Settings {
    /// Won days after which it stops; 0 plays on until game over. Default 0.
    int days = 0;
    /// Ask the main loop to quit when it stops. Default true.
    bool quitWhenDone = true;
    /// Frames waited after every click between days. Default 20.
    int pace = 20;
  };

  /// One day's line.
  struct DayReport {
    int day = 0;
    int waves = 0;
    int kills = 0;
    int income = 0;
    int balance = 0;
    int health = 0;
    double gameSeconds = 0;
    long wallMs = 0;
    bool gameOver = false;
    bool saveFailed = false;  // the last save before the line failed
  };

  /// `out` receives the day lines (nullptr: none are written).
  Autoplay(Settings settings, std::ostream* out);

  /// End of every engine frame: looks at the shown screen and acts on it (keys it
  /// feeds and buttons it presses take effect from the next frame on).
  void EndFrame() override;

  /// It has stopped (days played or game over).
  bool done() const { return done_; }
  const std::vector<DayReport>& reports() const { return reports_; }
  const AutoPilot& pilot() const { return pilot_; }
  const AutoShopper& shopper() const { return shopper_; }
  /// Called with every report as it is made (tests compare it with the saved record).
  std::function<void(const DayReport&)> onReport;

  /// The report as its output line (without the newline).
  static std::string FormatLine(const DayReport& report);

 private:
  void ScreenChanged(const std::string& screen);
  void StepMenu();
  void StepDay();
  void StepPlayground();
  void Report(DayReport report);
  void Stop();
  bool Wait();

  Settings settings_;
  std::ostream* out_;
  AutoPilot pilot_;
  AutoShopper shopper_;
  std::vector<DayReport> reports_;
  std::string screen_;
  bool done_ = false;
  int wait_ = 0;
  bool dayOpen_ = false;
  bool dayReported_ = false;
  bool sawUnfinished_ = false;
  bool betweenDone_ = false;
  std::chrono::steady_clock::time_point dayWallStart_;
};
