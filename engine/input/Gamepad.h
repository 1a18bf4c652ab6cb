#pragma once
// Gamepad buttons and axes in the layout of a common console pad, and the game
// actions they are bound to. Faces are named by position (South is the bottom
// face button), so the same code fits every brand of pad.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class GamepadButton : uint8_t {
  South,
  East,
  West,
  North,
  LeftShoulder,
  RightShoulder,
  Back,
  Start,
  Guide,
  LeftStick,
  RightStick,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  LeftTrigger,
  RightTrigger,  // pressed while the trigger axis is past half way
  Count
};
inline constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);

enum class GamepadAxis : uint8_t {
  LeftX,
  LeftY,  // -1 left / up .. +1 right / down, as the device reports it
  RightX,
  RightY,
  LeftTrigger,  // 0 released .. 1 fully pulled
  RightTrigger,
  Count
};
inline constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);

/// What the game does with a pad. Default bindings:
///   Attack            right trigger or right shoulder
///   Kick              South
///   Reload            West
///   SwitchWeapon      North
///   SwitchMeleeWeapon East
///   Menu              Start or Back (also reported as the Escape key)
///   NextWave          left shoulder
///   NextItem          left trigger or d-pad right (the item bar's choice)
///   PreviousItem      d-pad left
///   UseItem           d-pad up (use or place the chosen item)
///   CancelItem        d-pad down (put back the item being placed)
/// In menus the d-pad, South and East move, press and go back instead (UiSystem).
enum class GamepadAction : uint8_t {
  Attack,
  Kick,
  Reload,
  SwitchWeapon,
  SwitchMeleeWeapon,
  Menu,
  NextWave,
  NextItem,
  PreviousItem,
  UseItem,
  CancelItem,
  Count
};
inline constexpr int kGamepadActionCount = static_cast<int>(GamepadAction::Count);

/// Stable names ("South", "DPadUp", "LeftX", ...) for input scripts and logs,
/// and back (case-insensitive; nothing for an unknown name).
std::string_view GamepadButtonName(GamepadButton button);
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);
std::string_view GamepadAxisName(GamepadAxis axis);
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name);

}  // namespace engine
