#pragma once
// A push button: onClick fires when a pointer that went down on the button is
// released over it (and no scroll list took the drag). Not interactable:
// no click, disabled tint.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public ComponentT<Button, Selectable>, public IPointerClickHandler {
 public:
  UiEvent<> onClick;

  /// Fires onClick as a click would (when interactable).
  void Press();

  void OnPointerClick(const PointerEventData& e) override;
  void RemapRefs(const CloneMap& map) override;
};

}  // namespace engine
