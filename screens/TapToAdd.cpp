/*
 * Counts taps, from clicks or direct Tap calls, and acts only when the count equals the threshold,
 * so later taps spawn nothing more.
 */
#include "screens/TapToAdd.h"

#include "engine/scene/Templates.h"

using namespace engine;

void TapToAdd::OnPointerClick(const PointerEventData&) {
  Tap();
}

void TapToAdd::Tap() {
  ++tapCount;
  if (tapCount != tapToAdd) return;
  for (const std::string& path : addObjects) {
    const GameObject* t = Templates::Get(path);
    if (t) Templates::Instantiate(*t, t->transform().localPosition(), t->transform().localRotation());
  }
  onFire.Invoke();
}
