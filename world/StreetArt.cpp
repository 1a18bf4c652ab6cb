/*
 * Draws the street and figure sprites from code and registers them by name with the sprite
 * library. Register hands over drawing functions, not images; each function paints shapes on its
 * own canvas from back to front and finishes it under the name it is registered with. Canvas y
 * grows downwards, while a pivot's y counts up from the bottom edge, so props with pivot {0.5, 0}
 * stand on their base. Random details come from local generators with fixed seeds, so a redrawn
 * image comes out the same and the other random streams are left alone.
 */
#include "world/StreetArt.h"

#include <cmath>
#include <string>

#include "engine/base/Random.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/render/SpriteLibrary.h"

using namespace engine;

namespace {

Color Hex(const char* h) {
  return Color::FromHex(h);
}

SpriteImage Sky() {
  SpriteCanvas c(8, 256);
  // Colour changes only from top to bottom, so all columns are alike and a narrow canvas holds the
  // whole gradient.
  c.Fill(Shape::Rect(0, 0, 8, 256), Paint::Linear({0, 0}, Hex("#070B1A"), {0, 256}, Hex("#2B3A5C")));
  return c.Finish("Street/Sky");
}

SpriteImage Moon() {
  SpriteCanvas c(160, 160);
  // The halo goes under the disc and fades to nothing at radius 78, just inside the canvas edge at
  // 80, so no square outline shows.
  c.Fill(Shape::Circle({80, 80}, 78),
         Paint::Radial({80, 80}, 78, Color{0.85f, 0.9f, 1, 0.25f}, Color{0.85f, 0.9f, 1, 0}));
  // The gradient's centre lies up and left of the disc's, which puts the bright side there.
  c.Fill(Shape::Circle({80, 80}, 34), Paint::Radial({72, 72}, 40, Hex("#F4F1DE"), Hex("#C9C6B0")));
  c.Fill(Shape::Circle({70, 90}, 7), Paint::Solid(Color{0.7f, 0.68f, 0.6f, 0.6f}));
  c.Fill(Shape::Circle({92, 72}, 5), Paint::Solid(Color{0.7f, 0.68f, 0.6f, 0.5f}));
  return c.Finish("Street/Moon");
}

// A block of buildings with lit windows; `seed` varies the outline.
SpriteImage Skyline(int seed, const char* name, Color body, float windowChance) {
  const int w = 512, h = 320;
  SpriteCanvas c(w, h);
  // Each seed gives a fixed outline: seed 1 starts the generator at 7936, seed 2 at 15855. The
  // draws below share this one sequence, so adding or reordering any of them changes everything
  // drawn after it.
  Random rng(static_cast<uint64_t>(seed) * 7919u + 17u);
  float x = 0;
  while (x < w) {
    float bw = rng.Range(50.0f, 110.0f);
    float bh = rng.Range(120.0f, 300.0f);
    // The tallest block, 300, starts at y 20, which leaves room for the 18 pixel antenna above it.
    float top = h - bh;
    // Four pixels less than the step leave a gap before the next block. The last block may run
    // past the right edge.
    c.Fill(Shape::Rect(x, top, bw - 4, bh),
           Paint::Linear({0, top}, body, {0, float(h)}, Color::Lerp(body, Color::Black, 0.5f)));
    if (rng.Chance(0.3f))
      c.Fill(Shape::Rect(x + bw * 0.4f, top - 18, 6, 18), Paint::Solid(body));  // an antenna
    // Rows start 12 below the roof and stop short of the base: with top at 200 they lie at 212,
    // 230 and so on to 302, six in all.
    for (float wy = top + 12; wy < h - 16; wy += 18) {
      // The limit keeps a 6 pixel window inside the wall: a block with bw 50 gets columns at 8 and
      // 22 only.
      for (float wx = x + 8; wx < x + bw - 14; wx += 14) {
        if (rng.Chance(windowChance)) {
          Color lit = rng.Chance(0.8f) ? Hex("#F2C14E") : Hex("#9FD3E8");
          lit.a = rng.Range(0.55f, 0.95f);
          c.Fill(Shape::Rect(wx, wy, 6, 9), Paint::Solid(lit));
        }
      }
    }
    x += bw;
  }
  return c.Finish(name, {0.5f, 0.0f}, 64);  // pivot at the bottom edge
}

SpriteImage Fog() {
  SpriteCanvas c(256, 64);
  // Centres run from 20 to 244 in steps of 28 while each puff reaches 40 to either side, so
  // neighbours overlap into one band that runs off both ends of the canvas.
  for (int i = 0; i < 9; ++i) {
    float cx = 20.0f + i * 28.0f;
    c.Fill(Shape::Ellipse({cx, 34}, 40, 18),
           Paint::Radial({cx, 34}, 40, Color{1, 1, 1, 0.22f}, Color{1, 1, 1, 0}));
  }
  return c.Finish("Street/Fog", {0.5f, 0.5f}, 40);
}

SpriteImage Lamp() {
  SpriteCanvas c(96, 320);
  Color metal = Hex("#1C2230");
  // The post spans x 44 to 52, centred on the pivot's x of 48, so the lamp is placed by its post
  // and the head hangs out to the right.
  c.Fill(Shape::Rect(44, 40, 8, 280), Paint::Solid(metal));
  c.Fill(Shape::Rect(36, 300, 24, 20, 3), Paint::Solid(metal));
  c.Fill(Shape::Capsule({48, 42}, {78, 34}, 4), Paint::Solid(metal));
  c.Fill(Shape::Ellipse({80, 40}, 14, 7), Paint::Solid(Hex("#2A3142")));
  c.Fill(Shape::Ellipse({80, 46}, 10, 4), Paint::Solid(Hex("#FFE9A8")));
  return c.Finish("Street/Lamp", {0.5f, 0.0f}, 100);
}

SpriteImage Glow() {
  SpriteCanvas c(128, 128);
  // Fades to zero alpha at the circle's rim, so the light has no visible border.
  c.Fill(Shape::Circle({64, 64}, 63),
         Paint::Radial({64, 64}, 63, Color{1, 0.86f, 0.55f, 0.55f}, Color{1, 0.8f, 0.5f, 0}));
  return c.Finish("Street/Glow");
}

// The walking surface: sidewalk on top, kerb, then the road with lane dashes.
SpriteImage Road() {
  const int w = 256, h = 256;
  SpriteCanvas c(w, h);
  c.Fill(Shape::Rect(0, 0, w, 56), Paint::Linear({0, 0}, Hex("#5B5F66"), {0, 56}, Hex("#44484F")));
  // Joints every 64 pixels divide the width of 256 evenly, so the spacing carries on when tiles
  // stand side by side. The dashes below use the same step.
  for (int x = 0; x < w; x += 64)
    c.Fill(Shape::Rect(float(x), 0, 2, 56), Paint::Solid(Color{0, 0, 0, 0.25f}));
  c.Fill(Shape::Rect(0, 56, w, 8), Paint::Solid(Hex("#8A8D92")));
  c.Fill(Shape::Rect(0, 64, w, h - 64),
         Paint::Linear({0, 64}, Hex("#2E3136"), {0, float(h)}, Hex("#1B1D21")));
  for (int x = 8; x < w; x += 64)
    c.Fill(Shape::Rect(float(x), 150, 34, 5, 2), Paint::Solid(Color{0.9f, 0.85f, 0.6f, 0.55f}));
  Random rng(5);
  for (int i = 0; i < 120; ++i) {  // grit
    // Starting at 66 keeps even the largest dot, radius 1.6, clear of the kerb that ends at 64.
    float gx = rng.Range(0.0f, float(w)), gy = rng.Range(66.0f, float(h));
    c.Fill(Shape::Circle({gx, gy}, rng.Range(0.5f, 1.6f)),
           Paint::Solid(Color{1, 1, 1, rng.Range(0.02f, 0.07f)}));
  }
  return c.Finish("Street/Road", {0.5f, 0.0f}, 64);
}

// Character parts: a round head, a torso and a limb, in grey for tinting.
SpriteImage Head() {
  SpriteCanvas c(64, 64);
  c.Shadow(Shape::Circle({33, 34}, 24), {1, 2}, 3, Color{0, 0, 0, 0.45f});
  c.Fill(Shape::Circle({32, 32}, 24), Paint::Radial({26, 24}, 30, Hex("#F0F0F0"), Hex("#A8A8A8")));
  c.Stroke(Shape::Circle({32, 32}, 24), 2, Paint::Solid(Color{0.1f, 0.1f, 0.1f, 0.9f}));
  // The single eye sits right of the centre, so the head faces right.
  c.Fill(Shape::Circle({42, 28}, 3.5f), Paint::Solid(Hex("#111111")));
  return c.Finish("Figure/Head");
}

SpriteImage Torso() {
  SpriteCanvas c(48, 96);
  // The 4 pixel margin leaves room for the outline stroked along the same shape.
  c.Fill(Shape::Rect(4, 4, 40, 88, 14), Paint::Linear({4, 0}, Hex("#E6E6E6"), {44, 0}, Hex("#9A9A9A")));
  c.Stroke(Shape::Rect(4, 4, 40, 88, 14), 2, Paint::Solid(Color{0.1f, 0.1f, 0.1f, 0.9f}));
  return c.Finish("Figure/Torso");
}

SpriteImage Limb() {
  SpriteCanvas c(24, 80);
  c.Fill(Shape::Capsule({12, 12}, {12, 68}, 9),
         Paint::Linear({3, 0}, Hex("#E0E0E0"), {21, 0}, Hex("#909090")));
  c.Stroke(Shape::Capsule({12, 12}, {12, 68}, 9), 2, Paint::Solid(Color{0.1f, 0.1f, 0.1f, 0.9f}));
  // The pivot is 8 pixels above the bottom edge, at canvas y 72, inside the lower rounded end
  // (centre 68, radius 9), so the limb turns about that end and not its middle.
  return c.Finish("Figure/Limb", {0.5f, 0.1f});
}

SpriteImage Shadow() {
  SpriteCanvas c(96, 32);
  // The fade is circular but the ellipse is flat: alpha reaches zero at the left and right tips,
  // while the top and bottom edges still have about 0.36.
  c.Fill(Shape::Ellipse({48, 16}, 44, 12),
         Paint::Radial({48, 16}, 44, Color{0, 0, 0, 0.5f}, Color{0, 0, 0, 0}));
  return c.Finish("Figure/Shadow");
}

// A flat splat of blood seen almost edge-on on the road: a few blobs around an ellipse.
SpriteImage Stain(int seed, const char* name) {
  SpriteCanvas c(96, 40);
  Random rng(static_cast<uint64_t>(seed) * 104729u + 3u);
  // Painted plain white, so the colour has to come from whoever shows the sprite.
  c.Fill(Shape::Ellipse({48, 20}, rng.Range(22.0f, 34.0f), rng.Range(6.0f, 10.0f)),
         Paint::Solid(Color::White));
  for (int i = 0; i < 6; ++i) {
    // These ranges keep blobs whole: with the largest radii, 9 and 4, they span at most x 5 to 91
    // and y 8 to 32 on the 96 by 40 canvas.
    Vec2 at{rng.Range(14.0f, 82.0f), rng.Range(12.0f, 28.0f)};
    c.Fill(Shape::Ellipse(at, rng.Range(3.0f, 9.0f), rng.Range(2.0f, 4.0f)), Paint::Solid(Color::White));
  }
  return c.Finish(name, {0.5f, 0.5f}, 100);
}

// A thin moon: the lit disc with the sky's colour over most of it.
SpriteImage MoonCrescent() {
  SpriteCanvas c(160, 160);
  c.Fill(Shape::Circle({80, 80}, 70),
         Paint::Radial({80, 80}, 70, Color{0.85f, 0.9f, 1, 0.16f}, Color{0.85f, 0.9f, 1, 0}));
  c.Fill(Shape::Circle({80, 80}, 30), Paint::Radial({72, 72}, 36, Hex("#F4F1DE"), Hex("#C9C6B0")));
  // The dark disc lies 14 right and 6 up of the lit one, which leaves a sliver at the lower left.
  // It is painted over, not cut out, so it blends in only against a sky of nearly this colour.
  c.Fill(Shape::Circle({94, 74}, 28), Paint::Solid(Hex("#0B1022")));
  return c.Finish("Street/MoonCrescent");
}

// A band of stars over the skyline; `count` of them, fainter ones among them.
SpriteImage Stars(const char* name, int count, float brightness) {
  const int w = 512, h = 200;
  SpriteCanvas c(w, h);
  // The seed depends on the count alone: 260 gives 8067 and 70 gives 2177. Two calls with the same
  // count place their stars alike, whatever the brightness.
  Random rng(static_cast<uint64_t>(count) * 31u + 7u);
  for (int i = 0; i < count; ++i) {
    const Vec2 at{rng.Range(0.0f, float(w)), rng.Range(0.0f, float(h))};
    // Brightness scales the whole range: at 0.55 the alphas run from about 0.14 to 0.55.
    const float a = rng.Range(0.25f, 1.0f) * brightness;
    c.Fill(Shape::Circle(at, rng.Range(0.5f, 1.1f)), Paint::Solid(Color{1, 1, 0.95f, a}));
  }
  return c.Finish(name, {0.5f, 0.5f}, 64);
}

// Props along the back of the sidewalk, drawn light where the street tints them.
SpriteImage Bin() {
  SpriteCanvas c(48, 64);
  c.Fill(Shape::Rect(6, 10, 36, 52, 4), Paint::Linear({6, 0}, Hex("#3C4A3E"), {42, 0}, Hex("#222B24")));
  // The lid overhangs the body by 4 pixels on each side.
  c.Fill(Shape::Rect(2, 4, 44, 8, 3), Paint::Solid(Hex("#2D372F")));
  // Four ribs, at x 12, 20, 28 and 36, the last ending at 38 inside the body's edge at 42.
  for (float x = 12; x < 40; x += 8) c.Fill(Shape::Rect(x, 16, 2, 40), Paint::Solid(Color{0, 0, 0, 0.25f}));
  return c.Finish("Street/Bin", {0.5f, 0.0f}, 100);
}

SpriteImage Hydrant() {
  SpriteCanvas c(40, 56);
  Color red = Hex("#8E2A22");
  c.Fill(Shape::Rect(10, 12, 20, 40, 4), Paint::Linear({10, 0}, Hex("#B23A2E"), {30, 0}, red));
  c.Fill(Shape::Ellipse({20, 12}, 11, 6), Paint::Solid(red));
  c.Fill(Shape::Rect(4, 24, 32, 7, 3), Paint::Solid(red));
  // Drawn last to cover the body's rounded lower end; it reaches y 56, the canvas bottom, where
  // the pivot lies.
  c.Fill(Shape::Rect(6, 50, 28, 6, 2), Paint::Solid(Hex("#5E1C16")));
  return c.Finish("Street/Hydrant", {0.5f, 0.0f}, 100);
}

SpriteImage Bench() {
  SpriteCanvas c(160, 70);
  Color wood = Hex("#5A4530"), iron = Hex("#1C2230");
  c.Fill(Shape::Rect(8, 6, 144, 10, 2), Paint::Solid(wood));
  c.Fill(Shape::Rect(8, 22, 144, 10, 2), Paint::Solid(wood));
  c.Fill(Shape::Rect(4, 38, 152, 10, 2), Paint::Solid(Hex("#6B5238")));
  // The irons go over the slats and end at y 70, the canvas bottom, so the bench stands on its
  // pivot. Both are 16 pixels from their side of the canvas.
  for (float x : {16.0f, 138.0f}) c.Fill(Shape::Rect(x, 6, 6, 64), Paint::Solid(iron));
  return c.Finish("Street/Bench", {0.5f, 0.0f}, 100);
}

// A parked car in light grey, for the street to paint.
SpriteImage Car() {
  SpriteCanvas c(256, 104);
  c.Fill(Shape::Rect(6, 44, 244, 40, 12), Paint::Linear({0, 44}, Hex("#F2F2F2"), {0, 84}, Hex("#B8B8B8")));
  // The cabin reaches 2 pixels below the body's top edge at 44, so no seam opens between them.
  c.Fill(Shape::Polygon({{60, 46}, {86, 10}, {176, 10}, {206, 46}}), Paint::Solid(Hex("#D8D8D8")));
  c.Fill(Shape::Polygon({{72, 44}, {92, 18}, {128, 18}, {128, 44}}), Paint::Solid(Hex("#243044")));
  c.Fill(Shape::Polygon({{136, 44}, {136, 18}, {170, 18}, {194, 44}}), Paint::Solid(Hex("#243044")));
  for (float x : {58.0f, 198.0f}) {
    // Centre 84 plus radius 20 is 104, the canvas height, so the wheels touch the ground at the
    // pivot.
    c.Fill(Shape::Circle({x, 84}, 20), Paint::Solid(Hex("#111111")));
    c.Fill(Shape::Circle({x, 84}, 9), Paint::Solid(Hex("#6A6A6A")));
  }
  // The pale light on the right and the red one on the left make the car face right.
  c.Fill(Shape::Rect(238, 54, 10, 8, 2), Paint::Solid(Hex("#FFE9A8")));
  c.Fill(Shape::Rect(8, 54, 8, 8, 2), Paint::Solid(Hex("#C0392B")));
  return c.Finish("Street/Car", {0.5f, 0.0f}, 64);
}

// A striped road barrier the police left behind.
SpriteImage Barrier() {
  SpriteCanvas c(180, 80);
  // The posts come first so that the board covers their upper ends.
  for (float x : {20.0f, 152.0f}) c.Fill(Shape::Rect(x, 20, 8, 60), Paint::Solid(Hex("#2A2F3A")));
  c.Fill(Shape::Rect(4, 18, 172, 20, 3), Paint::Solid(Hex("#E8E8E8")));
  // Six stripes start at x 8 to 148; the last one's tip ends at 174, just inside the board's edge
  // at 176.
  for (float x = 8; x < 170; x += 28)
    c.Fill(Shape::Polygon({{x, 38}, {x + 14, 18}, {x + 26, 18}, {x + 12, 38}}), Paint::Solid(Hex("#C0392B")));
  return c.Finish("Street/Barrier", {0.5f, 0.0f}, 100);
}

// Wooden crates stacked against a wall.
SpriteImage Crates() {
  SpriteCanvas c(120, 100);
  Color wood = Hex("#6B5238"), dark = Hex("#4A3826");
  // Two crates stand side by side and the third, drawn last, overlaps their tops by 2 pixels so
  // that the stack shows no gap.
  for (Vec2 at : {Vec2{4, 48}, Vec2{60, 48}, Vec2{30, 0}}) {
    c.Fill(Shape::Rect(at.x, at.y, 52, 50, 2), Paint::Solid(wood));
    c.Stroke(Shape::Rect(at.x, at.y, 52, 50, 2), 3, Paint::Solid(dark));
    c.Fill(Shape::Capsule({at.x + 4, at.y + 4}, {at.x + 48, at.y + 46}, 2), Paint::Solid(dark));
  }
  return c.Finish("Street/Crates", {0.5f, 0.0f}, 100);
}

}  // namespace

