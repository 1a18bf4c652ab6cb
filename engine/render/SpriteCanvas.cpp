/*
 * Paints sprites in software. A Shape gives the signed distance from a point to its edge, a
 * coverage function turns that distance into an opacity from 0 to 1, and Blend composites the
 * Paint's colour into a float pixel buffer. Fill, Stroke and Shadow share the loop in Cover and
 * differ in margin, offset and coverage curve. Finish converts the buffer to 8-bit RGBA. While an
 * Unpainted object is alive, new canvases on its thread get no pixel buffer: drawing on them does
 * nothing, yet Finish still returns an image of the right size.
 */
#include "engine/render/SpriteCanvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Clamp01(float v) {
  return v < 0 ? 0 : v > 1 ? 1 : v;
}
// Smoothstep for t in 0..1: the slope is zero at both ends, so a shadow fades in and out without a
// visible crease.
float Smooth(float t) {
  return t * t * (3 - 2 * t);
}
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
uint8_t ToByte(float v) {
  return uint8_t(std::lround(Clamp01(v) * 255.0f));
}

}  // namespace

Color Paint::At(Vec2 p) const {
  switch (kind) {
    case Kind::Solid:
      return from;
    case Kind::Linear: {
      // Projects p onto the line from p0 to p1; past either end the end colour continues. With p0
      // (0,0), p1 (10,0) and p (5,8), t is 50 / 100 = 0.5. Coincident points give plain `from`.
      const Vec2 d = p1 - p0;
      const float len2 = d.LengthSquared();
      return Mix(from, to, len2 > 0 ? Clamp01(Dot(p - p0, d) / len2) : 0);
    }
    case Kind::Radial:
      return Mix(from, to, radius > 0 ? Clamp01(Distance(p, p0) / radius) : 1);
  }
  return from;
}

// ---- shapes ----

Shape Shape::Rect(float x, float y, float w, float h, float cornerRadius) {
  Shape s;
  s.kind_ = Kind::Box;
  s.a_ = {x + w * 0.5f, y + h * 0.5f};
  s.b_ = {std::abs(w) * 0.5f, std::abs(h) * 0.5f};
  // At most half the shorter side: a 20×10 box asked for radius 8 gets 5. The absolute half sizes
  // keep the upper bound from going below 0, which std::clamp requires.
  s.radius_ = std::clamp(cornerRadius, 0.0f, std::min(s.b_.x, s.b_.y));
  s.min_ = s.a_ - s.b_;
  s.max_ = s.a_ + s.b_;
  return s;
}

Shape Shape::Circle(Vec2 centre, float radius) {
  return Ellipse(centre, radius, radius);
}

Shape Shape::Ellipse(Vec2 centre, float rx, float ry) {
  Shape s;
  s.kind_ = Kind::Ellipse;
  s.a_ = centre;
  // The floor keeps the divisions by the radii in Distance finite.
  s.b_ = {std::max(std::abs(rx), 1e-3f), std::max(std::abs(ry), 1e-3f)};
  s.min_ = centre - s.b_;
  s.max_ = centre + s.b_;
  return s;
}

Shape Shape::Capsule(Vec2 a, Vec2 b, float radius) {
  Shape s;
  s.kind_ = Kind::Capsule;
  s.a_ = a;
  s.b_ = b;
  s.radius_ = std::abs(radius);
  s.min_ = {std::min(a.x, b.x) - s.radius_, std::min(a.y, b.y) - s.radius_};
  s.max_ = {std::max(a.x, b.x) + s.radius_, std::max(a.y, b.y) + s.radius_};
  return s;
}

Shape Shape::Polygon(std::vector<Vec2> points) {
  Shape s;
  s.kind_ = Kind::Polygon;
  s.points_ = std::move(points);
  if (s.points_.empty()) return s;
  s.min_ = s.max_ = s.points_[0];
  for (Vec2 p : s.points_) {
    s.min_ = {std::min(s.min_.x, p.x), std::min(s.min_.y, p.y)};
    s.max_ = {std::max(s.max_.x, p.x), std::max(s.max_.y, p.y)};
  }
  return s;
}

