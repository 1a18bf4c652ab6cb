/*
 * Converts gamepad buttons and axes to names and back through two tables indexed by enum value.
 * Going to a name is a bounds-checked lookup; coming back is a linear scan that lowercases both
 * sides, so case does not matter.
 */
#include "engine/input/Gamepad.h"

#include <array>

#include "engine/base/Strings.h"

namespace engine {

namespace {

// Entries must stay in GamepadButton order, because the position is the enum value. A missing
// entry would still compile and leave an empty name at the end.
constexpr std::array<std::string_view, kGamepadButtonCount> kButtonNames = {
    "South",    "East",     "West",      "North",       "LeftShoulder", "RightShoulder",
    "Back",     "Start",    "Guide",     "LeftStick",   "RightStick",   "DPadUp",
    "DPadDown", "DPadLeft", "DPadRight", "LeftTrigger", "RightTrigger"};
constexpr std::array<std::string_view, kGamepadAxisCount> kAxisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};

}  // namespace

std::string_view GamepadButtonName(GamepadButton button) {
  const int i = static_cast<int>(button);
  // Count itself fails the range check, so it gives "?" too.
  return i >= 0 && i < kGamepadButtonCount ? kButtonNames[static_cast<size_t>(i)] : std::string_view("?");
}

std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
  const std::string lower = ToLower(name);
  for (int i = 0; i < kGamepadButtonCount; ++i)
    if (ToLower(kButtonNames[static_cast<size_t>(i)]) == lower) return static_cast<GamepadButton>(i);
  return std::nullopt;
}

std::string_view GamepadAxisName(GamepadAxis axis) {
  const int i = static_cast<int>(axis);
  return i >= 0 && i < kGamepadAxisCount ? kAxisNames[static_cast<size_t>(i)] : std::string_view("?");
}

std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name) {
  const std::string lower = ToLower(name);
  for (int i = 0; i < kGamepadAxisCount; ++i)
    if (ToLower(kAxisNames[static_cast<size_t>(i)]) == lower) return static_cast<GamepadAxis>(i);
  return std::nullopt;
}

}  // namespace engine
