#pragma once
// The game's sounds by name ("Weapons/Pistol", "Zombies/Groan2", "Music/Game").
//
// Every sound is a builder registered under its name; the clip is made on
// first use (or by BuildAll at start-up) and then shared. The standard set of
// synthesized sounds (StandardSounds.h) is registered before the first
// lookup; a later Register of the same name replaces the builder (and drops a
// clip built from the old one).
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
  /// Builds every registered clip that is not built yet.
  static void BuildAll();
  /// Drops the built clips (sources keep the ones they hold); registrations stay.
  static void ClearBuilt();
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
