/*
 * Cuts simple outlines into convex pieces of limited size and builds convex hulls. Split cleans
 * the outline and makes it counter-clockwise; a convex one is fanned directly, while others are
 * clipped into triangles that TryMerge joins again where the result stays convex. Split returns an
 * empty list when the outline has a non-finite point, no usable area or no ear left to clip. Hull
 * works independently of Split.
 */
#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Compared with cross products, which are twice an area, so it is not a distance.
constexpr float kEps = 1e-7f;

// Positive when the path turns left at b: (0, 0), (1, 0), (1, 1) gives 1. Zero means a straight
// corner.
float Cross3(Vec2 a, Vec2 b, Vec2 c) {
  return Cross(b - a, c - b);
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Counter-clockwise triangle; points on an edge count as inside, so an ear never
  // swallows another corner of the outline.
  return Cross(b - a, p - a) >= -kEps && Cross(c - b, p - b) >= -kEps && Cross(a - c, p - c) >= -kEps;
}

// Every piece starts at corner 0 and shares an edge with the next. Ten corners with a limit of 8
// give 0 to 7, then 0, 7, 8, 9. The limit must be at least 3, or the loop would not advance.
std::vector<std::vector<Vec2>> FanSplit(const std::vector<Vec2>& convex, int maxVertices) {
  std::vector<std::vector<Vec2>> out;
  const int n = int(convex.size());
  if (n <= maxVertices) {
    out.push_back(convex);
    return out;
  }
  for (int i = 1; i < n - 1; i += maxVertices - 2) {
    std::vector<Vec2> piece{convex[0]};
    for (int k = i; k < n && k <= i + maxVertices - 2; ++k) piece.push_back(convex[k]);
    if (piece.size() >= 3) out.push_back(std::move(piece));
  }
  return out;
}

// Merges q into p across their shared edge when the result stays convex and small.
bool TryMerge(const std::vector<Vec2>& p, const std::vector<Vec2>& q, int maxVertices,
              std::vector<Vec2>& merged) {
  const int np = int(p.size()), nq = int(q.size());
  // The two shared corners are counted in both pieces, so two triangles merge into four corners,
  // not six.
  if (np + nq - 2 > maxVertices) return false;
  for (int k = 0; k < np; ++k) {
    Vec2 p0 = p[k], p1 = p[(k + 1) % np];
    for (int l = 0; l < nq; ++l) {
      // Two counter-clockwise neighbours run along their shared edge in opposite directions. Exact
      // comparison works because corners are copied, never recomputed.
      if (!(q[l] == p1 && q[(l + 1) % nq] == p0)) continue;
      merged.clear();
      for (int i = 0; i < np; ++i) merged.push_back(p[(k + 1 + i) % np]);
      for (int i = 2; i < nq; ++i) merged.push_back(q[(l + i) % nq]);
      return ConvexDecomposition::IsConvex(merged);
    }
  }
  return false;
}

}  // namespace

// Twice the area, positive for counter-clockwise order: a unit square gives 2, and an empty list
// gives 0.
float ConvexDecomposition::SignedArea2(const std::vector<Vec2>& points) {
  float a = 0;
  for (size_t i = 0, n = points.size(); i < n; ++i) a += Cross(points[i], points[(i + 1) % n]);
  return a;
}

// Expects counter-clockwise order, since right turns fail. Straight corners pass.
bool ConvexDecomposition::IsConvex(const std::vector<Vec2>& ccw) {
  const size_t n = ccw.size();
  if (n < 3) return false;
  for (size_t i = 0; i < n; ++i)
    if (Cross3(ccw[i], ccw[(i + 1) % n], ccw[(i + 2) % n]) < -kEps) return false;
  return true;
}

