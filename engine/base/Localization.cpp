/*
 * Keeps one table of term and text per language, filled from JSON files or text, and turns a term
 * into text for the current language. A lookup tries the current language, then English, and ends
 * with the term itself, so a caller of Get or Localize has something to show even before tables
 * are loaded. Localize then fills the {name} placeholders from the caller's parameters first and
 * the registered providers second. Loading replaces tables without announcing it; only a real
 * language change in SetLanguage runs Relocalize.
 */
#include "engine/base/Localization.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/FileOps.h"
#include "engine/base/JsonUtil.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"

namespace engine {
namespace {

// Searched after the current language. Reset writes the same code as a literal, so change both
// together.
constexpr std::string_view kFallbackLanguage = "en";

}  // namespace

Localization& Localization::Global() {
  static Localization instance;
  return instance;
}

// The provider counter is left running, so a handle kept from before a Reset can't match a
// provider registered after it. The language is set directly, without Relocalize.
void Localization::Reset() {
  tables_.clear();
  missingReported_.clear();
  current_ = "en";
  providers_.clear();
  families_.clear();
  OnLocalize = Action<>();
}

int Localization::LoadFolder(const std::string& folder) {
  std::error_code ec;
  // Subfolders hold more tables of the same languages (items/en.json, ...); all
  // files of one language are merged, later paths winning on a repeated term.
  std::filesystem::recursive_directory_iterator it(folder, ec);
  // The error_code overloads keep a missing or unreadable folder from throwing; it counts as zero
  // files loaded.
  if (ec) {
    Log::Info("localisation: could not read the folder " + folder + ": " + ec.message());
    return 0;
  }
  std::vector<std::filesystem::path> files;
  for (; it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::filesystem::path& p = it->path();
    // A failed status check skips just this entry: the increment that follows overwrites ec, so
    // the listing goes on.
    if (!it->is_regular_file(ec)) continue;
    if (p.extension() == ".json") files.push_back(p);
  }
  if (ec) Log::Info("localisation: listing " + folder + " stopped early: " + ec.message());
  // Directory iteration has no specified order; sorting makes the winner of a repeated term the
  // same on every machine. With en.json and items/en.json, "en.json" sorts before "items", so the
  // text in items wins.
  std::sort(files.begin(), files.end());
  int loaded = 0;
  std::map<std::string, Table> merged;
  for (const auto& file : files) {
    std::string text;
    const int err = PosixFileOps::Instance().ReadFile(file.string(), &text);
    if (err != 0) {
      Log::Info("localisation: could not read " + file.string() + ": " + FileOps::ErrorText(err) +
                "; skipped");
      continue;
    }
    Table table;
    std::error_code relError;
    // Named from the designer data's root: "loc/items/en.json".
    const std::filesystem::path shown =
        std::filesystem::relative(file, std::filesystem::path(folder).parent_path(), relError);
    if (!ParseTable(relError ? file.string() : shown.string(), text, table)) continue;
    // Reached only after a successful parse, so a damaged file can't create an empty language. The
    // stem is the language: items/en.json goes into "en".
    Table& into = merged[file.stem().string()];
    for (auto& [term, value] : table) into[term] = std::move(value);
    ++loaded;
  }
  // Swaps in whole tables once all files are merged: terms from an earlier load of that language
  // vanish, while languages without a file here keep theirs.
  for (auto& [language, table] : merged) tables_[language] = std::move(table);
  return loaded;
}

bool Localization::LoadLanguage(const std::string& language, std::string_view jsonText) {
  Table table;
  if (!ParseTable(language, jsonText, table)) return false;
  tables_[language] = std::move(table);
  return true;
}

// Only a text that isn't a JSON object fails. An entry with a non-string value is dropped with a
// log line and the rest are kept; an empty object succeeds with no terms.
bool Localization::ParseTable(const std::string& where, std::string_view jsonText, Table& table) {
  Json parsed;
  std::string error;
  if (!ParseJson(jsonText, parsed, &error)) {
    Log::Info("localisation: " + where + ": not JSON (" + error + "); skipped");
    return false;
  }
  if (!parsed.is_object()) {
    Log::Info("localisation: " + where + ": expected an object of term -> text, found " +
              JsonTypeName(parsed) + "; skipped");
    return false;
  }
  for (auto it = parsed.begin(); it != parsed.end(); ++it) {
    if (!it.value().is_string()) {
      Log::Info("localisation: " + where + ": term \"" + Excerpt(it.key()) + "\" has a " +
                JsonTypeName(it.value()) + ", not a text; skipped");
      continue;
    }
    table[it.key()] = it.value().get<std::string>();
  }
  return true;
}

bool Localization::HasLanguage(std::string_view language) const {
  return tables_.find(language) != tables_.end();
}

std::vector<std::string> Localization::Languages() const {
  std::vector<std::string> out;
  for (const auto& [name, table] : tables_) out.push_back(name);
  return out;
}

bool Localization::SetLanguage(std::string_view language) {
  if (!HasLanguage(language)) {
    Log::Info("localisation: no texts for language \"" + std::string(language) + "\"; staying with " +
              current_);
    return false;
  }
  // Choosing the current language again succeeds without another Relocalize.
  if (current_ == language) return true;
  current_ = std::string(language);
  Relocalize();
  return true;
}

// An empty text counts as found and stops the search. On a miss `out` is left as it was.
bool Localization::TryGet(std::string_view term, std::string& out) const {
  for (std::string_view language : {std::string_view(current_), kFallbackLanguage}) {
    auto table = tables_.find(language);
    if (table == tables_.end()) continue;
    auto entry = table->second.find(term);
    if (entry != table->second.end()) {
      out = entry->second;
      return true;
    }
  }
  return false;
}

std::string Localization::Get(std::string_view term) const {
  std::string out;
  if (TryGet(term, out)) return out;
  // The set remembers reported terms, so text fetched repeatedly logs one line per term until
  // Reset. With no tables loaded the test stops early and records nothing.
  if (!tables_.empty() && missingReported_.emplace(term).second)
    Log::Info("localisation: no term \"" + std::string(term) + "\"; shown as written");
  return std::string(term);
}

std::string Localization::Localize(std::string_view term, const Params& params) const {
  return ApplyParameters(Get(term), params);
}

// Goes through the text once and never rescans inserted values, so braces inside a value stay
// literal. An unknown name keeps its braces: "{hp} of {max}" with only hp=5 gives "5 of {max}".
std::string Localization::ApplyParameters(std::string_view text, const Params& params) const {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t open = text.find('{', pos);
    if (open == std::string_view::npos) break;
    // Looks for either brace. In "{a{b}" the search from 0 stops at the second '{', so the first
    // is copied as text and {b} is still replaced.
    const size_t close = text.find_first_of("{}", open + 1);
    if (close == std::string_view::npos) break;
    out.append(text.substr(pos, open - pos));
    if (text[close] == '{') {
      // "{{" or "{a{b}": this brace opens nothing; keep it and go on from the next one.
      out += '{';
      pos = open + 1;
      continue;
    }
    const std::string_view name = text.substr(open + 1, close - open - 1);
    std::string value;
    bool known = false;
    if (!name.empty()) {
      if (auto it = params.find(name); it != params.end()) {
        value = it->second;
        known = true;
      } else {
        // Providers are asked in registration order and the first to return true wins.
        for (const auto& [handle, provider] : providers_) {
          if (provider(name, value)) {
            known = true;
            break;
          }
          // A provider that declined may have written to value; the next one starts from empty.
          value.clear();
        }
      }
    }
    if (known) {
      out += value;
    } else {
      out.append(text.substr(open, close - open + 1));
    }
    pos = close + 1;
  }
  // Copies what follows the last placeholder, including an unclosed "{" and all after it.
  out.append(text.substr(pos));
  return out;
}

