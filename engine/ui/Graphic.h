#pragma once
// A UI component that draws something in its rectangle and can be hit by the
// pointer: Image, Text, the invisible PointerArea, the VirtualJoystick.
//
// The pointer hits the topmost graphic whose rectangle contains it and whose
// raycastTarget is set; the event then goes to that object or its ancestors
// (see PointerEvents.h). A Selectable (button, slider...) tints its target
// graphic: the colour drawn is `color` times that tint.
#include "engine/base/Color.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

inline Color MultiplyColor(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

class Graphic : public UiBehaviour {
 public:
  Graphic() = default;
  /// Copies the designer fields; the copy starts untinted.
  Graphic(const Graphic& other)
      : UiBehaviour(other), color(other.color), raycastTarget(other.raycastTarget) {}

  Color color = Color::White;  // multiplied into everything drawn
  bool raycastTarget = true;   // takes pointer events (and blocks what lies below)

  /// Set by the Selectable that uses this graphic; white when none does.
  Color tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }
  Color drawColor() const { return MultiplyColor(color, tint_); }

  /// True when the point (reference-view pixels) is on this graphic.
  virtual bool HitTest(Vec2 viewPoint) const { return screenRect().Contains(viewPoint); }

  void Describe(Json& out) const override;

 private:
  Color tint_ = Color::White;
};

}  // namespace engine
