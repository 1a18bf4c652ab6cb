/*
 * Draws a point list as a strip whose width and colour follow the distance travelled. Draw needs
 * at least two points, the case for which ScreenBounds returns true. It fills the context's
 * scratch arrays in two passes, since the total length must be known before any fraction of it.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/render/StripMesh.h"
#include "engine/scene/GameObject.h"

namespace engine {

LineRenderer::LineRenderer() {
  sortingLayer = SortingLayers::Effects;
}

Vec2 LineRenderer::WorldPoint(size_t i) const {
  const Vec2 p = positions[i].xy();
  return useWorldSpace ? p : gameObject()->transform().TransformPoint(p);
}

bool LineRenderer::ScreenBounds(const RenderView& view, ScreenRect& out) const {
  if (positions.size() < 2) return false;
  out = ScreenRect::Empty();
  for (size_t i = 0; i < positions.size(); ++i) out.Add(view.ToScreen(WorldPoint(i)));
  out.Grow(std::max(startWidth, endWidth) * view.pixelsPerUnit);
  return true;
}

void LineRenderer::Draw(RenderContext& ctx) const {
  const size_t n = positions.size();
  ctx.points.clear();
  ctx.widths.clear();
  ctx.colors.clear();
  // Fractions along the length, first stored in `widths`.
  float total = 0;
  // Starting at the first point makes its distance 0.
  Vec2 prev = WorldPoint(0);
  for (size_t i = 0; i < n; ++i) {
    const Vec2 w = WorldPoint(i);
    total += Distance(prev, w);
    prev = w;
    ctx.points.push_back(ctx.view->ToScreen(w));
    ctx.widths.push_back(total);
  }
  const Color m = materialColor();
  for (size_t i = 0; i < n; ++i) {
    // Reads the stored distance before the next line replaces it with a pixel width: distances 0,
    // 1 and 4 give 0, 0.25 and 1. If all points coincide, the index supplies the fraction instead
    // of 0 / 0.
    const float t = total > 0 ? ctx.widths[i] / total : float(i) / float(n - 1);
    ctx.widths[i] = (startWidth + (endWidth - startWidth) * t) * ctx.view->pixelsPerUnit;
    Color c = Color::Lerp(startColor, endColor, t);
    ctx.colors.push_back({c.r * m.r, c.g * m.g, c.b * m.b, c.a * m.a});
  }
  StripMesh::Append(ctx.points, ctx.widths, ctx.colors, blendMode(), *ctx.list);
}

}  // namespace engine