// Drops non-finite points and those closer than weld to one already kept, then builds the lower
// and upper chains from left to right and back. The result is counter-clockwise without straight
// corners. Fewer than three points come back when the input has no area, so callers must check the
// size.
std::vector<Vec2> ConvexDecomposition::Hull(std::vector<Vec2> points, float weld) {
  std::vector<Vec2> unique;
  for (Vec2 p : points) {
    bool dup = false;
    for (Vec2 u : unique)
      if ((u - p).LengthSquared() < weld * weld) dup = true;
    if (!dup && std::isfinite(p.x) && std::isfinite(p.y)) unique.push_back(p);
  }
  if (unique.size() < 3) return unique;
  std::sort(unique.begin(), unique.end(),
            [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Vec2> hull(2 * unique.size());
  size_t k = 0;
  for (size_t i = 0; i < unique.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 1] - hull[k - 2], unique[i] - hull[k - 2]) <= 0) --k;
    hull[k++] = unique[i];
  }
  // The bound t keeps the upper chain from removing points of the finished lower chain.
  for (size_t i = unique.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(hull[k - 1] - hull[k - 2], unique[i - 1] - hull[k - 2]) <= 0) --k;
    hull[k++] = unique[i - 1];
  }
  // The upper chain ends on the starting point, so the repeated last entry is cut off.
  hull.resize(k > 0 ? k - 1 : 0);
  return hull;
}

std::vector<std::vector<Vec2>> ConvexDecomposition::Split(const std::vector<Vec2>& outline, int maxVertices) {
  std::vector<Vec2> pts;
  for (Vec2 p : outline) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
    if (pts.empty() || (pts.back() - p).LengthSquared() > 1e-12f) pts.push_back(p);
  }
  while (pts.size() > 1 && (pts.front() - pts.back()).LengthSquared() <= 1e-12f) pts.pop_back();
  if (pts.size() < 3) return {};
  const float area2 = SignedArea2(pts);
  if (std::fabs(area2) < 1e-9f) return {};
  if (area2 < 0) std::reverse(pts.begin(), pts.end());
  if (IsConvex(pts)) return FanSplit(pts, maxVertices);

  // Ear clipping.
  std::vector<std::vector<Vec2>> polys;
  std::vector<Vec2> ring = pts;
  // Each pass removes one corner or returns, so this count is only an upper limit on the loop.
  size_t guard = ring.size() * ring.size() + 16;
  while (ring.size() > 3 && guard-- > 0) {
    const size_t m = ring.size();
    bool clipped = false;
    for (size_t i = 0; i < m; ++i) {
      Vec2 a = ring[(i + m - 1) % m], b = ring[i], c = ring[(i + 1) % m];
      float turn = Cross3(a, b, c);
      if (std::fabs(turn) <= kEps) {  // a straight corner: drop it
        ring.erase(ring.begin() + long(i));
        clipped = true;
        break;
      }
      if (turn < 0) continue;  // reflex corner
      bool empty = true;
      for (size_t j = 0; j < m && empty; ++j) {
        if (j == i || j == (i + m - 1) % m || j == (i + 1) % m) continue;
        Vec2 p = ring[j];
        // Where the outline touches itself, another corner can have the same coordinates as one of
        // these three; it must not block the ear.
        if (p == a || p == b || p == c) continue;
        if (InTriangle(p, a, b, c)) empty = false;
      }
      if (!empty) continue;
      polys.push_back({a, b, c});
      ring.erase(ring.begin() + long(i));
      clipped = true;
      break;
    }
    if (!clipped) return {};  // no ear: the outline crosses itself
  }
  if (ring.size() == 3 && std::fabs(SignedArea2(ring)) > 1e-9f) polys.push_back(ring);

  // Greedy merging of neighbours.
  bool merged = true;
  std::vector<Vec2> tmp;
  // The search restarts after each merge, as the grown piece may now fit an earlier neighbour. An
  // L with six corners becomes four triangles, then two quads when the limit is at least 4.
  while (merged) {
    merged = false;
    for (size_t i = 0; i < polys.size() && !merged; ++i) {
      for (size_t j = i + 1; j < polys.size() && !merged; ++j) {
        if (TryMerge(polys[i], polys[j], maxVertices, tmp)) {
          polys[i] = tmp;
          polys.erase(polys.begin() + long(j));
          merged = true;
        }
      }
    }
  }
  return polys;
}

}  // namespace engine