Localization::ProviderHandle Localization::RegisterParameterProvider(ParameterProvider provider) {
  if (!provider) return 0;
  providers_.emplace_back(++lastProvider_, std::move(provider));
  return lastProvider_;
}

// Holds one provider per family. Replacing happens in place, so the handle and the position in the
// asking order stay the same. If the family's handle was unregistered, the loop finds nothing and
// a new handle is stored.
Localization::ProviderHandle Localization::SetParameterProvider(std::string_view family,
                                                                ParameterProvider provider) {
  if (!provider) return 0;
  if (auto it = families_.find(family); it != families_.end()) {
    for (auto& [handle, existing] : providers_)
      if (handle == it->second) {
        existing = std::move(provider);
        return handle;
      }
  }
  const ProviderHandle handle = RegisterParameterProvider(std::move(provider));
  families_[std::string(family)] = handle;
  return handle;
}

void Localization::UnregisterParameterProvider(ProviderHandle handle) {
  std::erase_if(providers_, [&](const auto& entry) { return entry.first == handle; });
}

// The first variable that is set and not empty decides, even when it yields "": lcAll "C" with
// lang "de_DE" gives "". Otherwise "de_DE.UTF-8" becomes "de".
std::string Localization::LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (!value || !*value) continue;
    std::string_view v(value);
    // Must come before the cut below, which would turn "C.UTF-8" into a language "c".
    if (v == "C" || v == "POSIX" || v.substr(0, 2) == "C.") return "";
    const size_t end = v.find_first_of("_.@");
    std::string code(v.substr(0, end));
    for (char& c : code) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return code;
  }
  return "";
}

}  // namespace engine
