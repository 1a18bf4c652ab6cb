#pragma once
// Base of the layout groups: components that place (and may size) their
// children. A group drives every active child that has a RectTransform and no
// LayoutElement with ignoreLayout: it anchors the child at its own top-left
// corner and sets the child's position and size in OnLayout, every frame.
//
// Preferred size of an object (used by groups and ContentSizeFitter), per axis:
// a LayoutElement's preferred value when set, else the preferred size of a
// layout group on the object, else that of a Text on it (width unwrapped,
// height wrapped at the width it gets), else its current size.
#include <vector>

#include "engine/ui/UiBehaviour.h"

namespace engine {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public UiBehaviour {
 public:
  RectOffset padding;                                 // canvas units inside the group's rectangle
  TextAnchor childAlignment = TextAnchor::UpperLeft;  // where the children sit when they leave room

  /// Size the group would like, padding included, in canvas units. `width`
  /// is the width it will get (for groups whose height depends on it); ≤ 0: its current width.
  virtual Vec2 PreferredSize(float width = -1) const = 0;

  /// Preferred size of any UI object (see the file comment).
  /// `current`: the object's size when the caller knows it already.
  static Vec2 PreferredSizeOf(const RectTransform* rt, float widthHint = -1, const Vec2* current = nullptr);

 protected:
  /// The children this group drives, in sibling order.
  std::vector<RectTransform*> LayoutChildren() const;
  /// Places a child at (x, y) from this group's top-left corner with size (w, h).
  static void SetChildRect(RectTransform* child, float x, float y, float w, float h);
};

}  // namespace engine
