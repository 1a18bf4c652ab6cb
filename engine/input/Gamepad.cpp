#include "engine/input/Gamepad.h"

#include <array>

namespace engine {

std::string_view GamepadButtonName(GamepadButton button) {
  static constexpr std::array<std::string_view, kGamepadButtonCount> kNames = {
      "South",    "East",     "West",      "North",       "LeftShoulder", "RightShoulder",
      "Back",     "Start",    "Guide",     "LeftStick",   "RightStick",   "DPadUp",
      "DPadDown", "DPadLeft", "DPadRight", "LeftTrigger", "RightTrigger"};
  const int i = static_cast<int>(button);
  return i >= 0 && i < kGamepadButtonCount ? kNames[static_cast<size_t>(i)] : std::string_view("?");
}

}  // namespace engine
