/*
 * Converts circles, boxes and polygons from object space to Box2D shapes in body space and
 * collects them in shapes_. Boxes and polygon pieces share one path, AddConvexInBody, which
 * rebuilds the hull after mapping and cuts it to Box2D's corner limit. Input that is too small is
 * logged with the owner's name and adds nothing.
 */
#include "engine/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/ConvexDecomposition.h"

namespace engine {

namespace {
constexpr float kMinRadius = 0.0005f;
constexpr float kMinArea2 = 2e-6f;
}  // namespace

ShapeBuilder::ShapeBuilder(const Affine2& toBody, std::string owner)
    : toBody_(toBody), owner_(std::move(owner)) {}

void ShapeBuilder::AddCircle(Vec2 center, float radius) {
  // A circle cannot become an ellipse, so the larger axis stretch wins: radius 0.5 under scale (2,
  // 3) gives 1.5.
  const float scale = std::max(std::hypot(toBody_.a, toBody_.b), std::hypot(toBody_.c, toBody_.d));
  const float r = radius * scale;
  // Written as a negated comparison so that NaN is rejected too.
  if (!(r >= kMinRadius) || !std::isfinite(r)) {
    Log::Info("collider on " + owner_ + ": circle radius " + std::to_string(radius) + " too small; no shape");
    return;
  }
  Shape s;
  s.isCircle = true;
  s.circle.m_p = b2conv::ToB2(toBody_.Apply(center));
  s.circle.m_radius = r;
  shapes_.push_back(s);
}

void ShapeBuilder::AddBox(Vec2 center, Vec2 size, float angleDegrees) {
  // A negative size gives the same box as its positive value.
  const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
  const float a = angleDegrees * b2conv::kDegToRad;
  const float cs = std::cos(a), sn = std::sin(a);
  std::vector<Vec2> pts;
  for (Vec2 corner : {Vec2{-hx, -hy}, Vec2{hx, -hy}, Vec2{hx, hy}, Vec2{-hx, hy}}) {
    Vec2 local{center.x + cs * corner.x - sn * corner.y, center.y + sn * corner.x + cs * corner.y};
    pts.push_back(toBody_.Apply(local));
  }
  AddConvexInBody(std::move(pts));
}

void ShapeBuilder::AddPolygon(const std::vector<Vec2>& points) {
  auto pieces = ConvexDecomposition::Split(points, b2_maxPolygonVertices);
  if (pieces.empty()) {
    Log::Info("collider on " + owner_ + ": polygon of " + std::to_string(points.size()) +
              " points is degenerate or crosses itself; no shape");
    return;
  }
  for (auto& piece : pieces) {
    // Splitting comes first, in local space; an affine map keeps each piece convex.
    for (Vec2& p : piece) p = toBody_.Apply(p);
    AddConvexInBody(std::move(piece));
  }
}

void ShapeBuilder::AddConvexInBody(std::vector<Vec2> points) {
  // Mirroring in the map reverses the corner order, so the hull is built again here, after the
  // mapping.
  std::vector<Vec2> hull = ConvexDecomposition::Hull(std::move(points), 0.5f * b2_linearSlop);
  if (hull.size() < 3 || ConvexDecomposition::SignedArea2(hull) < kMinArea2) {
    Log::Info("collider on " + owner_ + ": shape has no area; no shape");
    return;
  }
  // The hull may have more corners than a simulation polygon: fan it into pieces.
  const int n = int(hull.size());
  const int maxV = b2_maxPolygonVertices;
  // Each piece starts at corner 0 and shares an edge with the next one. With a limit of 8, a
  // 12-corner hull gives 0, 1–7 and then 0, 7–11.
  for (int i = 1; i < n - 1; i += maxV - 2) {
    b2Vec2 v[b2_maxPolygonVertices];
    int count = 0;
    v[count++] = b2conv::ToB2(hull[0]);
    for (int k = i; k < n && k <= i + maxV - 2; ++k) v[count++] = b2conv::ToB2(hull[k]);
    if (count < 3) continue;
    std::vector<Vec2> piece;
    for (int k = 0; k < count; ++k) piece.push_back(b2conv::FromB2(v[k]));
    if (ConvexDecomposition::SignedArea2(piece) < kMinArea2) continue;
    Shape s;
    s.polygon.Set(v, count);
    shapes_.push_back(s);
  }
}

}  // namespace engine
