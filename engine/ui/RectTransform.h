#pragma once
// The rectangle of a user-interface object, computed from its parent's.
//
// Coordinates are canvas units, x right and y DOWN, origin at the canvas's
// top-left corner (a canvas unit is a reference pixel times the canvas's scale
// factor; see Canvas). Anchors are fractions of the parent rectangle: (0, 0)
// its top-left, (1, 1) its bottom-right.
//
//   anchor box   = the parent rectangle between anchorMin and anchorMax
//   size         = anchor box size + sizeDelta
//   pivot point  = anchor box origin + anchor box size × pivot + anchoredPosition
//   rectangle    = placed so that its own pivot fraction sits on the pivot point
//
// So with both anchors at one point, sizeDelta is the size and
// anchoredPosition the offset of the pivot from that point; with anchors
// (0, 0) and (1, 1), sizeDelta (-20, -20) is the parent inset by 10 on each side.
// The object of a root Canvas always covers the whole canvas. Layout groups and
// size fitters write these fields of the children they drive.
//
// Independent of the object's Transform: widgets never move the Transform.
#include "engine/base/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;

class RectTransform final : public ComponentT<RectTransform> {
 public:
  // ---- designer fields (canvas units / fractions) ----
  Vec2 anchorMin{0.5f, 0.5f};  // default: both anchors at the parent's centre
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};       // fraction of the own rectangle; (0, 0) top-left
  Vec2 anchoredPosition{0, 0};  // canvas units, y down
  Vec2 sizeDelta{100, 100};     // canvas units

  // ---- shorthands that set the fields above ----
  /// Anchored to one point of the parent (a corner, an edge middle or the
  /// centre) with the same pivot, at `offset` from it, of `size`.
  void Place(TextAnchor where, Vec2 offset, Vec2 size);
  /// Fills the parent minus the given insets.
  void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
  /// Sets the size, keeping anchors and pivot.
  void SetSize(Vec2 size);

  /// The rectangle in canvas units (see the file comment).
  UiRect rect() const;
  /// The rectangle in reference-view pixels (rect × the canvas scale factor).
  UiRect screenRect() const;
  /// The parent's rectangle in canvas units (the whole canvas at the top).
  UiRect parentRect() const;
  /// The nearest RectTransform above this one (nullptr at a canvas root).
  RectTransform* parentRectTransform() const;
  /// The root canvas this object is drawn on (nullptr outside any canvas).
  Canvas* canvas() const;
  /// Canvas units to reference pixels (1 outside any canvas).
  float scaleFactor() const;

  /// This rectangle placed in a given parent rectangle.
  UiRect Local(const UiRect& parent) const;
};

}  // namespace engine
