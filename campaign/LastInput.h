#pragma once
// The device the player used last: keyboard and mouse, a finger, or a gamepad.
// Texts that name a control ("click", "tap", "press R") follow it, so a desktop
// player reads "click" and a phone player "tap".
//
// Note() folds the current frame's input into it (once per frame, whoever
// calls first); a device without keyboard or mouse (touchOnly) always counts
// as touch. Reset() goes back to the keyboard and mouse (a new game, tests).
#include <string>
#include <string_view>

class LastInput {
 public:
  enum class Device { KeyboardMouse, Touch, Gamepad };

  /// Reads this frame's input events, if not done yet.
  static void Note();
  static Device device();
  /// Sets the device directly (a touch-only build, tests).
  static void Set(Device d);
  static void Reset();
  /// A device without keyboard or mouse (a phone build sets it): touch, whatever came in.
  static inline bool touchOnly = false;

  /// The term for the current device: `base` for keyboard and mouse, `base` + "Touch"
  /// for a finger, `base` + "Pad" for a gamepad (the caller's terms exist in all three).
  static std::string Term(std::string_view base);
};
