#pragma once
// Base of the widgets the player operates: Button, Toggle, Slider, InputField.
// It keeps the pressed state and tints its target graphic:
//   not interactable        disabledColor
//   held down by a pointer  pressedColor
//   otherwise               normalColor
// A widget that is not interactable still takes the pointer (nothing behind
// it gets the press) but does nothing with it.
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Selectable : public UiBehaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  Selectable() = default;
  /// Copies the designer fields; the copy is not pressed.
  Selectable(const Selectable& other);

  bool interactable = true;
  Ref<Graphic> targetGraphic;  // tinted graphic; unset: the Graphic on the same object
  Color normalColor = Color::White;
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  /// The keys' and gamepad's focus starts here when its panel opens (the screen's main action).
  bool startFocus = false;

  /// interactable, enabled and on an active object.
  bool IsInteractable() const;
  /// Held down by at least one pointer.
  bool isPressed() const { return !pressing_.empty(); }
  /// The tinted graphic (targetGraphic, else the one on this object).
  Graphic* graphic() const;

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnLayout() override;
  /// A disabled widget is no longer pressed.
  void OnDisable() override;
  void RemapRefs(const CloneMap& map) override;
  void Describe(Json& out) const override;

 private:
  std::vector<int> pressing_;  // pointer ids holding it down
};

}  // namespace engine
