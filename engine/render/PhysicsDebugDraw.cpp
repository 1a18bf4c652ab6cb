/*
 * Turns world-space physics shapes into triangles and lines in the draw list. DrawCircle
 * approximates a circle by a polygon, DrawPolygon fills and outlines it, and DrawSegment converts
 * the end points to screen pixels, so callers pass world coordinates throughout.
 */
#include "engine/render/PhysicsDebugDraw.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kLineWidth = 1.5f;
constexpr int kCircleSegments = 24;
}  // namespace

void PhysicsDebugDraw::DrawSegment(Vec2 a, Vec2 b, Color color) {
  list_.AddLine(view_.ToScreen(a), view_.ToScreen(b), kLineWidth, color);
}

void PhysicsDebugDraw::DrawPolygon(const Vec2* points, int count, Color color, bool filled) {
  if (!points || count < 2) return;
  if (filled && count >= 3) {
    Color fill = color;
    fill.a *= 0.25f;
    const Vec2 first = view_.ToScreen(points[0]);
    // Fans out from the first point, which fits convex shapes; 5 points give 3 triangles.
    for (int i = 1; i + 1 < count; ++i) {
      const DrawVertex tri[3] = {{first, fill, {}},
                                 {view_.ToScreen(points[i]), fill, {}},
                                 {view_.ToScreen(points[i + 1]), fill, {}}};
      list_.AddTriangles(0, tri, 3);
    }
  }
  // The modulo closes the outline; being drawn last, it lies over the fill.
  for (int i = 0; i < count; ++i) DrawSegment(points[i], points[(i + 1) % count], color);
}

void PhysicsDebugDraw::DrawCircle(Vec2 center, float radius, Color color, bool filled) {
  Vec2 ring[kCircleSegments];
  for (int i = 0; i < kCircleSegments; ++i) {
    const float a = 6.2831853f * float(i) / kCircleSegments;
    ring[i] = center + Vec2{std::cos(a), std::sin(a)} * radius;
  }
  DrawPolygon(ring, kCircleSegments, color, filled);
}

}  // namespace engine