// Negative inside, zero on the edge, positive outside, in canvas pixels. Polygons with fewer than
// three points report a huge distance, so they get no coverage.
float Shape::Distance(Vec2 p) const {
  switch (kind_) {
    case Kind::Box: {
      // Measures to a box shrunk by the corner radius, then subtracts the radius, which rounds the
      // corners. Half size (10,5), radius 2, p 11 right of the centre: q is (3,-3), and the result
      // is 3 + 0 - 2 = 1.
      const Vec2 q{std::abs(p.x - a_.x) - (b_.x - radius_), std::abs(p.y - a_.y) - (b_.y - radius_)};
      const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
      return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - radius_;
    }
    case Kind::Ellipse: {
      const Vec2 d = p - a_;
      if (b_.x == b_.y) return d.Length() - b_.x;
      // Distance estimate: exact on the edge, good enough for antialiasing.
      const float k0 = Vec2{d.x / b_.x, d.y / b_.y}.Length();
      const float k1 = Vec2{d.x / (b_.x * b_.x), d.y / (b_.y * b_.y)}.Length();
      // At the centre both k0 and k1 are 0, and the formula below would divide zero by zero.
      if (k1 <= 0) return -std::min(b_.x, b_.y);
      return k0 * (k0 - 1) / k1;
    }
    case Kind::Capsule: {
      const Vec2 pa = p - a_, ba = b_ - a_;
      const float len2 = ba.LengthSquared();
      const float h = len2 > 0 ? Clamp01(Dot(pa, ba) / len2) : 0;
      return (pa - ba * h).Length() - radius_;
    }
    case Kind::Polygon: {
      const size_t n = points_.size();
      if (n < 3) return 1e9f;
      float d = (p - points_[0]).LengthSquared();
      float sign = 1;
      // j trails i by one, so the first pass covers the edge that closes the polygon.
      for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const Vec2 e = points_[j] - points_[i];
        const Vec2 w = p - points_[i];
        const float len2 = e.LengthSquared();
        const Vec2 b = w - e * (len2 > 0 ? Clamp01(Dot(w, e) / len2) : 0);
        d = std::min(d, b.LengthSquared());
        // Even-odd test: each edge crossing p's horizontal on one side of p flips the sign, so
        // winding direction does not matter. Pairing >= with < counts a vertex shared by two edges
        // once.
        const bool c1 = p.y >= points_[i].y, c2 = p.y<points_[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
      }
      return sign * std::sqrt(d);
    }
  }
  return 1e9f;
}

// ---- canvas ----

namespace {
thread_local bool tUnpainted = false;
}

SpriteCanvas::Unpainted::Unpainted() : before_(tUnpainted) {
  tUnpainted = true;
}
// Restores the earlier value instead of false, so nested scopes work.
SpriteCanvas::Unpainted::~Unpainted() {
  tUnpainted = before_;
}

