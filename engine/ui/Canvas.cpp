/*
 * Works out how large a canvas is in its own units and enrols it for drawing and input while it is
 * enabled. size() divides the view by scaleFactor(), so both follow the current view on each call
 * and nothing is cached.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiLookup.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool Canvas::isRootCanvas() const {
  for (GameObject* o = gameObject() ? gameObject()->parent() : nullptr; o; o = o->parent()) {
    if (FindExact<Canvas>(o)) return false;
  }
  return true;
}

float Canvas::scaleFactor() const {
  const float refW = referenceWidth > 0 ? referenceWidth : Screen::kReferenceWidth;
  const float refH = referenceHeight > 0 ? referenceHeight : Screen::kReferenceHeight;
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Averaging logarithms blends the two ratios as a product of powers. The caps come last so the
  // UI scale cannot push past them: a 1920×1080 view gives 1.5, a UI scale of 1.25 makes 1.875,
  // and 1920 / 1280 brings it back to 1.5.
  const float logW = std::log2(Screen::viewWidth() / refW);
  const float logH = std::log2(Screen::viewHeight() / refH);
  float factor = std::exp2(logW + (logH - logW) * match);
  if (followUiScale) {
    if (const RenderSystem* render = RenderSystem::Find()) factor *= render->uiScale();
  }
  // The layout's own size must fit the view.
  if (minimumSize.x > 0) factor = std::min(factor, Screen::viewWidth() / minimumSize.x);
  if (minimumSize.y > 0) factor = std::min(factor, Screen::viewHeight() / minimumSize.y);
  return factor;
}

Vec2 Canvas::size() const {
  const float s = scaleFactor();
  return {Screen::viewWidth() / s, Screen::viewHeight() / s};
}

void Canvas::OnEnable() {
  UiSystem::Instance().AddCanvas(this);
}

void Canvas::OnDisable() {
  // Find may give null, and then there is no list to leave.
  if (UiSystem* ui = UiSystem::Find()) ui->RemoveCanvas(this);
}

void Canvas::Describe(Json& out) const {
  out["sortingOrder"] = sortingOrder;
  out["scaleFactor"] = JsonFloat(scaleFactor());
}

}  // namespace engine
