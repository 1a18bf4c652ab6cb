/*
 * Converts keys to names and back. KeyName indexes a table by enum value; KeyFromName lowercases
 * its input and tries that table first, then the prefixed digit forms, then the aliases, so a
 * table name wins over an alias. Several spellings can lead to one key, but KeyName gives back
 * just the table's spelling.
 */
#include "engine/input/Key.h"

#include <array>
#include <string>

#include "engine/base/Strings.h"

namespace engine {

namespace {

// Must follow the order of Key, as the index is cast straight to the enum and back.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "None", "A",         "B",      "C",     "D",    "E",     "F",   "G",    "H",     "I",      "J",
    "K",    "L",         "M",      "N",     "O",    "P",     "Q",   "R",    "S",     "T",      "U",
    "V",    "W",         "X",      "Y",     "Z",    "0",     "1",   "2",    "3",     "4",      "5",
    "6",    "7",         "8",      "9",     "Left", "Right", "Up",  "Down", "Space", "Escape", "Enter",
    "Tab",  "Backspace", "Delete", "Shift", "Ctrl", "Alt",   "F1",  "F2",   "F3",    "F4",     "F5",
    "F6",   "F7",        "F8",     "F9",    "F10",  "F11",   "F12", "Home", "Menu",
};

// Alias names must be written in lower case, because they are compared with the lowercased input
// as they stand.
struct Alias {
  std::string_view name;
  Key key;
};
// Other spellings found in hand-written key maps.
constexpr Alias kAliases[] = {
    {"leftcontrol", Key::Ctrl}, {"rightcontrol", Key::Ctrl}, {"control", Key::Ctrl},
    {"leftctrl", Key::Ctrl},    {"rightctrl", Key::Ctrl},    {"leftshift", Key::Shift},
    {"rightshift", Key::Shift}, {"leftalt", Key::Alt},       {"rightalt", Key::Alt},
    {"return", Key::Enter},     {"esc", Key::Escape},        {"back", Key::Escape},
    {"leftarrow", Key::Left},   {"rightarrow", Key::Right},  {"uparrow", Key::Up},
    {"downarrow", Key::Down},   {"del", Key::Delete},
};

}  // namespace

std::string_view KeyName(Key key) {
  const int i = static_cast<int>(key);
  return i >= 0 && i < kKeyCount ? kNames[static_cast<size_t>(i)] : std::string_view("None");
}

std::optional<Key> KeyFromName(std::string_view name) {
  const std::string lower = ToLower(name);
  // Starts at 1 so that "None" counts as unknown instead of returning Key::None.
  for (int i = 1; i < kKeyCount; ++i) {
    if (ToLower(kNames[static_cast<size_t>(i)]) == lower) return static_cast<Key>(i);
  }
  // "Alpha1" and "Digit1" name the top-row digits too.
  for (std::string_view prefix : {std::string_view("alpha"), std::string_view("digit")}) {
    // Exactly one character may follow the prefix: "Alpha7" gives Digit7, while "Alpha12" falls
    // through.
    if (lower.size() == prefix.size() + 1 && StartsWith(lower, prefix)) {
      const char d = lower.back();
      if (d >= '0' && d <= '9') return DigitKey(d - '0');
    }
  }
  for (const Alias& a : kAliases) {
    if (a.name == lower) return a.key;
  }
  return std::nullopt;
}

}  // namespace engine
