#pragma once
// Presses the live screen's buttons the way a click does: the built-in player
// finds a button by its object name (optionally below a named or given
// parent) and fires it through Button::Press, which refuses buttons that are
// hidden or not interactable, just as the pointer would.
#include <string_view>

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class UiClicks {
 public:
  /// The first shown, interactable button named `name`, searched below `under`
  /// (the whole world when null). Null when there is none.
  static engine::Button* Find(std::string_view name, const engine::GameObject* under = nullptr);
  /// Like Find, but only below an active object named `parentName` somewhere in the world.
  static engine::Button* FindIn(std::string_view parentName, std::string_view name);
  /// Clicks `button` when it can be clicked; false when it cannot (or is null).
  static bool Press(engine::Button* button);
  /// Find + Press.
  static bool Press(std::string_view name, const engine::GameObject* under = nullptr);
  /// FindIn + Press.
  static bool PressIn(std::string_view parentName, std::string_view name);
  /// The object is shown (itself and all its parents active).
  static bool Shown(const engine::GameObject* object);
};
