/*
 * Tracks which kind of device sent the latest deciding input event and turns that into a suffix
 * for text terms. Note() folds a frame's events into one file-wide value; device() and Term() only
 * read it, so they are as fresh as the last Note().
 */
#include "campaign/LastInput.h"

#include <cmath>
#include <cstdint>

#include "engine/input/InputSystem.h"

using namespace engine;

namespace {
LastInput::Device g_device = LastInput::Device::KeyboardMouse;
uint64_t g_serial = 0;  // the input frame read last
}  // namespace

void LastInput::Note() {
  InputSystem* input = InputSystem::Find();
  // A second call in the same frame stops here, so it cannot overwrite a Set() made after the
  // first.
  if (!input || input->frameSerial() == g_serial) return;
  g_serial = input->frameSerial();
  using T = InputEvent::Type;
  for (const InputEvent& e : input->frameEvents()) {
    switch (e.type) {
      case T::PointerDown:
      case T::PointerMove:
        g_device = e.isMouse() ? Device::KeyboardMouse : Device::Touch;
        break;
      case T::KeyDown:
      case T::Wheel:
        g_device = Device::KeyboardMouse;
        break;
      case T::GamepadButtonDown:
        g_device = Device::Gamepad;
        break;
      case T::GamepadAxis:
        // Small stick movements are ignored: 0.3 changes nothing, -0.8 selects the gamepad.
        if (std::abs(e.value) > 0.5f) g_device = Device::Gamepad;
        break;
      default:
        break;
    }
  }
}

LastInput::Device LastInput::device() {
  return touchOnly ? Device::Touch : g_device;
}

void LastInput::Set(Device d) {
  g_device = d;
}

void LastInput::Reset() {
  g_device = Device::KeyboardMouse;
  g_serial = 0;
}

std::string LastInput::Term(std::string_view base) {
  switch (device()) {
    case Device::Touch:
      return std::string(base) + "Touch";
    case Device::Gamepad:
      return std::string(base) + "Pad";
    case Device::KeyboardMouse:
      break;
  }
  return std::string(base);
}
