#pragma once
// A horizontal slider, minimum on the left.
//
// The value always lies in [minValue, maxValue] and, with wholeNumbers, is
// rounded to a whole number (halves to even). onValueChanged fires once for
// every change of the value, whether by the pointer or by SetValue, and not
// when a new value equals the old one; SetValueWithoutNotify changes it
// silently. Changing minValue or maxValue later clamps what value() reports
// without firing.
//
// Pointer: a press on the track jumps the handle there; a press on the handle
// keeps the grab point; dragging moves it (no drag threshold). The track is
// the handle's parent rectangle when there is a handle, else the fill's
// parent, else the slider's own rectangle.
// Looks: the fill rectangle is stretched from the left to the value, the
// handle is centred on the value, full height (both kept up to date in OnLayout).
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public ComponentT<Slider, Selectable>, public IDragHandler {
 public:
  Slider() = default;
  Slider(const Slider& other);

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;    // optional
  Ref<RectTransform> handleRect;  // optional
  UiEvent<float> onValueChanged;

  float value() const { return Clamp(value_); }
  void SetValue(float v);
  void SetValueWithoutNotify(float v) { value_ = Clamp(v); }
  /// 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  bool UseDragThreshold() const override { return false; }
  void OnLayout() override;
  void RemapRefs(const CloneMap& map) override;
  void Describe(Json& out) const override;

 private:
  float Clamp(float v) const;
  UiRect TrackRect() const;  // reference-view pixels
  void SetFromPointer(Vec2 position);

  float value_ = 0;
  float grabOffset_ = 0;  // pointer x minus handle centre, while dragging the handle
  int dragPointer_ = 0;
  bool dragging_ = false;
};

}  // namespace engine
