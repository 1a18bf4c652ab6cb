#pragma once
// Translated texts: per language a table term -> text, loaded from
// <folder>/<lang>.json (a flat JSON object of strings).
//
// Lookups use the current language, then English. Placeholders are names in
// braces ("Day {DAY}: {AMOUNT} zombies"); Localize fills them from the call's
// parameters first, then from the registered providers in the order they were
// registered; a placeholder nobody knows stays as written. Filled-in values
// are not searched for placeholders again.
//
// Single-threaded: use from the main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Action.h"

namespace engine {

class Localization {
 public:
  using Params = std::map<std::string, std::string, std::less<>>;
  // Answers a placeholder name; true when it knows it (and sets `out`).
  using ParameterProvider = std::function<bool(std::string_view name, std::string& out)>;
  using ProviderHandle = std::uint64_t;

  Localization() = default;
  Localization(const Localization&) = delete;
  Localization& operator=(const Localization&) = delete;

  // The instance the game uses.
  static Localization& Global();

  // Loads every <lang>.json in `folder` and its subfolders, merging the files
  // of one language (later paths win on a repeated term) and replacing the
  // tables of those languages. A file that is not a JSON object is logged and skipped (the
  // language keeps any table it had); a term whose text is not a string is
  // logged and skipped. Returns the number of files loaded.
  int LoadFolder(const std::string& folder);
  // Sets one language's table from JSON text, as for a file. False (logged)
  // when the text is not a JSON object.
  bool LoadLanguage(const std::string& language, std::string_view jsonText);
  bool HasLanguage(std::string_view language) const;
  std::vector<std::string> Languages() const;

  // Switches language and, when it changed, re-localises (Relocalize).
  // A language without a table is refused with a log line (false).
  bool SetLanguage(std::string_view language);
  // "en" until set.
  const std::string& CurrentLanguage() const { return current_; }
  // The language a POSIX locale asks for: the first of LC_ALL, LC_MESSAGES
  // and LANG that is set and not empty decides; "zh_CN.UTF-8" gives "zh",
  // "en_GB" gives "en"; nothing set, "C" or "POSIX" give "".
  static std::string LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang);

  // Text of `term` in the current language, else in English.
  bool TryGet(std::string_view term, std::string& out) const;
  // Like TryGet; a missing term gives the term itself.
  // A term that no loaded language has comes back as written, and is logged
  // once ("localisation: no term ...") while any language is loaded.
  std::string Get(std::string_view term) const;
  // Get, then placeholders filled (see above).
  std::string Localize(std::string_view term, const Params& params = {}) const;
  // Placeholders of any text filled the same way.
  std::string ApplyParameters(std::string_view text, const Params& params = {}) const;

  // Providers are consulted for placeholders a call does not give.
  ProviderHandle RegisterParameterProvider(ParameterProvider provider);
  // The provider of a named family ("KeyBindings"): registered the first time
  // since the process started or the last Reset, replaced after that, so a
  // family registered at every start-up is asked once.
  ProviderHandle SetParameterProvider(std::string_view family, ParameterProvider provider);
  void UnregisterParameterProvider(ProviderHandle handle);

  // Fired by Relocalize: live texts re-read their terms.
  Action<> OnLocalize;
  void Relocalize() { OnLocalize.Invoke(); }

  // Back to a new instance: no tables, English, no providers and no listeners
  // (tests, between games).
  void Reset();

 private:
  using Table = std::map<std::string, std::string, std::less<>>;
  // `where` names the file (or the language) in the log lines.
  static bool ParseTable(const std::string& where, std::string_view jsonText, Table& table);

  std::map<std::string, Table, std::less<>> tables_;
  mutable std::set<std::string, std::less<>> missingReported_;  // terms already logged as missing
  std::string current_ = "en";
  std::vector<std::pair<ProviderHandle, ParameterProvider>> providers_;
  ProviderHandle lastProvider_ = 0;
  std::map<std::string, ProviderHandle, std::less<>> families_;  // family name -> its provider
};

}  // namespace engine
