#pragma once
// The fixed on-screen movement stick. Press inside its rectangle and drag:
// the knob follows the finger within the stick's radius, and Horizontal() /
// Vertical() give the offset as fractions of that radius, clamped to the unit
// circle (right and UP positive). Both are 0 at rest and again as soon as the
// finger lifts. Works with the mouse and with touch; the finger that pressed
// the stick keeps it while other fingers do other things.
//
// Drawn as a disc (color) with a knob (knobColor) unless both are transparent
// (then child images can draw it; the knob child can follow `knob`).
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class VirtualJoystick : public ComponentT<VirtualJoystick, Graphic>,
                        public IPointerDownHandler,
                        public IDragHandler,
                        public IPointerUpHandler {
 public:
  VirtualJoystick();
  /// Copies the designer fields; the copy is at rest.
  VirtualJoystick(const VirtualJoystick& other);

  float handleRange = 1;  // how far the knob travels, as a fraction of the stick's radius
  float deadZone = 0;     // offsets below this fraction of the range read 0
  Color knobColor{1, 1, 1, 0.6f};
  float knobRadius = 0.4f;  // knob size as a fraction of the stick's radius
  Ref<RectTransform> knob;  // optional child moved with the knob

  float Horizontal() const { return input_.x; }
  float Vertical() const { return input_.y; }
  Vec2 Direction() const { return input_; }
  bool isHeld() const { return held_; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  bool UseDragThreshold() const override { return false; }
  void OnPointerUp(const PointerEventData& e) override;
  /// A disabled stick lets go (reads 0).
  void OnDisable() override;
  void OnLayout() override;
  void Paint(UiPainter& painter) override;
  void RemapRefs(const CloneMap& map) override;
  void Describe(Json& out) const override;

 private:
  void Track(Vec2 position);
  void Release();
  float RadiusPixels() const;

  Vec2 input_;  // x right, y up, length ≤ 1
  int pointerId_ = 0;
  bool held_ = false;
};

}  // namespace engine
