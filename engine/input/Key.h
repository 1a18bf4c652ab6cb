#pragma once
// Keyboard keys the game can ask about, independent of any windowing library.
// Letters and digits are the top-row keys by their label; Shift, Ctrl and Alt
// stand for either side. Escape is also the phone's back key; Home and Menu are
// the phone's home and menu keys (the game pauses on all three).
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class Key : uint8_t {
  None = 0,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  Left,
  Right,
  Up,
  Down,
  Space,
  Escape,
  Enter,
  Tab,
  Backspace,
  Delete,
  Shift,
  Ctrl,
  Alt,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Home,
  Menu,
  Count  // number of keys; not a key
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

/// Digit key for 0..9 (Key::None outside).
constexpr Key DigitKey(int digit) {
  return digit >= 0 && digit <= 9 ? static_cast<Key>(static_cast<int>(Key::Digit0) + digit) : Key::None;
}
/// Letter key for 'A'..'Z' or 'a'..'z' (Key::None otherwise).
constexpr Key LetterKey(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  return letter >= 'A' && letter <= 'Z' ? static_cast<Key>(static_cast<int>(Key::A) + (letter - 'A'))
                                        : Key::None;
}
/// Function key F1..F12 (Key::None outside).
constexpr Key FunctionKey(int n) {
  return n >= 1 && n <= 12 ? static_cast<Key>(static_cast<int>(Key::F1) + n - 1) : Key::None;
}

/// Stable name of a key ("A", "1", "Escape", "F1", "LeftArrow"...), for key maps and logs.
std::string_view KeyName(Key key);
/// The key with that name (case-insensitive); nothing for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine
