#pragma once
// The game's sounds by name ("Weapons/Pistol", "Zombies/Groan2", "Music/Game").
//
// Every sound is a builder registered under its name; the clip is made once
// and then shared. The game makes them all at start-up on background threads
// (BuildInBackground), so no frame waits for a synthesizer; a Get that comes
// before its clip is ready waits for it (or makes it, when no thread has
// started on it yet), so a clip is the same whichever thread made it and
// headless runs stay deterministic. The standard set of synthesized sounds
// (StandardSounds.h) is registered before the first lookup; a later Register
// of the same name replaces the builder (and drops a clip built from the old
// one). Every function may be called from any thread; builders run without
// the library's lock and must not call back into it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioLibrary {
 public:
  using Builder = std::function<ClipPtr()>;

  static void Register(std::string name, Builder builder);
  /// The clip, built on first use; nullptr (and one log line per name) when
  /// the name is unknown or its builder made nothing.
  static ClipPtr Get(std::string_view name);
  static bool Has(std::string_view name);
  /// Registered names starting with `prefix`, sorted.
  static std::vector<std::string> Names(std::string_view prefix = "");
  /// Builds every registered clip that is not built yet, on this thread.
  static void BuildAll();
  /// Starts making every registered clip that is not built yet on `threads`
  /// background threads (0: one fewer than the cores, at most 4) and returns
  /// at once. The threads stay until the process ends. Where there are no
  /// threads (the browser build) the clips only wait in the queue for BuildQueued.
  static void BuildInBackground(int threads = 0);
  /// Makes queued clips on this thread for about `seconds` (at least one when
  /// any is queued); returns how many are still queued. The browser build
  /// calls it between frames.
  static size_t BuildQueued(double seconds);
  /// Returns once the queue is empty and the background threads have nothing
  /// left to make (without threads it makes the rest on this thread).
  static void WaitForBackground();
  /// Drops the built clips (sources keep the ones they hold); registrations stay.
  static void ClearBuilt();
  /// Silent (for a run that plays nothing, headless): clips are made with their
  /// true length and (nearly) no sound, a small part of the work (see
  /// Synth::Measuring), so nothing that times itself by a clip changes. Switching
  /// drops the clips built so far. Default false.
  static void SetSilent(bool silent);
  static bool silent();
  /// For a builder that registers a whole family of sounds ("Guns"): true the
  /// first time `family` is claimed since the process started or the last
  /// Reset, false after that.
  static bool ClaimFamily(std::string_view family);
  /// Forgets every registration, built clip, reported name and claimed family,
  /// as a new process starts (tests, between games); the standard set is
  /// registered again before the next lookup. Sources keep the clips they hold.
  static void Reset();
};

}  // namespace engine
