#pragma once
// The flag sprites of the ranking rows, by country code. A sprite belongs to
// the code that is its name: the last part of its sprite-library path in lower
// case ("Flags/us" is the flag of "US" and "us"). Codes are matched without
// regard to case; an empty or unknown code gets the default flag.
#include <map>
#include <memory>
#include <string>
#include <vector>

class CountryFlags {
 public:
  /// Sprite shown for unknown codes. Default "" (no picture).
  std::string defaultSprite;
  /// Sprite-library names of the flags.
  std::vector<std::string> spriteList;
  /// Code → sprite name; filled from `spriteList` on first use.
  std::map<std::string, std::string> dict;

  /// The sprite name for a code (see the file comment).
  const std::string& GetSprite(const std::string& countryCode);

  /// The game's flags: every "Flags/..." sprite of the library, "Flags/Default" for the rest.
  static std::shared_ptr<CountryFlags> Standard();
};
