#pragma once
// One device event, in the engine's own terms. The SDL front end translates
// window events into these (engine/sdl/SdlInputTranslate.h); tests build them
// with the factory functions and pass them to Input::Feed.
//
// Pointers: the mouse is pointer kMousePointer (-1) for its left button, -2 and
// -3 for the right and middle buttons; every finger on a touch screen has its
// own id from 0 up, kept while it touches. Positions are reference-view pixels
// (1280×720 view, x right, y down), already through the letterbox.
#include <cstdint>
#include <string>

#include "engine/base/Vec2.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"

namespace engine {

inline constexpr int kMousePointer = -1;

struct InputEvent {
  enum class Type : uint8_t {
    KeyDown,      // key; repeat = true for the auto-repeat of a held key
    KeyUp,        // key
    PointerDown,  // pointerId, position
    PointerMove,  // pointerId, position (the mouse moves without a button too)
    PointerUp,    // pointerId, position
    Wheel,        // wheel: notches, + away from the user (scroll up)
    Text,         // text: UTF-8 typed by the user (after keyboard layout and IME)
    GamepadAxis,  // device, axis, value
    GamepadButtonDown,
    GamepadButtonUp,
    GamepadRemoved,  // device
    FocusLost,       // the window lost the keyboard focus: everything is released
  };

  Type type = Type::KeyDown;
  Key key = Key::None;
  bool repeat = false;
  int pointerId = kMousePointer;
  Vec2 position;
  float wheel = 0;
  std::string text;
  int device = 0;  // gamepad instance id
  engine::GamepadAxis axis = engine::GamepadAxis::LeftX;
  engine::GamepadButton button = engine::GamepadButton::South;
  float value = 0;  // axis value: sticks -1..1, triggers 0..1

  bool isMouse() const { return pointerId < 0; }

  static InputEvent KeyDownEvent(Key k, bool isRepeat = false) {
    InputEvent e;
    e.type = Type::KeyDown;
    e.key = k;
    e.repeat = isRepeat;
    return e;
  }
  static InputEvent KeyUpEvent(Key k) {
    InputEvent e;
    e.type = Type::KeyUp;
    e.key = k;
    return e;
  }
  static InputEvent Pointer(Type t, int id, Vec2 pos) {
    InputEvent e;
    e.type = t;
    e.pointerId = id;
    e.position = pos;
    return e;
  }
  static InputEvent PointerDownEvent(int id, Vec2 pos) { return Pointer(Type::PointerDown, id, pos); }
  static InputEvent PointerMoveEvent(int id, Vec2 pos) { return Pointer(Type::PointerMove, id, pos); }
  static InputEvent PointerUpEvent(int id, Vec2 pos) { return Pointer(Type::PointerUp, id, pos); }
  static InputEvent WheelEvent(float notches, Vec2 mousePos) {
    InputEvent e;
    e.type = Type::Wheel;
    e.wheel = notches;
    e.position = mousePos;
    return e;
  }
  static InputEvent TextEvent(std::string utf8) {
    InputEvent e;
    e.type = Type::Text;
    e.text = std::move(utf8);
    return e;
  }
  static InputEvent GamepadAxisEvent(int dev, engine::GamepadAxis a, float v) {
    InputEvent e;
    e.type = Type::GamepadAxis;
    e.device = dev;
    e.axis = a;
    e.value = v;
    return e;
  }
  static InputEvent GamepadButtonEvent(int dev, engine::GamepadButton b, bool down) {
    InputEvent e;
    e.type = down ? Type::GamepadButtonDown : Type::GamepadButtonUp;
    e.device = dev;
    e.button = b;
    return e;
  }
  static InputEvent GamepadRemovedEvent(int dev) {
    InputEvent e;
    e.type = Type::GamepadRemoved;
    e.device = dev;
    return e;
  }
  static InputEvent FocusLostEvent() {
    InputEvent e;
    e.type = Type::FocusLost;
    return e;
  }
};

}  // namespace engine
