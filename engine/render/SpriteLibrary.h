#pragma once
// The game's sprites by name ("Zombie/Head", "Street/Lamp"), each drawn by a
// builder the first time it is asked for and kept from then on, like object
// templates. Builders are plain functions that paint on a SpriteCanvas.
//
// Built in (always registered):
//   "Engine/White"   8×8 opaque white, for tinted rectangles
//   "Engine/Circle"  64×64 white disc, for particles and dots
//   "Engine/Glow"    128×128 white radial falloff, for lights and flashes
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteLibrary {
 public:
  using Builder = std::function<SpriteImage()>;

  /// Registers a builder; a later registration of the same name replaces it
  /// (and drops the image built from the old one; sprites already handed out keep it).
  static void Register(std::string name, Builder builder);
  /// Adds a finished image under `name` (replacing any builder or image of that name).
  static Sprite Add(std::string name, SpriteImage image);
  /// The sprite, built on first use. Unknown names give an empty sprite and one log line per name.
  static Sprite Get(std::string_view name);
  static bool Has(std::string_view name);
  /// Names registered under a folder prefix ("Blood/"), sorted.
  static std::vector<std::string> ListFolder(std::string_view folder);
  /// Drops every built image (rebuilt on next use); registrations stay.
  static void ClearBuilt();
  /// For a builder that registers a whole family of sprites ("Player", "Tools"):
  /// true the first time `family` is claimed since the process started or the
  /// last Reset, false after that (registering again would drop the images
  /// already drawn).
  static bool ClaimFamily(std::string_view family);
  /// Sprites built from now on are not painted (SpriteCanvas::Unpainted): for a
  /// run that shows no picture, where only their sizes count. Switching drops
  /// the images built so far (rebuilt on next use). Reset switches it off.
  static void SetUnpainted(bool unpainted);
  static bool unpainted();
  /// Back to the built-in sprites only, with no names reported and no family
  /// claimed, as a new process starts (tests, between games). Sprites already
  /// handed out keep their images.
  static void Reset();

 private:
  struct Entry {
    Builder builder;
    Sprite built;
  };
  static std::map<std::string, Entry, std::less<>>& Registry();
  static std::set<std::string, std::less<>>& Reported();
  static std::set<std::string, std::less<>>& Families();
  static std::map<std::string, Entry, std::less<>> BuiltIns();
};

}  // namespace engine
