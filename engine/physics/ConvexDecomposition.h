#pragma once
// Splits a simple polygon into convex pieces of at most `maxVertices` corners:
// ear-clipping triangulation, then greedy merging of neighbours while the union
// stays convex. Points may wind either way; pieces come out counter-clockwise.
#include <vector>

#include "engine/base/Vec2.h"

namespace engine {

class ConvexDecomposition {
 public:
  /// Empty when the outline has fewer than 3 usable points or cannot be triangulated
  /// (self-intersecting).
  static std::vector<std::vector<Vec2>> Split(const std::vector<Vec2>& outline, int maxVertices);
  /// Twice the signed area (positive counter-clockwise).
  static float SignedArea2(const std::vector<Vec2>& points);
  static bool IsConvex(const std::vector<Vec2>& ccwPoints);
  /// Convex hull, counter-clockwise, with points closer than `weld` merged.
  static std::vector<Vec2> Hull(std::vector<Vec2> points, float weld);
};

}  // namespace engine
