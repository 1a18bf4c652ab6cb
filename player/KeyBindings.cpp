/*
 * Lays the stored choices over the default keys and writes back just the entries that differ from
 * them. Load builds a fresh map on each call, so Rebind loads, checks and changes its own copy,
 * then hands it to Store, which saves it and raises the generation counter. Reset sends the plain
 * defaults down the same path; they serialize to an empty text, which deletes the stored key.
 */
#include "player/KeyBindings.h"

#include "engine/base/JsonUtil.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/base/Prefs.h"
#include "player/KeyboardHandler.h"

using namespace engine;

namespace {

KeyBindings::Map Defaults() {
  KeyBindings::Map map;
  for (const std::string& action : KeyboardHandler::ActionOrder())
    map[action] = KeyboardHandler::DefaultKey(action);
  return map;
}

}  // namespace

// Unusable stored entries quoted in the log on each load; the rest are counted.
constexpr int kQuotedEntries = 3;

KeyBindings::Map KeyBindings::Load() {
  Map map = Defaults();
  const std::string stored = Prefs::Global().GetString(kPrefsKey, "");
  size_t start = 0;
  int bad = 0;
  while (start < stored.size()) {
    size_t end = stored.find(';', start);
    if (end == std::string::npos) end = stored.size();
    const std::string entry = stored.substr(start, end - start);
    // Advanced before the skips below, so an empty or unusable entry cannot hold the loop in
    // place.
    start = end + 1;
    if (entry.empty()) continue;
    const size_t eq = entry.find('=');
    // Without "=", eq is npos: the whole entry becomes the action, key stays None and the entry is
    // rejected below.
    const std::string action = entry.substr(0, eq);
    Key key = Key::None;  // a plain value: g++ sees an optional's use here as maybe uninitialised
    if (eq != std::string::npos)
      if (const std::optional<Key> named = KeyFromName(std::string_view(entry).substr(eq + 1))) key = *named;
    auto it = map.find(action);
    if (it == map.end() || key == Key::None || !Rebindable(action) || Reserved(key)) {
      // A hand-edited value can hold any number of entries of any length: a few, shortly.
      if (++bad <= kQuotedEntries)
        Log::Info("key bindings: " + engine::JsonExcerpt(engine::Json(entry)) +
                  " is not an action with a usable key; the default stays");
      continue;
    }
    // When an action is stored twice, the later usable entry wins.
    it->second = key;
  }
  if (bad > kQuotedEntries)
    Log::Info("key bindings: … and " + engine::FormatNumber(bad - kQuotedEntries, "n0") + " more like that");
  return map;
}

std::string KeyBindings::Serialize(const Map& bindings) {
  std::string out;
  for (const std::string& action : KeyboardHandler::ActionOrder()) {
    auto it = bindings.find(action);
    // Defaults are left out, so with just "Kick" moved to F the text is "Kick=F", and an unchanged
    // table gives an empty text.
    if (it == bindings.end() || it->second == KeyboardHandler::DefaultKey(action)) continue;
    if (!out.empty()) out += ';';
    out += action + "=" + std::string(KeyName(it->second));
  }
  return out;
}

void KeyBindings::Store(const Map& bindings) {
  const std::string text = Serialize(bindings);
  if (text.empty()) {
    Prefs::Global().DeleteKey(kPrefsKey);
  } else {
    Prefs::Global().SetString(kPrefsKey, text);
  }
  Prefs::Global().Save();
  ++generation_;
}

KeyBindings::Result KeyBindings::Rebind(std::string_view action, Key key, std::string* holder) {
  Map map = Load();
  auto it = map.find(action);
  if (it == map.end() || !Rebindable(action)) return Result::Fixed;
  // Tested before the reserved and in-use checks: asking for the key the action already has
  // succeeds without a save or a new generation.
  if (it->second == key) return Result::Bound;
  if (key == Key::None || Reserved(key)) return Result::Reserved;
  for (const auto& [other, bound] : map) {
    if (bound == key && other != action) {
      if (holder) *holder = other;
      return Result::InUse;
    }
  }
  it->second = key;
  Store(map);
  return Result::Bound;
}

void KeyBindings::Reset() {
  Store(Defaults());
}

bool KeyBindings::Rebindable(std::string_view action) {
  return action != "Menu" && !(action.size() == 5 && action.substr(0, 4) == "Item");
}

bool KeyBindings::Reserved(Key key) {
  switch (key) {
    case Key::W:
    case Key::A:
    case Key::S:
    case Key::D:
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down:
    case Key::Escape:
    case Key::F3:
    case Key::F11:
      return true;
    default:
      return false;
  }
}
