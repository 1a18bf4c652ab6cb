/*
 * Paints the icon in two passes. Street and then Walker fill a square scene canvas back to front,
 * so each later shape covers the earlier ones, and IconArt::Paint then copies that scene through a
 * rounded-square mask onto a second canvas and adds the rim. Painter converts design units to
 * pixels for both passes, and the pixel size decides which details are drawn.
 */
#include "packaging/IconArt.h"

#include <algorithm>
#include <string>

#include "engine/render/SpriteCanvas.h"

using namespace engine;

namespace {

Color Hex(const char* hex) {
  return Color::FromHex(hex);
}
// Scales brightness only; alpha is kept, so shaded variants stay as opaque as their base colour.
Color Times(Color c, float f) {
  return {c.r * f, c.g * f, c.b * f, c.a};
}

// Street and zombie colours, as the game paints them.
const Color kSkyTop = Hex("#070B1A");
const Color kSkyLow = Hex("#2B3A5C");
const Color kSkyline = Hex("#141B2E");
const Color kWindow = Hex("#F2C14E");
const Color kOutline{0.08f, 0.08f, 0.08f, 0.95f};
const Color kHollow{0.05f, 0.04f, 0.04f, 1};
const Color kEyeGlow = Hex("#E8F27A");
const Color kSkin = Hex("#A8C25A");
const Color kShirt = Hex("#8E2B2B");
const Color kTeeth = Hex("#D8D2B0");
const Color kBlood = Hex("#7A0F0F");

// Paints in the 64-unit design space on a canvas of any size.
class Painter {
 public:
  // One design unit is width / 64 pixels: 2 pixels on a 128-pixel canvas, 0.25 on a 16-pixel one.
  // The height is not consulted, so the canvas has to be square.
  explicit Painter(SpriteCanvas& c) : c_(c), k_(float(c.width()) / 64.0f) {}
  Vec2 P(float x, float y) const { return {x * k_, y * k_}; }
  float L(float v) const { return v * k_; }
  // Outlines stay visible on the small icons without swallowing them.
  float Line(float v) const { return std::max(size() < 32 ? 0.7f : 1.0f, v * k_); }
  int size() const { return c_.width(); }

  // Position, size and corner radius r are in design units. A Paint passed in must already be in
  // pixels, as Vertical returns it.
  void Rect(float x, float y, float w, float h, float r, const Paint& p) {
    c_.Fill(Shape::Rect(L(x), L(y), L(w), L(h), L(r)), p);
  }
  Paint Vertical(float y0, Color top, float y1, Color low) const {
    return Paint::Linear(P(0, y0), top, P(0, y1), low);
  }
  SpriteCanvas& canvas() { return c_; }

