#pragma once
// What the game asks about input: a static facade over the current engine's
// InputSystem (created on first use). All edges ("went down", "went up") are
// true for exactly one frame: the frame whose BeginFrame applied the event.
//
//   if (Input::GetKeyDown(Key::Space)) player->Kick();
//   float x = Input::GetAxis("Horizontal");
//
// Tests and the front end push events with Input::Feed; they take effect at
// the start of the next engine frame.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
 public:
  static void Feed(const InputEvent& event) { InputSystem::Instance().Feed(event); }

  static bool GetKey(Key key) { return InputSystem::Instance().GetKey(key); }
  static bool GetKeyDown(Key key) { return InputSystem::Instance().GetKeyDown(key); }
  static bool GetKeyUp(Key key) { return InputSystem::Instance().GetKeyUp(key); }
  static bool anyKey() { return InputSystem::Instance().anyKey(); }
  static bool anyKeyDown() { return InputSystem::Instance().anyKeyDown(); }
  static const std::string& inputString() { return InputSystem::Instance().inputString(); }

  /// "Horizontal", "Vertical" (keys and left stick, -1..1, raw) or "Mouse ScrollWheel".
  static float GetAxis(std::string_view name) { return InputSystem::Instance().GetAxis(name); }
  static float GetAxisRaw(std::string_view name) { return GetAxis(name); }

  /// 0 left, 1 right, 2 middle. The first finger on a touch screen is button 0.
  static bool GetMouseButton(int button) { return InputSystem::Instance().GetMouseButton(button); }
  static bool GetMouseButtonDown(int button) { return InputSystem::Instance().GetMouseButtonDown(button); }
  static bool GetMouseButtonUp(int button) { return InputSystem::Instance().GetMouseButtonUp(button); }
  /// Reference-view pixels (x right, y down).
  static Vec2 mousePosition() { return InputSystem::Instance().mousePosition(); }
  static float mouseScrollDelta() { return InputSystem::Instance().mouseScrollDelta(); }

  static const std::vector<Touch>& touches() { return InputSystem::Instance().touches(); }
  static int touchCount() { return static_cast<int>(touches().size()); }

  /// Right stick (aim), x right, y up, dead zone applied, length ≤ 1.
  static Vec2 GetAimStick() { return InputSystem::Instance().GetAimStick(); }
  /// Left stick (movement), the same way.
  static Vec2 GetMoveStick() { return InputSystem::Instance().GetMoveStick(); }
  static bool GetGamepadButton(GamepadButton b) { return InputSystem::Instance().GetGamepadButton(b); }
  static bool GetGamepadButtonDown(GamepadButton b) {
    return InputSystem::Instance().GetGamepadButtonDown(b);
  }
  static bool GetGamepadButtonUp(GamepadButton b) { return InputSystem::Instance().GetGamepadButtonUp(b); }
  /// Game actions on the pad (see GamepadAction for the default bindings).
  static bool GetGamepadAction(GamepadAction a) { return InputSystem::Instance().GetGamepadAction(a); }
  static bool GetGamepadActionDown(GamepadAction a) {
    return InputSystem::Instance().GetGamepadActionDown(a);
  }
  static bool GetGamepadActionUp(GamepadAction a) { return InputSystem::Instance().GetGamepadActionUp(a); }
  static bool gamepadConnected() { return InputSystem::Instance().gamepadConnected(); }
};

}  // namespace engine
