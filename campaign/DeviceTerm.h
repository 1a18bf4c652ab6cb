#pragma once
// Keeps a localised text in the words of the device used last: its LocalizedText
// shows `base`, `base` + "Touch" or `base` + "Pad" (LastInput::Term), switching
// when the player picks up another device. "Click a slot" on a desktop, "Tap a
// slot" on a phone.
//
// Lifecycle: sits beside the LocalizedText; OnEnable and every Update (time
// scale 0 included) pick the term.
#include <string>

#include "engine/scene/Component.h"

class DeviceTerm : public engine::ComponentT<DeviceTerm> {
 public:
  std::string base;  // the keyboard-and-mouse term; the other two add "Touch" and "Pad"

  void OnEnable() override;
  void Update() override;

  /// Puts a DeviceTerm on `object` for `base`, and shows the current device's term.
  static DeviceTerm* Add(engine::GameObject* object, const std::string& base);

 private:
  void Pick();
};