// The single claim on "Street" guards the "Figure/" sprites as well, so both sets are registered
// together or not at all.
void StreetArt::Register() {
  // Registering again would drop the images already drawn; once is enough.
  if (!SpriteLibrary::ClaimFamily("Street")) return;
  // Stain takes arguments, so a lambda fixes the seed and repeats the registered name for the
  // finished image.
  SpriteLibrary::Register("Figure/Stain1", [] { return Stain(1, "Figure/Stain1"); });
  SpriteLibrary::Register("Figure/Stain2", [] { return Stain(2, "Figure/Stain2"); });
  SpriteLibrary::Register("Figure/Stain3", [] { return Stain(3, "Figure/Stain3"); });
  SpriteLibrary::Register("Street/Sky", Sky);
  SpriteLibrary::Register("Street/Moon", Moon);
  SpriteLibrary::Register("Street/MoonCrescent", MoonCrescent);
  SpriteLibrary::Register("Street/Stars", [] { return Stars("Street/Stars", 260, 1.0f); });
  SpriteLibrary::Register("Street/StarsFaint", [] { return Stars("Street/StarsFaint", 70, 0.55f); });
  // Blocks of three outlines each: the street picks one per tile on every visit.
  for (int v = 1; v <= kSkylineVariants; ++v) {
    // Far blocks take the odd seeds and near blocks the even ones: v = 1 uses 1 and 2, v = 2 uses
    // 3 and 4, so no two share a seed.
    const std::string far = "Street/SkylineFar" + std::to_string(v);
    const std::string near = "Street/SkylineNear" + std::to_string(v);
    // The name is captured by value because the loop's string is gone after this turn, while
    // c_str() must still point to live text when the drawing runs.
    SpriteLibrary::Register(far, [v, far] { return Skyline(2 * v - 1, far.c_str(), Hex("#141B2E"), 0.12f); });
    // The near row is darker and has more lit windows, 22 against 12 in a hundred, which sets it
    // apart from the far row.
    SpriteLibrary::Register(near, [v, near] { return Skyline(2 * v, near.c_str(), Hex("#0C101C"), 0.22f); });
  }
  SpriteLibrary::Register("Street/Bin", Bin);
  SpriteLibrary::Register("Street/Hydrant", Hydrant);
  SpriteLibrary::Register("Street/Bench", Bench);
  SpriteLibrary::Register("Street/Car", Car);
  SpriteLibrary::Register("Street/Barrier", Barrier);
  SpriteLibrary::Register("Street/Crates", Crates);
  SpriteLibrary::Register("Street/Fog", Fog);
  SpriteLibrary::Register("Street/Lamp", Lamp);
  SpriteLibrary::Register("Street/Glow", Glow);
  SpriteLibrary::Register("Street/Road", Road);
  SpriteLibrary::Register("Figure/Head", Head);
  SpriteLibrary::Register("Figure/Torso", Torso);
  SpriteLibrary::Register("Figure/Limb", Limb);
  SpriteLibrary::Register("Figure/Shadow", Shadow);
}
