/*
 * Sends pointer clicks and direct calls alike through Press, which checks IsInteractable before
 * invoking onClick.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
  Press();
}

void Button::RemapRefs(const CloneMap& map) {
  Selectable::RemapRefs(map);
  onClick.RemapRefs(map);
}

}  // namespace engine