 private:
  SpriteCanvas& c_;
  float k_;
};

// Lays down the backdrop from far to near: sky, moon, skyline, then the ground. It covers the
// whole square, so Walker can paint over it without leaving holes.
void Street(Painter& p) {
  p.Rect(0, 0, 64, 64, 0, p.Vertical(0, kSkyTop, 42, kSkyLow));
  SpriteCanvas& c = p.canvas();
  // A faint halo fading to zero alpha, painted before the moon so that the disc sits on top of it.
  c.Fill(Shape::Circle(p.P(48, 14), p.L(13)),
         Paint::Radial(p.P(48, 14), p.L(13), Color{0.85f, 0.9f, 1, 0.3f}, Color{0.85f, 0.9f, 1, 0}));
  // The gradient centre is offset up and left from the disc's centre, which puts the bright side
  // there.
  c.Fill(Shape::Circle(p.P(48, 14), p.L(6.5f)),
         Paint::Radial(p.P(46.5f, 12.5f), p.L(8), Hex("#F4F1DE"), Hex("#C9C6B0")));
  if (p.size() >= 32) {
    c.Fill(Shape::Circle(p.P(46, 16), p.L(1.4f)), Paint::Solid(Color{0.7f, 0.68f, 0.6f, 0.6f}));
    // The skyline behind the walker, with a few lit windows on the big sizes.
    const float blocks[][3] = {{0, 30, 8}, {7, 25, 7}, {40, 29, 6}, {45, 24, 7}, {51, 33, 6}, {56, 27, 8}};
    // Each block is {x, top, width}. The height 41 - top ends every building at y 41, one unit
    // below the sidewalk's top edge at 40, so the sidewalk painted later hides the base and no sky
    // shows between them.
    for (const auto& b : blocks) p.Rect(b[0], b[1], b[2], 41 - b[1], 0, Paint::Solid(kSkyline));
    if (p.size() >= 48) {
      const float windows[][2] = {{2, 33}, {4.5f, 36}, {9, 28}, {47, 27}, {50, 31}, {58, 30}, {60.5f, 35}};
      for (const auto& w : windows) p.Rect(w[0], w[1], 1.4f, 1.4f, 0, Paint::Solid(kWindow));
    }
  }
  // Sidewalk, kerb, road and a lane dash.
  p.Rect(0, 40, 64, 5, 0, p.Vertical(40, Hex("#5B5F66"), 45, Hex("#44484F")));
  p.Rect(0, 45, 64, 1.5f, 0, Paint::Solid(Hex("#8A8D92")));
  // The bands share their edges: the kerb ends at 45 + 1.5 = 46.5, and the road's 17.5 units reach
  // 64. Moving one edge means moving its neighbour.
  p.Rect(0, 46.5f, 64, 17.5f, 0, p.Vertical(46.5f, Hex("#2E3136"), 64, Hex("#1B1D21")));
  p.Rect(47, 56, 11, 1.8f, 0.8f, Paint::Solid(Color{0.9f, 0.85f, 0.6f, 0.55f}));
}

// Paints the figure from back to front: shirt, neck, head, face, then the arm. Each part is filled
// before its outline is stroked, so the fill does not cover the line.
void Walker(Painter& p) {
  SpriteCanvas& c = p.canvas();
  const Color skinLight = Times(kSkin, 0.96f), skinDark = Times(kSkin, 0.6f);
  const bool detail = p.size() >= 32;
  // Torn shirt over the shoulders.
  Shape shirt = Shape::Rect(p.L(14), p.L(44), p.L(30), p.L(26), p.L(9));
  c.Shadow(shirt, p.P(0.6f, 1), p.L(2), Color{0, 0, 0, 0.45f});
  // Both gradient points have y 0, so the shade runs sideways from light on the left to dark on
  // the right; neck and sleeve do the same.
  c.Fill(shirt, Paint::Linear(p.P(14, 0), Times(kShirt, 1.15f), p.P(44, 0), Times(kShirt, 0.65f)));
  if (detail)
    c.Fill(Shape::Polygon({p.P(30, 50), p.P(36, 53), p.P(33, 59), p.P(27, 56)}),
           Paint::Solid(Color{0.25f, 0.2f, 0.2f, 0.55f}));
  // Line keeps this outline readable: 0.9 units would be 0.45 pixels at size 32 and are raised to
  // 1, while size 128 gets the scaled 1.8.
  c.Stroke(shirt, p.Line(0.9f), Paint::Solid(kOutline));
  // The neck, then the head facing left.
  Shape neck = Shape::Rect(p.L(24), p.L(36), p.L(10), p.L(11), p.L(3));
  c.Fill(neck, Paint::Linear(p.P(24, 0), skinLight, p.P(34, 0), skinDark));
  c.Stroke(neck, p.Line(0.9f), Paint::Solid(kOutline));
  Shape skull = Shape::Ellipse(p.P(30, 25), p.L(13.5f), p.L(15));
  c.Shadow(skull, p.P(0.6f, 1.2f), p.L(1.8f), Color{0, 0, 0, 0.45f});
  c.Fill(skull, Paint::Radial(p.P(25, 18), p.L(24), skinLight, skinDark));
  if (detail) c.Fill(Shape::Ellipse(p.P(38.5f, 27), p.L(2.4f), p.L(3.4f)), Paint::Solid(Times(kSkin, 0.7f)));
  c.Stroke(skull, p.Line(0.9f), Paint::Solid(kOutline));
  // Sunken glowing eye, gaping mouth with teeth, a stitched scar.
  c.Fill(Shape::Ellipse(p.P(22, 23), p.L(4.4f), p.L(3.6f)), Paint::Solid(kHollow));
  c.Fill(Shape::Circle(p.P(21.2f, 23.2f), p.L(3.2f)),
         Paint::Radial(p.P(21.2f, 23.2f), p.L(3.2f), Color{0.91f, 0.95f, 0.48f, 0.5f},
                       Color{0.91f, 0.95f, 0.48f, 0}));
  // The 1.1-pixel floor applies below size 47; at 32 the scaled radius would be only 0.75.
  c.Fill(Shape::Circle(p.P(21.2f, 23.2f), std::max(1.1f, p.L(1.5f))), Paint::Solid(kEyeGlow));
  c.Fill(Shape::Ellipse(p.P(21, 33.5f), p.L(5), p.L(3.4f)), Paint::Solid(Hex("#2A0808")));
  if (detail) {
    for (int i = 0; i < 3; ++i)
      p.Rect(17.6f + 2.4f * float(i), 30.6f, 1.5f, 1.9f, 0.3f, Paint::Solid(kTeeth));
    c.Fill(Shape::Capsule(p.P(19.5f, 36.5f), p.P(19.8f, 40), p.L(0.8f)), Paint::Solid(kBlood));
    const Color scar{0.2f, 0.05f, 0.05f, 0.85f};
    c.Stroke(Shape::Capsule(p.P(32, 13), p.P(38, 20), p.L(0.3f)), p.Line(0.8f), Paint::Solid(scar));
    if (p.size() >= 64)
      for (int i = 0; i < 3; ++i) {
        // The stitches sit at a quarter, half and three quarters of the scar from (32, 13) to (38,
        // 20); the middle one is centred on (35, 16.5).
        const float t = 0.25f + 0.25f * float(i);
        const Vec2 m = p.P(32 + 6 * t, 13 + 7 * t);
        c.Stroke(Shape::Capsule(m + p.P(1.1f, -1.1f), m - p.P(1.1f, -1.1f), 0), p.Line(0.5f),
                 Paint::Solid(scar));
      }
  }
  // The arm reaching for whoever is ahead, in front of the chest; too small
  // to read below 32 pixels.
  if (!detail) return;
  Shape arm = Shape::Capsule(p.P(27, 50), p.P(9, 46.5f), p.L(3.3f));
  c.Shadow(arm, p.P(0.5f, 1), p.L(1.5f), Color{0, 0, 0, 0.4f});
  c.Fill(arm, p.Vertical(43, skinLight, 54, skinDark));
  c.Stroke(arm, p.Line(0.9f), Paint::Solid(kOutline));
  // The sleeve is painted after the arm and with a larger radius, so it wraps the upper end and
  // leaves the forearm bare.
  Shape sleeve = Shape::Capsule(p.P(28, 50.5f), p.P(20, 49), p.L(4));
  c.Fill(sleeve, Paint::Linear(p.P(20, 0), Times(kShirt, 1.1f), p.P(30, 0), Times(kShirt, 0.7f)));
  c.Stroke(sleeve, p.Line(0.9f), Paint::Solid(kOutline));
  Shape hand = Shape::Ellipse(p.P(7.5f, 46.5f), p.L(3.6f), p.L(3));
  c.Fill(hand, p.Vertical(43, skinLight, 50, skinDark));
  c.Stroke(hand, p.Line(0.9f), Paint::Solid(kOutline));
}

}  // namespace

SpriteImage IconArt::Paint(int size) {
  size = std::max(8, size);
  SpriteCanvas scene(size, size);
  Painter p(scene);
  Street(p);
  Walker(p);

  // Cut the scene to a rounded square with a dark rim.
  SpriteCanvas icon(size, size);
  // p was built on the scene, but its scale fits the icon canvas as well because both have the
  // same size.
  const Shape tile = Shape::Rect(p.L(2), p.L(2), p.L(60), p.L(60), p.L(11));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Coverage is sampled at the pixel's centre and turns the distance to the edge into a
      // one-pixel soft border: on the edge it is 0.5, half a pixel inside 1, half a pixel outside
      // 0.
      const float cover = std::clamp(0.5f - tile.Distance({float(x) + 0.5f, float(y) + 0.5f}), 0.0f, 1.0f);
      if (cover <= 0) continue;
      Color c = scene.PixelAt(x, y);
      c.a *= cover;
      icon.Blend(x, y, c);
    }
  }
  // Stroked after the cut, so the mask does not trim the rim.
  icon.Stroke(tile, p.Line(0.8f), Paint::Solid(Color{0.02f, 0.03f, 0.06f, 0.9f}));
  return icon.Finish("Icon/" + std::to_string(size));
}
