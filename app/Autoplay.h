#pragma once
// The built-in player (`deadlanes --autoplay [--days N] [--autoplay-style S]`).
// It joins the engine's frame as a system and, at the end of every frame,
// looks at the screen that is shown and acts on it the way a person would: the
// main menu continues the running campaign or starts one, a campaign day or
// the playground is fought by the AutoPilot, and the results, shop and
// preparation screens are clicked through by the AutoShopper.
//
// Two styles play: "plain" fights with its guns, buys a better gun, suit or
// blade when it can and ends at the first death; "good" also shops by the
// ShoppingPlan, places its tools ahead of the lanes that carried the most
// zombies, keeps its pet in the fight, picks its shotgun or its long gun by
// range, fetches golden eggs and the thrown cellphone (the KitHands) and,
// after a death, retries with a clone or with gold when it has them.
//
// At each won day's end it writes one line to its output:
//
//   day N waves W kills K income I balance B health H bought P used U game_s G wall_ms M
//
// N the day just won, W the waves started that day, K the zombies killed that
// day, I the day's income after the day-end formula, B the campaign money
// after it (both as saved), H the player's health at the end (whole number),
// P the items bought in the shop before the day, U the item units the player
// threw or placed during it, G the day's game seconds (one decimal) and M the
// wall-clock milliseconds from the day screen's opening to its end. When the
// player dies it writes
//
//   game over day N waves W kills K game_s G wall_ms M killed_by CAUSE
//
// CAUSE the zombie kind whose bite (or "<kind>-vomit") took the last health,
// "unknown" when nothing was recorded. The plain style stops there; the good
// style goes on after a retry and then writes
//
//   retry day N by clone|gold
//
// When the store could not write the day's end to disk (a full disk, a
// read-only folder; the last save failed), a day or game-over line ends in
// " save failed": the figures are then only in memory. It also stops after
// `days` won days (0: never). Stopping asks the main loop to quit when
// `quitWhenDone` is set. The game's log gets one more line per day, "autoplay:
// day N gold G bought [names] used [names] pet P", for the balance report.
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
#include "app/KitHands.h"
#include "engine/scene/System.h"

class CampaignGame;

class Autoplay : public engine::System {
 public:
  enum class Style { Plain, Good };

  struct Settings {
    /// Won days after which it stops; 0 plays on until game over. Default 0.
    int days = 0;
    /// Ask the main loop to quit when it stops. Default true.
    bool quitWhenDone = true;
    /// Frames waited after every click between days. Default 20.
    int pace = 20;
    /// How it plays. Default Plain.
    Style style = Style::Plain;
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
    bool saveFailed = false;                          // the last save before the line failed
    int bought = 0;                                   // items bought in the shop before the day
    int used = 0;                                     // item units thrown or placed during the day
    std::string killedBy;                             // game over: what took the last health ("" unknown)
    std::vector<std::string> boughtItems, usedItems;  // the names behind `bought` and `used`
    std::string pet;                                  // the pet that fought this day ("" none)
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
  const KitHands& kit() const { return kit_; }
  /// Retries taken after deaths (good style).
  int retries() const { return retries_; }
  /// Called with every report as it is made (tests compare it with the saved record).
  std::function<void(const DayReport&)> onReport;

  /// The report as its output line (without the newline).
  static std::string FormatLine(const DayReport& report);
  /// "plain" or "good" as a style; false for anything else.
  static bool ParseStyle(const std::string& text, Style& style);

 private:
  void ScreenChanged(const std::string& screen);
  void StepMenu();
  void StepDay();
  void StepPlayground();
  void Report(DayReport report);
  void Stop();
  bool Wait();
  bool good() const { return settings_.style == Style::Good; }
  bool TryRetry(const CampaignGame& game);
  void AnswerModalPanel();

  Settings settings_;
  std::ostream* out_;
  AutoPilot pilot_;
  AutoShopper shopper_;
  KitHands kit_;
  std::vector<DayReport> reports_;
  int wonDays_ = 0;
  double nextStuckLog_ = 0;
  int retries_ = 0;
  bool retryPressed_ = false;
  std::string screen_;
  bool done_ = false;
  int wait_ = 0;
  bool dayOpen_ = false;
  bool dayReported_ = false;
  bool sawUnfinished_ = false;
  bool betweenDone_ = false;
  bool escapeHeld_ = false;  // an Escape press is under way (down this frame, up the next)
  std::chrono::steady_clock::time_point dayWallStart_;
};
