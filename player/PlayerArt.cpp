/*
 * Draws the sprites on small canvases and hands each drawing function to the sprite library under
 * the name it also gives to Finish. Coordinates are canvas pixels with y running down, while the
 * pivots passed to Finish are fractions of the canvas measured from its bottom edge. Paint calls
 * stack in order, so a later shape covers an earlier one. Limb lengths here and the world lengths
 * in PlayerArt.h describe the same parts at 100 pixels to a unit, and must change together.
 */
#include "player/PlayerArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/SpriteCanvas.h"
#include "engine/render/SpriteLibrary.h"

using namespace engine;

namespace {

const Color kInk{0.08f, 0.08f, 0.1f, 0.95f};
const Color kLight = Color::FromHex("#F2F2F2");
const Color kMid = Color::FromHex("#BDBDBD");
const Color kDark = Color::FromHex("#8A8A8A");

// Both gradient ends have y 0, so the shade runs from light on the left to dark on the right and
// is the same at every height.
Paint Shade(float x0, float x1) {
  return Paint::Linear({x0, 0}, kLight, {x1, 0}, kDark);
}

// A limb: joint at the bottom of the canvas (the pivot), far end `length` pixels up.
SpriteImage Limb(const char* name, int length, float radius) {
  // The margin has to hold the rounded cap and half the outline. Radius 7.5 gives 7 + 3 = 10
  // pixels, against 7.5 + 0.8 = 8.3 needed.
  const int pad = static_cast<int>(radius) + 3;
  const int w = 2 * pad, h = length + 2 * pad;
  SpriteCanvas c(w, h);
  // For the thigh (length 44, radius 9) pad is 12 and h is 68, so the joint lies at y 56 and the
  // far end at y 12, exactly 44 apart.
  Vec2 joint{w * 0.5f, static_cast<float>(h - pad)}, end{w * 0.5f, static_cast<float>(pad)};
  c.Fill(Shape::Capsule(end, joint, radius), Shade(w * 0.5f - radius, w * 0.5f + radius));
  c.Stroke(Shape::Capsule(end, joint, radius), 1.6f, Paint::Solid(kInk));
  // The joint is `pad` pixels above the bottom edge, so its fraction is pad / h: 12 / 68 for the
  // thigh. Rotating the sprite then turns it about the joint, not about the tip of the cap.
  return c.Finish(name, {0.5f, static_cast<float>(pad) / h});
}

SpriteImage Torso() {
  SpriteCanvas c(44, 80);
  // Side view, facing right: a slightly forward-leaning trunk, hip at the bottom.
  Shape trunk = Shape::Polygon({{9, 6}, {33, 4}, {38, 18}, {36, 56}, {32, 77}, {10, 77}, {6, 56}, {5, 18}});
  c.Fill(trunk, Shade(5, 38));
  c.Stroke(trunk, 1.6f, Paint::Solid(kInk));
  c.Fill(Shape::Rect(7, 62, 28, 6, 2), Paint::Solid(Color{0.25f, 0.25f, 0.25f, 0.8f}));  // belt
  // 0.04 of 80 is 3.2 pixels, which puts the pivot on the trunk's lower edge at y 77. The neck
  // edge at y 4 is about 73 pixels above it, in step with kTorso.
  return c.Finish("Player/Torso", {0.5f, 0.04f});
}

SpriteImage Head() {
  SpriteCanvas c(48, 48);
  // The shadow goes down first, so the skull covers it except where the offset lets it stick out.
  c.Shadow(Shape::Circle({25, 26}, 18), {1, 2}, 3, Color{0, 0, 0, 0.4f});
  c.Fill(Shape::Circle({24, 24}, 18), Paint::Radial({20, 18}, 24, kLight, kMid));
  c.Fill(Shape::Ellipse({41, 27}, 4, 3), Paint::Solid(kMid));  // nose
  // The outline comes after the nose, so the skull's edge stays visible across it. The features
  // that follow lie on top of the outline.
  c.Stroke(Shape::Circle({24, 24}, 18), 1.6f, Paint::Solid(kInk));
  c.Fill(Shape::Ellipse({33, 20}, 2.6f, 3.2f), Paint::Solid(Color::FromHex("#141414")));  // eye
  c.Fill(Shape::Rect(26, 13, 11, 2.4f, 1), Paint::Solid(Color{0.1f, 0.1f, 0.1f, 0.8f}));  // brow
  c.Fill(Shape::Ellipse({18, 26}, 3, 4), Paint::Solid(kDark));                            // ear
  c.Fill(Shape::Rect(30, 33, 8, 2, 1), Paint::Solid(Color{0.35f, 0.1f, 0.1f, 0.8f}));     // mouth
  return c.Finish("Player/Head");
}

SpriteImage Hand() {
  SpriteCanvas c(18, 18);
  c.Fill(Shape::Circle({9, 9}, 6.5f), Paint::Radial({7, 7}, 8, kLight, kMid));
  c.Stroke(Shape::Circle({9, 9}, 6.5f), 1.4f, Paint::Solid(kInk));
  return c.Finish("Player/Hand");
}

// Hangs below the calf: in the calf's frame the sole faces +y, the toe -x.
SpriteImage Boot() {
  SpriteCanvas c(34, 20);
  Shape boot = Shape::Polygon({{2, 4}, {24, 2}, {31, 6}, {30, 16}, {6, 17}, {2, 12}});
  c.Fill(boot, Shade(2, 31));
  c.Stroke(boot, 1.5f, Paint::Solid(kInk));
  // The sole is at the top of the canvas because BuildLeg turns the whole leg by 180 degrees:
  // canvas up becomes down in the world, and the toe on the left ends up facing right.
  c.Fill(Shape::Rect(2, 2, 29, 3, 1), Paint::Solid(Color{0.12f, 0.12f, 0.12f, 1}));  // sole
  // The ankle is 0.72 × 34, about 24 pixels from the left, so most of the boot reaches forward of
  // the leg.
  return c.Finish("Player/Boot", {0.72f, 0.35f});
}

// Gear over the torso, same frame as Player/Torso.
SpriteImage Vest() {
  SpriteCanvas c(44, 80);
  Shape vest = Shape::Polygon({{6, 16}, {38, 16}, {39, 58}, {5, 58}});
  c.Fill(vest, Shade(5, 39));
  c.Stroke(vest, 1.5f, Paint::Solid(kInk));
  for (float y : {28.0f, 42.0f}) c.Fill(Shape::Rect(26, y, 11, 9, 2), Paint::Solid(kDark));  // pouches
  c.Fill(Shape::Rect(8, 20, 28, 3, 1), Paint::Solid(Color{0.2f, 0.2f, 0.2f, 0.6f}));
  // Canvas size and pivot repeat those of Torso. BuildSuit places the vest at the chest's origin,
  // so each pixel here covers the same pixel of the trunk.
  return c.Finish("Player/Vest", {0.5f, 0.04f});
}

SpriteImage Plates() {
  SpriteCanvas c(52, 84);
  Shape chest = Shape::Polygon({{6, 14}, {44, 12}, {48, 30}, {45, 62}, {8, 64}, {4, 30}});
  c.Fill(chest, Shade(4, 48));
  c.Stroke(chest, 2, Paint::Solid(kInk));
  c.Stroke(Shape::Rect(12, 22, 28, 16, 4), 1.5f, Paint::Solid(kDark));
  c.Stroke(Shape::Rect(12, 42, 28, 16, 4), 1.5f, Paint::Solid(kDark));
  c.Fill(Shape::Ellipse({26, 12}, 20, 7), Paint::Solid(kMid));  // shoulder pad
  c.Stroke(Shape::Ellipse({26, 12}, 20, 7), 1.5f, Paint::Solid(kInk));
  // The larger canvas moves the pivot to (26, 79.8), against (22, 76.8) in Torso. A point here
  // therefore lands 4 pixels further left and 3 higher in trunk pixels: the left edge at x 4 falls
  // on x 0, outside the trunk.
  return c.Finish("Player/Plates", {0.5f, 0.05f});
}

// Painted in its final colours, unlike the grey parts, which is why BuildSuit places it with white
// and not with the suit's gear colour.
SpriteImage Tie() {
  SpriteCanvas c(44, 80);
  c.Fill(Shape::Polygon({{24, 6}, {38, 8}, {37, 30}, {26, 22}}),
         Paint::Solid(Color::FromHex("#F4F4F4")));  // shirt
  c.Fill(Shape::Polygon({{31, 9}, {35, 10}, {36, 38}, {32, 44}, {29, 38}}),
         Paint::Solid(Color::FromHex("#B3121B")));
  return c.Finish("Player/Tie", {0.5f, 0.04f});
}

// Head gear, same frame as Player/Head (48 × 48, centre pivot).
SpriteImage Cap() {
  SpriteCanvas c(60, 48);
  Shape crown = Shape::Polygon({{10, 20}, {14, 9}, {26, 4}, {38, 8}, {42, 18}});
  c.Fill(crown, Shade(10, 42));
  c.Stroke(crown, 1.5f, Paint::Solid(kInk));
  c.Fill(Shape::Rect(34, 16, 22, 4, 2), Paint::Solid(kDark));  // brim
  // The canvas is 60 wide to hold the brim, so the pivot is 0.4 × 60 = 24 pixels from the left,
  // the same column as the head's centre.
  return c.Finish("Player/Cap", {0.4f, 0.5f});
}

SpriteImage Helmet() {
  SpriteCanvas c(52, 52);
  Shape dome = Shape::Polygon({{4, 28}, {6, 14}, {16, 5}, {30, 3}, {42, 8}, {48, 20}, {48, 26}});
  c.Fill(dome, Shade(4, 48));
  c.Stroke(dome, 1.8f, Paint::Solid(kInk));
  c.Stroke(Shape::Capsule({12, 28}, {16, 42}, 1), 1.2f, Paint::Solid(kInk));  // strap behind the ear
  return c.Finish("Player/Helmet");
}

SpriteImage GasMask() {
  SpriteCanvas c(48, 48);
  c.Fill(Shape::Circle({24, 24}, 19), Paint::Radial({20, 18}, 24, kLight, kMid));  // hood
  c.Stroke(Shape::Circle({24, 24}, 19), 1.6f, Paint::Solid(kInk));
  c.Fill(Shape::Circle({33, 20}, 6), Paint::Solid(Color{0.5f, 0.75f, 0.8f, 0.9f}));  // lens
  c.Stroke(Shape::Circle({33, 20}, 6), 1.6f, Paint::Solid(kInk));
  c.Fill(Shape::Rect(34, 29, 12, 10, 3), Paint::Solid(Color::FromHex("#2E2E2E")));  // filter
  return c.Finish("Player/GasMask");
}

// Leaves a slit across the eyes open, so the face of the head below shows there.
SpriteImage Hood() {
  SpriteCanvas c(48, 48);
  const Vec2 centre{24, 24};
  const float r = 19.5f;
  // Builds a polygon from 25 points along the circle, both end angles included, followed by
  // `extra`. The extra points pull the closing edge inwards, away from the straight line between
  // the arc's ends.
  auto arc = [&](float from, float to, std::vector<Vec2> extra) {
    std::vector<Vec2> pts;
    for (int i = 0; i <= 24; ++i) {
      float a = (from + (to - from) * i / 24.0f) * 3.14159265f / 180.0f;
      pts.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    pts.insert(pts.end(), extra.begin(), extra.end());
    return Shape::Polygon(std::move(pts));
  };
  // Canvas y runs down: angles from -180 (back) over -90 (top) to -20 (front, above the eyes).
  Shape top = arc(-200, -22, {{28, 15}});
  // 160 degrees is the same direction as the -200 where `top` starts, so both parts meet at the
  // back near (5.7, 30.7). At the front they end near y 17 and y 27, and the slit lies between
  // them.
  Shape bottom = arc(8, 160, {{26, 26}});
  // Closes the gap between the two parts behind the eyes. Its right edge at x 28 is where the
  // opening begins.
  Shape back = Shape::Rect(5, 12, 23, 16, 3);
  for (const Shape& part : {top, bottom, back}) c.Fill(part, Shade(6, 44));
  c.Stroke(Shape::Circle(centre, r), 1.6f, Paint::Solid(kInk));
  c.Fill(Shape::Polygon({{4, 20}, {0, 34}, {8, 30}}), Paint::Solid(kMid));  // knot tails
  return c.Finish("Player/Hood");
}

SpriteImage Visor() {
  SpriteCanvas c(56, 56);
  Shape shell = Shape::Circle({27, 27}, 23);
  c.Fill(shell, Shade(4, 50));
  c.Stroke(shell, 1.8f, Paint::Solid(kInk));
  // The shell under it is already filled, so the half-clear pane takes on the shell's grey and
  // does not show the face.
  c.Fill(Shape::Polygon({{30, 12}, {52, 18}, {52, 40}, {32, 42}}),
         Paint::Solid(Color{0.6f, 0.8f, 0.95f, 0.55f}));
  c.Stroke(Shape::Polygon({{30, 12}, {52, 18}, {52, 40}, {32, 42}}), 1.4f, Paint::Solid(kInk));
  return c.Finish("Player/Visor");
}

SpriteImage BombHelmet() {
  SpriteCanvas c(64, 64);
  Shape shell = Shape::Rect(6, 4, 52, 56, 18);
  c.Fill(shell, Shade(6, 58));
  c.Stroke(shell, 2, Paint::Solid(kInk));
  c.Fill(Shape::Rect(34, 16, 22, 22, 5), Paint::Solid(Color{0.35f, 0.55f, 0.45f, 0.8f}));  // visor
  c.Stroke(Shape::Rect(34, 16, 22, 22, 5), 1.6f, Paint::Solid(kInk));
  return c.Finish("Player/BombHelmet");
}

SpriteImage Hair() {
  SpriteCanvas c(48, 48);
  // The points follow the outer rim from the nape over the top to the forehead, then return along
  // the hairline, which leaves the face and most of the ear side open.
  Shape hair = Shape::Polygon({{6, 26}, {7, 12}, {18, 5}, {32, 5}, {40, 11}, {30, 12}, {16, 16}, {12, 28}});
  c.Fill(hair, Shade(6, 40));
  return c.Finish("Player/Hair");
}

// A soft disc for the on-screen buttons (tinted by the widget).
SpriteImage UiDisc() {
  SpriteCanvas c(128, 128);
  c.Fill(Shape::Circle({64, 64}, 60), Paint::Radial({64, 56}, 64, Color::White, Color{0.8f, 0.8f, 0.8f, 1}));
  c.Stroke(Shape::Circle({64, 64}, 60), 3, Paint::Solid(Color{1, 1, 1, 0.9f}));
  return c.Finish("Player/UiDisc");
}

// The health heart of the game screen (tinted by the widget).
SpriteImage Heart() {
  SpriteCanvas c(96, 88);
  // The outline starts at the lower tip and is mirrored about x 48, for example 8 and 88 at y 44.
  // Moving a point on one side needs the same move on the other.
  Shape heart = Shape::Polygon({{48, 84},
                                {8, 44},
                                {4, 26},
                                {12, 10},
                                {28, 4},
                                {42, 10},
                                {48, 20},
                                {54, 10},
                                {68, 4},
                                {84, 10},
                                {92, 26},
                                {88, 44}});
  c.Shadow(heart, {0, 3}, 4, Color{0, 0, 0, 0.5f});
  c.Fill(heart, Paint::Radial({34, 26}, 70, Color::White, Color{0.75f, 0.75f, 0.75f, 1}));
  c.Stroke(heart, 3, Paint::Solid(kInk));
  c.Fill(Shape::Ellipse({28, 24}, 9, 6), Paint::Solid(Color{1, 1, 1, 0.55f}));
  return c.Finish("Player/Heart");
}

}  // namespace

void PlayerArt::Register() {
  if (!SpriteLibrary::ClaimFamily("Player")) return;
  // The lambdas supply the size arguments, since the library takes drawing functions without
  // parameters. Each length is 100 times the matching constant in PlayerArt.h; if they drift
  // apart, the next joint no longer sits on the sprite's end.
  SpriteLibrary::Register("Player/Thigh", [] { return Limb("Player/Thigh", 44, 9); });
  SpriteLibrary::Register("Player/Calf", [] { return Limb("Player/Calf", 44, 7.5f); });
  SpriteLibrary::Register("Player/UpperArm", [] { return Limb("Player/UpperArm", 32, 7); });
  SpriteLibrary::Register("Player/Forearm", [] { return Limb("Player/Forearm", 30, 6); });
  SpriteLibrary::Register("Player/Torso", Torso);
  SpriteLibrary::Register("Player/Head", Head);
  SpriteLibrary::Register("Player/Hand", Hand);
  SpriteLibrary::Register("Player/Boot", Boot);
  SpriteLibrary::Register("Player/Vest", Vest);
  SpriteLibrary::Register("Player/Plates", Plates);
  SpriteLibrary::Register("Player/Tie", Tie);
  SpriteLibrary::Register("Player/Cap", Cap);
  SpriteLibrary::Register("Player/Helmet", Helmet);
  SpriteLibrary::Register("Player/GasMask", GasMask);
  SpriteLibrary::Register("Player/Hood", Hood);
  SpriteLibrary::Register("Player/Visor", Visor);
  SpriteLibrary::Register("Player/BombHelmet", BombHelmet);
  SpriteLibrary::Register("Player/Hair", Hair);
  SpriteLibrary::Register("Player/UiDisc", UiDisc);
  SpriteLibrary::Register("Player/Heart", Heart);
}
