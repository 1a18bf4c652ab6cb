/*
 * Walks a polyline and emits two triangles per segment between distinct points. Each joint's edge
 * vertices are computed once and carried into the next segment, so neighbours meet without a gap.
 * The first and last points get plain perpendicular ends.
 */
#include "engine/render/StripMesh.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

Vec2 Perp(Vec2 d) {
  return {-d.y, d.x};
}

// Offset of point i's edge vertices from the point (half width along the mitre).
Vec2 Miter(Vec2 prevDir, Vec2 nextDir, float halfWidth) {
  const Vec2 n0 = Perp(prevDir), n1 = Perp(nextDir);
  Vec2 m = (n0 + n1).Normalized();
  if (m.LengthSquared() == 0) m = n0;  // a full turn back: use the incoming normal
  // This is the cosine of half the turn: at 90 degrees it is 0.71, so a half width of 4 becomes
  // 5.7; the floor of 0.5 caps it at 8.
  const float cosine = std::max(Dot(m, n0), 0.5f);
  return m * (halfWidth / cosine);
}

}  // namespace

void StripMesh::Append(const std::vector<Vec2>& points, const std::vector<float>& widths,
                       const std::vector<Color>& colors, BlendMode blend, DrawList& list) {
  assert(points.size() == widths.size() && points.size() == colors.size());
  const size_t n = points.size();
  if (n < 2) return;
  auto nextDistinct = [&](size_t i) {
    // Distance is measured from point i, so following points within 0.001 pixel of it are passed
    // over, along with their widths and colours.
    size_t j = i + 1;
    while (j < n && (points[j] - points[i]).LengthSquared() < 1e-6f) ++j;
    return j;
  };
  size_t i = 0;
  size_t j = nextDistinct(0);
  if (j >= n) return;
  Vec2 prevDir = (points[j] - points[i]).Normalized();
  Vec2 off = Perp(prevDir) * (widths[i] * 0.5f);
  Vec2 left = points[i] + off, right = points[i] - off;
  while (j < n) {
    const size_t k = nextDistinct(j);
    const Vec2 dir = (points[j] - points[i]).Normalized();
    const Vec2 nextDir = k < n ? (points[k] - points[j]).Normalized() : dir;
    const Vec2 o = Miter(dir, nextDir, widths[j] * 0.5f);
    const Vec2 l2 = points[j] + o, r2 = points[j] - o;
    const DrawVertex v[6] = {{left, colors[i], {0, 0}}, {l2, colors[j], {1, 0}}, {r2, colors[j], {1, 1}},
                             {left, colors[i], {0, 0}}, {r2, colors[j], {1, 1}}, {right, colors[i], {0, 1}}};
    list.AddTriangles(0, v, 6, blend);
    left = l2, right = r2;
    i = j;
    j = k;
    prevDir = dir;
  }
}

}  // namespace engine
