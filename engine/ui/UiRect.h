#pragma once
// An axis-aligned rectangle in user-interface coordinates: x right, y down,
// (x, y) the top-left corner. Used for canvas units and for reference-view
// pixels alike; each use says which.
#include <algorithm>

#include "engine/base/Vec2.h"

namespace engine {

struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 min() const { return {x, y}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// Edges included on the top-left, excluded on the bottom-right, so that
  /// two rectangles that touch never both contain a point.
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  UiRect Intersect(const UiRect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  UiRect Scaled(float s) const { return {x * s, y * s, width * s, height * s}; }
  bool operator==(const UiRect&) const = default;
};

/// Where content sits inside a rectangle: three columns by three rows.
enum class TextAnchor : unsigned char {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

/// 0, 0.5 or 1 across (left, centre, right) and down (upper, middle, lower).
inline Vec2 AnchorFraction(TextAnchor a) {
  const int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine
