#pragma once
// What one frame is drawn through: the main camera's map from world units to
// reference-view pixels (1280×720, y down) and the visible rectangle.
#include <algorithm>

#include "engine/scene/Transform.h"

namespace engine {

/// An axis-aligned rectangle in reference pixels.
struct ScreenRect {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;

  static ScreenRect Empty() { return {1e30f, 1e30f, -1e30f, -1e30f}; }
  void Add(Vec2 p) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  void Grow(float by) {
    minX -= by;
    minY -= by;
    maxX += by;
    maxY += by;
  }
  bool Overlaps(const ScreenRect& o) const {
    return minX <= o.maxX && maxX >= o.minX && minY <= o.maxY && maxY >= o.minY;
  }
};

struct RenderView {
  static constexpr float kWidth = 1280;  // reference view, pixels
  static constexpr float kHeight = 720;

  Affine2 worldToScreen;     // world units → reference pixels
  float pixelsPerUnit = 72;  // reference pixels per world unit
  ScreenRect screen{0, 0, kWidth, kHeight};

  Vec2 ToScreen(Vec2 world) const { return worldToScreen.Apply(world); }
  bool Visible(const ScreenRect& r) const { return screen.Overlaps(r); }
};

}  // namespace engine
