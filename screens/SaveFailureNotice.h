#pragma once
// A short, non-blocking line at the bottom of every screen when the game
// could not be saved (a full disk, a read-only or unreadable data folder):
// the game goes on, and the player knows that progress since the last good
// save lives only until the game closes. It shows once per run of failed
// saves, for `showSeconds`, and goes early once a save succeeds; the next
// failure after a success shows it again. The store logs the reason.
//
// Lives on an object that survives screen changes (GameScreens::CommonObjects)
// and watches Prefs::Global() from Update; nobody needs to call it.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

class SaveFailureNotice : public engine::ComponentT<SaveFailureNotice> {
 public:
  /// Seconds of real time the notice stays. Default 6.
  float showSeconds = 6;

  void Update() override;
  /// The notice is on screen this frame.
  bool shown() const { return shown_; }
  /// The text shown: the localised "SaveFailed", else the English line.
  static std::string Text();

 private:
  std::uint64_t seenRuns_ = 0;  // failure runs of the store already answered
  double hideAt_ = -1;          // unscaled time the notice goes
  bool shown_ = false;
};
