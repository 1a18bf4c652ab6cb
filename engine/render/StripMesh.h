#pragma once
// Turns a polyline in screen pixels, with a width and a colour at each point,
// into flat-coloured triangles: the body of line and trail renderers. Joints
// are mitred (limited to twice the half width so sharp turns do not spike).
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class StripMesh {
 public:
  /// `points`, `widths` (pixels) and `colors` have one entry per point; fewer
  /// than two points draw nothing. Consecutive duplicate points are skipped.
  static void Append(const std::vector<Vec2>& points, const std::vector<float>& widths,
                     const std::vector<Color>& colors, BlendMode blend, DrawList& list);
};

}  // namespace engine
