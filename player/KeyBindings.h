#pragma once
// The player's keyboard bindings: the default table of KeyboardHandler with
// the player's own choices over it, kept in the preference store under
// "keyBindings" as "Action=Key" pairs joined by ";" (key names of KeyName).
//
// A rebinding is refused when the key already runs another action, when the
// key is the game's own (walking, Escape, the window's F3 and F11), or when
// the action is one that keeps its key (the menu key and the item digits).
// Stored entries that name no action or no key are logged and skipped, and the
// defaults stand in for them.
//
// Main thread only.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/Key.h"

class KeyBindings {
 public:
  using Map = std::map<std::string, engine::Key, std::less<>>;
  static constexpr const char* kPrefsKey = "keyBindings";

  enum class Result { Bound, InUse, Reserved, Fixed };

  /// The defaults with the stored choices over them.
  static Map Load();
  /// Binds `action` to `key` and stores it; on InUse `holder` gets the action that has the key.
  static Result Rebind(std::string_view action, engine::Key key, std::string* holder = nullptr);
  /// Back to the default table (the stored choices are deleted).
  static void Reset();
  /// False for the actions that keep their keys ("Menu", "Item1".."Item9").
  static bool Rebindable(std::string_view action);
  /// Keys the game uses itself: walking, lanes, Escape, F3, F11.
  static bool Reserved(engine::Key key);
  /// Raised by every change, so live handlers know to load the table again.
  static uint32_t generation() { return generation_; }

  static std::string Serialize(const Map& bindings);

 private:
  static void Store(const Map& bindings);
  static inline uint32_t generation_ = 0;
};