SpriteCanvas::SpriteCanvas(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      px_(tUnpainted ? 0 : size_t(width_) * size_t(height_), Color::Clear) {}

void SpriteCanvas::Clear(Color c) {
  std::fill(px_.begin(), px_.end(), c);
}

// Source-over with straight alpha. Alpha 0.5 over 0.5 gives outA 0.75, with the new colour
// weighted 2/3 and the old 1/3.
void SpriteCanvas::Blend(int x, int y, Color s) {
  if (px_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_ || s.a <= 0) return;
  Color& d = px_[size_t(y) * size_t(width_) + size_t(x)];
  const float sa = Clamp01(s.a);
  const float outA = sa + d.a * (1 - sa);
  if (outA <= 0) return;
  const float kd = d.a * (1 - sa) / outA, ks = sa / outA;
  d = {s.r * ks + d.r * kd, s.g * ks + d.g * kd, s.b * ks + d.b * kd, outA};
}

Color SpriteCanvas::PixelAt(int x, int y) const {
  if (px_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear;
  return px_[size_t(y) * size_t(width_) + size_t(x)];
}

template <class Coverage>
void SpriteCanvas::Cover(const Shape& shape, float margin, Vec2 offset, const Paint& paint,
                         Coverage coverage) {
  if (px_.empty()) return;
  const int x0 = std::max(0, int(std::floor(shape.min().x + offset.x - margin)));
  const int y0 = std::max(0, int(std::floor(shape.min().y + offset.y - margin)));
  const int x1 = std::min(width_ - 1, int(std::ceil(shape.max().x + offset.x + margin)));
  const int y1 = std::min(height_ - 1, int(std::ceil(shape.max().y + offset.y + margin)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const Vec2 p{x + 0.5f, y + 0.5f};
      // Shifting the sample point moves the shape, while the paint is still evaluated at the
      // unshifted pixel centre.
      const float cov = coverage(shape.Distance(p - offset));
      if (cov <= 0) continue;
      Color c = paint.At(p);
      c.a *= cov;
      Blend(x, y, c);
    }
  }
}

void SpriteCanvas::Fill(const Shape& shape, const Paint& paint) {
  // A one-pixel antialiasing ramp: coverage is 1 at d = -0.5, 0.5 on the edge and 0 at d = 0.5.
  Cover(shape, 1, {}, paint, [](float d) { return Clamp01(0.5f - d); });
}

void SpriteCanvas::Stroke(const Shape& shape, float width, const Paint& paint) {
  const float half = std::max(width, 0.0f) * 0.5f;
  // The line is centred on the edge, half inside and half outside. Width 4 is solid up to 1.5
  // pixels from the edge and gone at 2.5.
  Cover(shape, half + 1, {}, paint, [half](float d) { return Clamp01(0.5f - (std::abs(d) - half)); });
}

void SpriteCanvas::Shadow(const Shape& shape, Vec2 offset, float blur, Color color) {
  // The minimum keeps the division by 2 * b valid. Coverage falls from 1 at b inside the edge to 0
  // at b outside.
  const float b = std::max(blur, 0.5f);
  Cover(shape, b + 1, offset, Paint::Solid(color),
        [b](float d) { return 1 - Smooth(Clamp01((d + b) / (2 * b))); });
}

SpriteImage SpriteCanvas::Finish(std::string name, Vec2 pivot, float pixelsPerUnit) const {
  SpriteImage img;
  img.name = std::move(name);
  img.width = width_;
  img.height = height_;
  img.pivot = pivot;
  img.pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  img.pixels.resize(size_t(width_) * size_t(height_) * 4);
  if (px_.empty()) return img;  // unpainted: transparent
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      Color c = px_[size_t(y) * size_t(width_) + size_t(x)];
      // Texture filtering mixes in the colour of transparent neighbours, so leaving them black
      // could darken sprite edges. Reading px_ rather than the output keeps the bleed one pixel
      // wide.
      if (c.a <= 0) {
        // Bleed: average colour of painted neighbours, alpha stays 0.
        float r = 0, g = 0, b = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            Color o = PixelAt(x + dx, y + dy);
            if (o.a > 0) r += o.r, g += o.g, b += o.b, n += 1;
          }
        c = n > 0 ? Color{r / n, g / n, b / n, 0} : Color::Clear;
      }
      uint8_t* p = &img.pixels[(size_t(y) * size_t(width_) + size_t(x)) * 4];
      p[0] = ToByte(c.r);
      p[1] = ToByte(c.g);
      p[2] = ToByte(c.b);
      p[3] = ToByte(c.a);
    }
  }
  return img;
}

}  // namespace engine
