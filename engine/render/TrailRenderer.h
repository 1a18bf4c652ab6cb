#pragma once
// A fading ribbon behind a moving object: arrows, thrown items, projectiles.
// Each frame (LateUpdate, game time) the object's position is recorded when
// it has moved at least minVertexDistance; points older than `time` seconds
// are dropped. Along the ribbon, u runs from 0 at the object (newest) to 1
// at the oldest point; width = widthCurve(u) × widthMultiplier and colour =
// colorGradient(u). The trail stops with game time (pause).
#include <vector>

#include "engine/base/Curve.h"
#include "engine/base/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public ComponentT<TrailRenderer, Renderer> {
 public:
  TrailRenderer();
  /// Copies designer fields; the copy starts without recorded points.
  TrailRenderer(const TrailRenderer& other);

  // ---- designer fields ----
  float time = 0.25f;               // seconds a point lives; default 0.25
  float widthMultiplier = 0.1f;     // world units; default 0.1
  Curve widthCurve;                 // over u; no keys: 1 everywhere
  Gradient colorGradient;           // over u; default white fading to transparent
  float minVertexDistance = 0.05f;  // world units between recorded points; default 0.05
  bool emitting = true;             // false: records nothing new, old points still fade

  /// Forgets every recorded point.
  void Clear() { points_.clear(); }
  int pointCount() const { return int(points_.size()); }

  /// Records the position and drops expired points.
  void LateUpdate() override;
  void OnEnable() override;

  bool ScreenBounds(const RenderView& view, ScreenRect& out) const override;
  void Draw(RenderContext& ctx) const override;

 private:
  struct Point {
    Vec2 position;
    double time;
  };
  void Expire(double now);
  std::vector<Point> points_;  // oldest first
};

}  // namespace engine
