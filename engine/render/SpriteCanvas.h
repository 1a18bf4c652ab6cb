#pragma once
// Draws sprite art by code: filled, outlined and shadowed shapes with solid
// or gradient paint, antialiased, composited one over another. Coordinates
// are image pixels with (0, 0) at the top-left corner and y down; a pixel's
// centre is at (x + 0.5, y + 0.5).
//
//   SpriteCanvas c(64, 64);
//   c.Shadow(Shape::Circle({34, 36}, 26), {0, 0}, 4, {0, 0, 0, 0.5f});
//   c.Fill(Shape::Circle({32, 32}, 26), Paint::Radial({26, 26}, 30, skinLight, skinDark));
//   c.Stroke(Shape::Circle({32, 32}, 26), 2, Paint::Solid(outline));
//   SpriteImage head = c.Finish("Zombie/Head");
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/render/SpriteImage.h"

namespace engine {

/// What a shape is filled with.
struct Paint {
  enum class Kind { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  Color from = Color::White;  // Solid: the colour; Linear: at `p0`; Radial: at the centre
  Color to = Color::White;    // Linear: at `p1`; Radial: at `radius` and beyond
  Vec2 p0, p1;                // Linear: the gradient runs from p0 to p1; Radial: p0 is the centre
  float radius = 1;           // Radial, pixels

  static Paint Solid(Color c) { return {Kind::Solid, c, c, {}, {}, 1}; }
  static Paint Linear(Vec2 p0, Color from, Vec2 p1, Color to) { return {Kind::Linear, from, to, p0, p1, 1}; }
  static Paint Radial(Vec2 centre, float radius, Color inner, Color outer) {
    return {Kind::Radial, inner, outer, centre, {}, radius};
  }
  /// The colour at point `p` (pixels).
  Color At(Vec2 p) const;
};

/// A shape as a signed distance: negative inside, positive outside, in pixels.
class Shape {
 public:
  static Shape Rect(float x, float y, float w, float h, float cornerRadius = 0);
  static Shape Circle(Vec2 centre, float radius);
  static Shape Ellipse(Vec2 centre, float rx, float ry);
  /// A line from `a` to `b` with round ends, `radius` thick on each side.
  static Shape Capsule(Vec2 a, Vec2 b, float radius);
  /// A closed polygon (any winding; self-intersections fill even-odd).
  static Shape Polygon(std::vector<Vec2> points);

  float Distance(Vec2 p) const;
  /// Bounding box: min and max corner.
  Vec2 min() const { return min_; }
  Vec2 max() const { return max_; }

 private:
  enum class Kind { Box, Ellipse, Capsule, Polygon };
  Kind kind_ = Kind::Box;
  Vec2 a_, b_;        // Box: centre and half size; Ellipse: centre and radii; Capsule: ends
  float radius_ = 0;  // Box: corner radius; Circle/Capsule radius
  std::vector<Vec2> points_;
  Vec2 min_, max_;
};

class SpriteCanvas {
 public:
  /// While one lives on a thread, canvases made there paint nothing: the image
  /// they finish has its true size, pivot and scale, and transparent pixels.
  /// For runs that never show a picture (headless), where only the sizes count.
  class Unpainted {
   public:
    Unpainted();
    ~Unpainted();
    Unpainted(const Unpainted&) = delete;
    Unpainted& operator=(const Unpainted&) = delete;

   private:
    bool before_;
  };

  /// A transparent canvas. Sizes below 1 are raised to 1.
  SpriteCanvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  void Clear(Color c);
  /// Paints the inside of the shape.
  void Fill(const Shape& shape, const Paint& paint);
  /// Paints a band `width` pixels wide centred on the shape's edge.
  void Stroke(const Shape& shape, float width, const Paint& paint);
  /// A soft copy of the shape moved by `offset`, its edge blurred over `blur` pixels.
  void Shadow(const Shape& shape, Vec2 offset, float blur, Color color);
  /// Composites one pixel (straight alpha, source over).
  void Blend(int x, int y, Color c);
  Color PixelAt(int x, int y) const;

  /// The finished image. Fully transparent pixels take the colour of their
  /// painted neighbours so that filtered edges do not darken.
  SpriteImage Finish(std::string name, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100) const;

 private:
  // Walks the shape's box grown by `margin`, blending paint × coverage(distance).
  template <class Coverage>
  void Cover(const Shape& shape, float margin, Vec2 offset, const Paint& paint, Coverage coverage);

  int width_, height_;
  std::vector<Color> px_;  // empty on an unpainted canvas
};

}  // namespace engine
