/*
 * Records where an object has been and draws those points as a ribbon styled by their age.
 * LateUpdate expires old points and appends new ones in time order; ScreenBounds and Draw only
 * read them. Draw converts each point to a pixel position, width and colour in the context's
 * shared buffers, which StripMesh then turns into triangles.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/render/StripMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace engine {

TrailRenderer::TrailRenderer() {
  sortingLayer = SortingLayers::Effects;
  colorGradient = Gradient::TwoColors(Color::White, Color{1, 1, 1, 0});
}

TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : ComponentT<TrailRenderer, Renderer>(other),
      time(other.time),
      widthMultiplier(other.widthMultiplier),
      widthCurve(other.widthCurve),
      colorGradient(other.colorGradient),
      minVertexDistance(other.minVertexDistance),
      emitting(other.emitting) {}

void TrailRenderer::OnEnable() {
  Renderer::OnEnable();
  points_.clear();  // a re-enabled trail does not bridge the gap it was away
}

void TrailRenderer::Expire(double now) {
  size_t drop = 0;
  while (drop < points_.size() && now - points_[drop].time > time) ++drop;
  if (drop) points_.erase(points_.begin(), points_.begin() + long(drop));
}

void TrailRenderer::LateUpdate() {
  const double now = Time::time();
  // Expiry comes before the emitting check so that a stopped trail still runs out.
  Expire(now);
  if (!emitting) return;
  const Vec2 p = transform().position().xy();
  if (points_.empty() || Distance(points_.back().position, p) >= minVertexDistance)
    points_.push_back({p, now});
}

bool TrailRenderer::ScreenBounds(const RenderView& view, ScreenRect& out) const {
  if (points_.empty()) return false;
  out = ScreenRect::Empty();
  for (const Point& p : points_) out.Add(view.ToScreen(p.position));
  out.Add(view.ToScreen(gameObject()->transform().position().xy()));
  // A mitred joint reaches up to twice the half width, so the box grows by the full width; the 1
  // covers an empty curve.
  float maxWidth = 1;
  for (const auto& k : widthCurve.keys()) maxWidth = std::max(maxWidth, k.value);
  out.Grow(maxWidth * widthMultiplier * view.pixelsPerUnit);
  return true;
}

void TrailRenderer::Draw(RenderContext& ctx) const {
  const double now = Time::time();
  // Keeps the division below finite when time is 0 or less.
  const float life = time > 0 ? time : 1e-3f;
  ctx.points.clear();
  ctx.widths.clear();
  ctx.colors.clear();
  const Color m = materialColor();
  auto add = [&](Vec2 world, double born) {
    // With time 0.25, a point 0.1 seconds old gets u = 0.4; the clamp holds points that outlive
    // their time before the next LateUpdate.
    const float u = std::clamp(float((now - born) / life), 0.0f, 1.0f);
    const float w = (widthCurve.empty() ? 1.0f : widthCurve.Evaluate(u)) * widthMultiplier;
    const Color c = colorGradient.Evaluate(u);
    ctx.points.push_back(ctx.view->ToScreen(world));
    ctx.widths.push_back(std::max(w, 0.0f) * ctx.view->pixelsPerUnit);
    ctx.colors.push_back({c.r * m.r, c.g * m.g, c.b * m.b, c.a * m.a});
  };
  for (const Point& p : points_) add(p.position, p.time);
  // The head follows the object between recorded points.
  if (emitting) add(gameObject()->transform().position().xy(), now);
  StripMesh::Append(ctx.points, ctx.widths, ctx.colors, blendMode(), *ctx.list);
}

}  // namespace engine
