/*
 * Tracks which pointers hold a widget down and shows its state as a tint. Pointer events only edit
 * the list of ids; OnLayout then picks the colour from that list and interactable.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"

namespace engine {

Selectable::Selectable(const Selectable& o)
    : UiBehaviour(o),
      interactable(o.interactable),
      targetGraphic(o.targetGraphic),
      normalColor(o.normalColor),
      pressedColor(o.pressedColor),
      disabledColor(o.disabledColor),
      startFocus(o.startFocus) {}

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled();
}

Graphic* Selectable::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

void Selectable::OnPointerDown(const PointerEventData& e) {
  if (!IsInteractable()) return;
  // Each id is stored once, so isPressed() holds until the last of several fingers lifts.
  if (std::find(pressing_.begin(), pressing_.end(), e.pointerId) == pressing_.end())
    pressing_.push_back(e.pointerId);
}

void Selectable::OnPointerUp(const PointerEventData& e) {
  // Not tied to IsInteractable(), so a release counts even if the widget was switched off
  // meanwhile.
  std::erase(pressing_, e.pointerId);
}

void Selectable::OnLayout() {
  // Forgetting the press here keeps the widget from looking pressed when it becomes interactable
  // again.
  if (!interactable) pressing_.clear();
  Graphic* g = graphic();
  if (!g) return;
  g->SetTint(!interactable ? disabledColor : isPressed() ? pressedColor : normalColor);
}

void Selectable::OnDisable() {
  pressing_.clear();
  if (Graphic* g = graphic()) g->SetTint(interactable ? normalColor : disabledColor);
}

void Selectable::RemapRefs(const CloneMap& map) {
  map.Remap(targetGraphic);
}

void Selectable::Describe(Json& out) const {
  out["interactable"] = interactable;
}

}  // namespace engine
