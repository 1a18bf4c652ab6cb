#pragma once
// A flat-coloured line through a list of points: bullet traces, laser
// beams, aiming guides. Width and colour run from the start to the end
// value along the line's length.
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Vec3.h"

namespace engine {

class LineRenderer : public ComponentT<LineRenderer, Renderer> {
 public:
  LineRenderer();

  // ---- designer fields ----
  std::vector<Vec3> positions;      // the points, in order
  bool useWorldSpace = true;        // true: points are world positions; false: local to the object
  float startWidth = 0.1f;          // world units at the first point; default 0.1
  float endWidth = 0.1f;            // world units at the last point; default 0.1
  Color startColor = Color::White;  // at the first point
  Color endColor = Color::White;    // at the last point

  int positionCount() const { return int(positions.size()); }
  void SetPositionCount(int count) { positions.resize(size_t(count < 0 ? 0 : count)); }
  /// Out-of-range indices are ignored.
  void SetPosition(int index, Vec3 p) {
    if (index >= 0 && index < positionCount()) positions[size_t(index)] = p;
  }
  void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }

  bool ScreenBounds(const RenderView& view, ScreenRect& out) const override;
  void Draw(RenderContext& ctx) const override;

 private:
  Vec2 WorldPoint(size_t i) const;
};

}  // namespace engine
