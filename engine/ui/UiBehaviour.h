#pragma once
// Base of the user-interface components. The UiSystem walks every active
// canvas each frame and calls these hooks on the active and enabled UI
// components it finds, in hierarchy order (parents before children, earlier
// siblings before later ones):
//   OnLayout       sizes and places children (layout groups, fitters) and
//                  refreshes the look from the state (tints, slider handles);
//                  components that must run before the others on the same
//                  object return a lower LayoutOrder (fitters: 0, others: 1)
//   OnLateLayout   after all sizes are known (scroll views clamp their content)
//   Paint          back to front, into the frame's draw list
// Layout runs at the start of every frame (before pointer events are routed)
// and again before painting, so hit tests use what was last drawn and drawing
// shows the end of the frame.
#include "engine/base/JsonUtil.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform;
class Canvas;
class UiPainter;

class UiBehaviour : public Component {
 public:
  UiBehaviour() = default;
  UiBehaviour(const UiBehaviour&) = default;

  /// The RectTransform on the same object (nullptr when there is none).
  RectTransform* rectTransform() const;
  /// This object's rectangle in reference-view pixels (empty without a RectTransform).
  UiRect screenRect() const;

  virtual int LayoutOrder() const { return 1; }
  virtual void OnLayout() {}
  virtual void OnLateLayout() {}
  virtual void Paint(UiPainter&) {}
  /// Adds this component's state to the object's entry in the UI dump.
  virtual void Describe(Json&) const {}
};

}  // namespace engine
