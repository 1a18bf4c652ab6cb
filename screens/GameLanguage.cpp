/*
 * Picks the language from the stored choice or the locale variables and hands it to the global
 * Localization; a choice that Localization accepts is also saved, so the next start finds it.
 */
#include "screens/GameLanguage.h"

#include <cstdlib>

#include "engine/base/Localization.h"
#include "engine/base/Log.h"
#include "engine/base/Prefs.h"

using namespace engine;

std::string GameLanguage::StartLanguage(const char* lcAll, const char* lcMessages, const char* lang) {
  const Localization& loc = Localization::Global();
  const std::string stored = Prefs::Global().GetString(kPrefsKey, "");
  if (!stored.empty()) {
    if (loc.HasLanguage(stored)) return stored;
    Log::Info("language: no texts in \"" + stored + "\"; the system's language is used");
  }
  const std::string system = Localization::LanguageOfLocale(lcAll, lcMessages, lang);
  return !system.empty() && loc.HasLanguage(system) ? system : "en";
}

void GameLanguage::ApplyAtStart() {
  Localization::Global().SetLanguage(
      StartLanguage(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")));
}

bool GameLanguage::Choose(const std::string& language) {
  // A refused language returns before the preference is touched, so what gets stored had texts
  // when it was chosen.
  if (!Localization::Global().SetLanguage(language)) return false;
  Prefs::Global().SetString(kPrefsKey, language);
  Prefs::Global().Save();
  return true;
}
