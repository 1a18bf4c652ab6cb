#pragma once
// Which language the game speaks. The first start follows the system's
// locale (LC_ALL, LC_MESSAGES, LANG) when the game has texts in it, else
// English; a choice in the settings is kept under "language" and wins from
// then on. Switching re-localises every live text at once.
#include <string>

struct GameLanguage {
  static constexpr const char* kPrefsKey = "language";

  /// The language to start in: the stored choice, else the locale's, else "en".
  static std::string StartLanguage(const char* lcAll, const char* lcMessages, const char* lang);
  /// Sets the start language, reading the process environment.
  static void ApplyAtStart();
  /// The player's choice: switched now and kept. A language without texts is refused (false).
  static bool Choose(const std::string& language);
};
