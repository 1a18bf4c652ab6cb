/*
 * Watches the preference store's count of failure runs and draws a two-layer text line for a
 * limited time when a new run begins.
 */
#include "screens/SaveFailureNotice.h"

#include "engine/base/Color.h"
#include "engine/base/Localization.h"
#include "engine/base/Prefs.h"
#include "engine/input/Screen.h"
#include "engine/scene/Time.h"
#include "engine/ui/Gui.h"

using namespace engine;

std::string SaveFailureNotice::Text() {
  std::string text;
  if (Localization::Global().TryGet("SaveFailed", text)) return text;
  return "Could not save the game: progress since the last save ends with it (see deadlanes.log)";
}

void SaveFailureNotice::Update() {
  const Prefs& prefs = Prefs::Global();
  const double now = Time::unscaledTime();
  // The count is compared, not the failing flag, so one long run starts the timer once instead of
  // renewing it every frame.
  if (prefs.failureRuns() != seenRuns_) {
    seenRuns_ = prefs.failureRuns();
    if (prefs.saveFailing()) hideAt_ = now + showSeconds;
  }
  shown_ = prefs.saveFailing() && now < hideAt_;
  if (!shown_) return;
  // A thin line at the top, in the overlay's reference pixels (720 high).
  const int h = Screen::height();
  // Converts window pixels to the 720-high reference: at 1920 × 1080 the factor is 0.667 and the
  // width 1280. A height of 0 falls back to 1 to avoid the division.
  const float k = h > 0 ? 720.0f / float(h) : 1.0f;
  const float w = float(Screen::width()) * k;
  const float size = 18;
  const UiRect rect{0, 6, w, 1.5f * size};
  // The dark copy, two pixels down and right, is drawn first to serve as a shadow.
  Gui::Label(UiRect{rect.x + 2, rect.y + 2, rect.width, rect.height}, Text(), size, Color{0, 0, 0, 0.85f},
             TextAnchor::MiddleCenter);
  Gui::Label(rect, Text(), size, Color{1, 0.7f, 0.0f, 1}, TextAnchor::MiddleCenter);
}
