/*
 * Moves and fades a text by the share of its lifetime that has passed, then destroys its object.
 */
#include "campaign/MoneyPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

void MoneyPopup::Update() {
  age += Time::unscaledDeltaTime();
  const float t = age / kSeconds;
  if (t >= 1) {
    Destroy(gameObject());
    return;
  }
  if (auto* rt = gameObject()->GetComponent<RectTransform>()) {
    Vec2 p = rt->anchoredPosition;
    p.y = startY - kRise * t;  // y runs down the canvas
    rt->anchoredPosition = p;
  }
  // Opaque until t = 0.6, then linear: at t = 0.8 alpha is 0.2 / 0.4 = 0.5.
  if (auto* text = gameObject()->GetComponent<Text>()) text->color.a = t < 0.6f ? 1.0f : (1 - t) / 0.4f;
}
