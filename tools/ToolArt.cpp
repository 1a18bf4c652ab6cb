/*
 * Draws the pictures of the tools and blasts in code and registers them by name. Each drawing
 * function paints shapes onto a canvas, later ones over earlier ones, and ends with Finish, which
 * yields a SpriteImage with a name and, where given, a pivot. Register hands these functions to
 * SpriteLibrary under the same names. Canvas y grows downward, while the pivot's y counts up from
 * the bottom edge, so kBottom lies at the canvas's largest y. The random shapes use fixed seeds,
 * so a picture comes out alike on each drawing.
 */
#include "tools/ToolArt.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/render/SpriteLibrary.h"

using namespace engine;

namespace {

Color Hex(const char* h) {
  return Color::FromHex(h);
}
const Color kOutline{0.05f, 0.05f, 0.07f, 0.9f};
constexpr Vec2 kBottom{0.5f, 0.0f};  // placed tools stand on their bottom edge

SpriteImage Roadblock() {
  SpriteCanvas c(128, 96);
  c.Fill(Shape::Rect(14, 40, 8, 56), Paint::Solid(Hex("#3A3F4A")));
  c.Fill(Shape::Rect(106, 40, 8, 56), Paint::Solid(Hex("#3A3F4A")));
  c.Fill(Shape::Rect(4, 16, 120, 30, 4), Paint::Solid(Color::White));
  // Stripes stand 26 apart, are 12 wide and lean 14 to the right: stripe 1 has its foot at x 34 to
  // 46 and its top at 48 to 60.
  for (int i = 0; i < 5; ++i)
    c.Fill(Shape::Polygon(
               {{8.0f + i * 26, 46}, {22.0f + i * 26, 16}, {34.0f + i * 26, 16}, {20.0f + i * 26, 46}}),
           Paint::Solid(Hex("#E0452B")));
  // The outline comes after the stripes, so it runs over their ends at the plank's upper and lower
  // edge.
  c.Stroke(Shape::Rect(4, 16, 120, 30, 4), 2, Paint::Solid(kOutline));
  c.Fill(Shape::Circle({18, 10}, 7), Paint::Radial({18, 10}, 8, Hex("#FFE27A"), Hex("#F29A1D")));
  c.Fill(Shape::Circle({110, 10}, 7), Paint::Radial({110, 10}, 8, Hex("#FFE27A"), Hex("#F29A1D")));
  return c.Finish("Tools/Roadblock", kBottom, 100);
}

SpriteImage Mine() {
  SpriteCanvas c(80, 56);
  // The legs start at y 40, 2 above the body's lower edge, and are drawn first, so the body hides
  // the joint.
  c.Fill(Shape::Rect(22, 40, 4, 16), Paint::Solid(Hex("#2B2F24")));
  c.Fill(Shape::Rect(54, 40, 4, 16), Paint::Solid(Hex("#2B2F24")));
  c.Fill(Shape::Polygon({{6, 8}, {74, 8}, {70, 42}, {10, 42}}),
         Paint::Linear({0, 8}, Hex("#6B7A3C"), {0, 42}, Hex("#3F4A22")));
  c.Stroke(Shape::Polygon({{6, 8}, {74, 8}, {70, 42}, {10, 42}}), 2, Paint::Solid(kOutline));
  c.Fill(Shape::Rect(24, 18, 32, 10, 2), Paint::Solid(Hex("#2D331A")));
  // The stub on top ends at y 9, 1 inside the body that starts at 8. Drawn after the outline, it
  // covers the line there.
  c.Fill(Shape::Rect(36, 0, 8, 9), Paint::Solid(Hex("#2B2F24")));
  return c.Finish("Tools/ClaymoreMine", kBottom, 100);
}

SpriteImage MineLight() {
  SpriteCanvas c(24, 24);
  // The gradient reaches alpha 0 at radius 11, the circle's own radius, so the glow ends without a
  // hard edge. Change both radii together.
  c.Fill(Shape::Circle({12, 12}, 11),
         Paint::Radial({12, 12}, 11, Color{1, 0.2f, 0.1f, 1}, Color{1, 0, 0, 0}));
  c.Fill(Shape::Circle({12, 12}, 4), Paint::Solid(Hex("#FFD0C0")));
  return c.Finish("Tools/MineLight");
}

SpriteImage CheckPoint() {
  SpriteCanvas c(96, 192);
  c.Fill(Shape::Rect(10, 8, 6, 184), Paint::Solid(Hex("#C9CED8")));
  // The flag's straight side lies at x 16, the right edge of the pole (10 + 6), so the two touch
  // without a gap.
  c.Fill(Shape::Polygon({{16, 10}, {92, 28}, {16, 58}}),
         Paint::Linear({16, 10}, Hex("#3FBF6A"), {92, 58}, Hex("#1E7A3C")));
  c.Stroke(Shape::Polygon({{16, 10}, {92, 28}, {16, 58}}), 2, Paint::Solid(kOutline));
  // Drawn last to cover the pole's lowest 12 units; both end at y 192, the bottom of the canvas.
  c.Fill(Shape::Rect(0, 180, 28, 12, 3), Paint::Solid(Hex("#4A505C")));
  return c.Finish("Tools/CheckPoint", kBottom, 100);
}

SpriteImage Milk() {
  SpriteCanvas c(96, 48);
  c.Fill(Shape::Polygon({{4, 14}, {92, 14}, {78, 46}, {18, 46}}),
         Paint::Linear({0, 14}, Hex("#D9534F"), {0, 46}, Hex("#8E2A27")));
  // The milk's ellipse is centred on the bowl's rim at y 14 and spans x 4 to 92, just like the
  // rim. Its lower half lies over the bowl, which makes the opening look round.
  c.Fill(Shape::Ellipse({48, 14}, 44, 8), Paint::Solid(Hex("#F7F7F2")));
  c.Stroke(Shape::Ellipse({48, 14}, 44, 8), 2, Paint::Solid(kOutline));
  return c.Finish("Tools/Milk", kBottom, 100);
}

// Shared by the two round grenades, which differ only in name and colours. The neck ends at y 12,
// where the ball of radius 20 around y 32 begins, so moving or resizing the ball means moving the
// neck too.
SpriteImage Ball(const char* name, Color body, Color band) {
  SpriteCanvas c(48, 56);
  c.Fill(Shape::Rect(18, 2, 12, 10, 2), Paint::Solid(Hex("#555B66")));
  c.Fill(Shape::Capsule({30, 6}, {42, 14}, 2), Paint::Solid(Hex("#9AA1AD")));
  // The gradient's centre sits 6 left of and 6 above the ball's centre, so the light seems to fall
  // from the upper left.
  c.Fill(Shape::Circle({24, 32}, 20),
         Paint::Radial({18, 26}, 24, Color::Lerp(body, Color::White, 0.35f), body));
  c.Fill(Shape::Rect(4, 29, 40, 6), Paint::Solid(band));
  c.Stroke(Shape::Circle({24, 32}, 20), 2, Paint::Solid(kOutline));
  return c.Finish(name, {0.5f, 0.5f}, 160);
}

SpriteImage Duck() {
  SpriteCanvas c(64, 56);
  c.Fill(Shape::Ellipse({30, 38}, 26, 16), Paint::Radial({24, 32}, 30, Hex("#FFE866"), Hex("#F2B705")));
  c.Fill(Shape::Circle({44, 18}, 12), Paint::Radial({40, 14}, 14, Hex("#FFF08A"), Hex("#F2C205")));
  // The beak's base at x 54 lies just inside the head, which reaches x 56, so no gap opens between
  // them.
  c.Fill(Shape::Polygon({{54, 16}, {64, 20}, {54, 24}}), Paint::Solid(Hex("#F28C28")));
  c.Fill(Shape::Circle({47, 14}, 2.5f), Paint::Solid(Color::Black));
  c.Stroke(Shape::Ellipse({30, 38}, 26, 16), 2, Paint::Solid(kOutline));
  return c.Finish("Tools/DuckGrenade", {0.5f, 0.5f}, 160);
}

SpriteImage Molotov() {
  SpriteCanvas c(32, 72);
  c.Fill(Shape::Rect(11, 10, 10, 18), Paint::Solid(Hex("#4E7A3A")));
  // The gradient runs from side to side, x 4 to 28, which makes the flat rectangle look like a
  // round bottle.
  c.Fill(Shape::Rect(4, 26, 24, 44, 6), Paint::Linear({4, 0}, Hex("#7FB069"), {28, 0}, Hex("#3E6B2E")));
  // The liquid is slightly see-through, so it must be painted after the glass to take on its
  // shading.
  c.Fill(Shape::Rect(6, 44, 20, 24, 4), Paint::Solid(Color{0.85f, 0.55f, 0.15f, 0.8f}));
  c.Fill(Shape::Polygon({{12, 12}, {20, 12}, {22, 0}, {14, 4}}), Paint::Solid(Hex("#E8DCC0")));
  return c.Finish("Tools/Molotov", {0.5f, 0.5f}, 160);
}

SpriteImage Banana() {
  SpriteCanvas c(64, 40);
  // Both halves share the end point (32, 30), the radius and the colour, so the bend shows no
  // seam. Move that point in both lines.
  c.Fill(Shape::Capsule({8, 10}, {32, 30}, 7), Paint::Solid(Hex("#F6D743")));
  c.Fill(Shape::Capsule({32, 30}, {58, 12}, 7), Paint::Solid(Hex("#F6D743")));
  c.Fill(Shape::Circle({6, 8}, 3), Paint::Solid(Hex("#5A4A1A")));
  c.Fill(Shape::Circle({60, 10}, 3), Paint::Solid(Hex("#5A4A1A")));
  return c.Finish("Tools/Banana", {0.5f, 0.5f}, 160);
}

SpriteImage Peel() {
  SpriteCanvas c(64, 24);
  c.Fill(Shape::Ellipse({32, 18}, 14, 5), Paint::Solid(Hex("#E8C53A")));
  c.Fill(Shape::Capsule({30, 16}, {8, 6}, 4), Paint::Solid(Hex("#F6D743")));
  c.Fill(Shape::Capsule({34, 16}, {56, 6}, 4), Paint::Solid(Hex("#F6D743")));
  // The middle flap comes last, in a slightly darker yellow, so that it stands out from the two
  // side flaps it overlaps.
  c.Fill(Shape::Capsule({32, 16}, {32, 2}, 4), Paint::Solid(Hex("#F0CF3C")));
  return c.Finish("Tools/Peel", kBottom, 100);
}

SpriteImage Handheld(const char* name, Color body, Color screen, bool antenna) {
  SpriteCanvas c(32, 56);
  // The antenna reaches down to y 16 while the case starts at 12; painted first, its lower 4 units
  // vanish behind the case.
  if (antenna) c.Fill(Shape::Rect(22, 0, 4, 16), Paint::Solid(Hex("#2A2E36")));
  c.Fill(Shape::Rect(4, 12, 24, 42, 5), Paint::Solid(body));
  c.Fill(Shape::Rect(8, 16, 16, 20, 2), Paint::Solid(screen));
  c.Stroke(Shape::Rect(4, 12, 24, 42, 5), 2, Paint::Solid(kOutline));
  return c.Finish(name, {0.5f, 0.5f}, 160);
}

SpriteImage Box(const char* name, int w, int h, Color top, Color bottom, Color mark) {
  SpriteCanvas c(w, h);
  // The body keeps a margin of 2 on each side, which leaves room for the outline: a 128 by 112
  // canvas gets a body of 124 by 108.
  c.Fill(Shape::Rect(2, 2, float(w - 4), float(h - 4), 4), Paint::Linear({0, 0}, top, {0, float(h)}, bottom));
  // The mark scales with the canvas: at 128 by 112 it starts at (38.4, 39.2) and measures 51.2 by
  // 22.4.
  c.Fill(Shape::Rect(float(w) * 0.3f, float(h) * 0.35f, float(w) * 0.4f, float(h) * 0.2f, 2),
         Paint::Solid(mark));
  c.Stroke(Shape::Rect(2, 2, float(w - 4), float(h - 4), 4), 2, Paint::Solid(kOutline));
  return c.Finish(name, kBottom, 100);
}

SpriteImage Spikes() {
  SpriteCanvas c(128, 64);
  c.Fill(Shape::Rect(0, 48, 128, 16, 3), Paint::Solid(Hex("#5B4632")));
  // Spikes are 14 wide and 15 apart; the last one covers x 109 to 123 and still fits the 128
  // canvas. Their feet at y 50 reach 2 into the plank, so they seem fixed to it.
  for (int i = 0; i < 8; ++i)
    c.Fill(Shape::Polygon({{4.0f + i * 15, 50}, {11.0f + i * 15, 4}, {18.0f + i * 15, 50}}),
           Paint::Linear({0, 4}, Hex("#E6E9EE"), {0, 50}, Hex("#7D8591")));
  return c.Finish("Tools/SpikeBarrier", kBottom, 100);
}

SpriteImage Saw() {
  SpriteCanvas c(96, 96);
  for (int i = 0; i < 16; ++i) {
    // Sixteen teeth at steps of an eighth of pi make one full turn: tooth 0 sits at (88, 48) and
    // tooth 4 at (48, 88).
    const float a = static_cast<float>(i) * 3.14159f / 8;
    c.Fill(Shape::Circle({48 + 40 * std::cos(a), 48 + 40 * std::sin(a)}, 6), Paint::Solid(Hex("#C9CED8")));
  }
  // The disc covers the inner part of each tooth, since the teeth are centred on its rim. They
  // reach 46 from the centre, inside the canvas half of 48.
  c.Fill(Shape::Circle({48, 48}, 40), Paint::Radial({40, 40}, 44, Hex("#E3E7ED"), Hex("#8B93A0")));
  c.Fill(Shape::Circle({48, 48}, 8), Paint::Solid(Hex("#3A3F4A")));
  // The pivot is the blade's centre, unlike most placed tools, so that it turns in place.
  return c.Finish("Tools/GroundSaw", {0.5f, 0.5f}, 100);
}

SpriteImage Trap() {
  SpriteCanvas c(96, 32);
  c.Stroke(Shape::Ellipse({48, 20}, 42, 10), 4, Paint::Solid(Hex("#6F7682")));
  // Teeth are 8 wide and 9 apart, from x 10 to 90, with their feet on the ring's middle line at y
  // 20.
  for (int i = 0; i < 9; ++i)
    c.Fill(Shape::Polygon({{10.0f + i * 9, 20}, {14.0f + i * 9, 4}, {18.0f + i * 9, 20}}),
           Paint::Solid(Hex("#AEB5C0")));
  c.Fill(Shape::Rect(42, 18, 12, 8, 2), Paint::Solid(Hex("#C9A227")));  // the pressure plate
  return c.Finish("Tools/AnimalTrap", kBottom, 100);
}

// The jaws snapped upright: two toothed arcs meeting over the spring.
SpriteImage TrapShut() {
  SpriteCanvas c(96, 64);
  c.Fill(Shape::Rect(6, 52, 84, 8, 3), Paint::Solid(Hex("#4A505C")));
  c.Stroke(Shape::Polygon({{14, 56}, {40, 10}, {56, 10}, {82, 56}}), 5, Paint::Solid(Hex("#6F7682")));
  for (int i = 0; i < 6; ++i) {
    // Each step draws a left tooth pointing right and a right tooth 3 lower pointing left. For the
    // first pair the tips lie at (50, 17) and (46, 20): both cross the middle at x 48, so the jaws
    // interlock.
    const float y = 14.0f + i * 7;
    c.Fill(Shape::Polygon({{44, y}, {50, y + 3}, {44, y + 6}}), Paint::Solid(Hex("#D3D8E0")));
    c.Fill(Shape::Polygon({{52, y + 3}, {46, y + 6}, {52, y + 9}}), Paint::Solid(Hex("#AEB5C0")));
  }
  c.Fill(Shape::Circle({48, 56}, 6), Paint::Solid(Hex("#2A2E36")));
  return c.Finish("Tools/AnimalTrapShut", kBottom, 100);
}

// The saw's housing: a steel slot in the road with warning stripes.
SpriteImage SawHousing() {
  SpriteCanvas c(112, 40);
  c.Fill(Shape::Rect(0, 12, 112, 28, 4), Paint::Linear({0, 12}, Hex("#5B6270"), {0, 40}, Hex("#2E333C")));
  // Stripes are 6 wide, 16 apart and lean 8 to the right: stripe 1 runs from x 20 to 26 at the
  // bottom to 28 to 34 at the top.
  for (int i = 0; i < 7; ++i)
    c.Fill(Shape::Polygon(
               {{4.0f + i * 16, 40}, {12.0f + i * 16, 30}, {18.0f + i * 16, 30}, {10.0f + i * 16, 40}}),
           Paint::Solid(Hex("#F2C14E")));
  // The slot is 92 wide, the same as the blade in Saw with its teeth (2 times 46). It straddles
  // the housing's upper edge at y 12.
  c.Fill(Shape::Rect(10, 10, 92, 6, 2), Paint::Solid(Hex("#14171C")));  // the slot
  c.Stroke(Shape::Rect(0, 12, 112, 28, 4), 2, Paint::Solid(kOutline));
  return c.Finish("Tools/SawHousing", kBottom, 100);
}

SpriteImage Barrel() {
  SpriteCanvas c(72, 104);
  c.Fill(Shape::Rect(4, 4, 64, 96, 8), Paint::Linear({4, 0}, Hex("#C23B22"), {68, 0}, Hex("#6E1A0E")));
  c.Fill(Shape::Rect(4, 28, 64, 6), Paint::Solid(Hex("#4A120A")));
  c.Fill(Shape::Rect(4, 70, 64, 6), Paint::Solid(Hex("#4A120A")));
  // The warning triangle spans y 40 to 64 and so fits between the two bands, which leave y 34 to
  // 70 free.
  c.Fill(Shape::Polygon({{36, 40}, {50, 64}, {22, 64}}), Paint::Solid(Hex("#FFD23F")));
  c.Stroke(Shape::Rect(4, 4, 64, 96, 8), 2, Paint::Solid(kOutline));
  return c.Finish("Tools/ExplosiveBarrel", kBottom, 100);
}

// The turret's stand: a tripod under an ammunition box (the mount), and the icon of the bar.
SpriteImage Turret() {
  SpriteCanvas c(112, 112);
  c.Stroke(Shape::Polygon({{16, 110}, {56, 60}, {96, 110}}), 6, Paint::Solid(Hex("#3A3F4A")));
  c.Fill(Shape::Rect(52, 60, 8, 50), Paint::Solid(Hex("#3A3F4A")));
  // The box goes over the tripod's apex and the post's top, both at y 60, and hides where they
  // meet.
  c.Fill(Shape::Rect(34, 40, 44, 26, 4), Paint::Linear({0, 40}, Hex("#6B7A3C"), {0, 66}, Hex("#3F4A22")));
  c.Fill(Shape::Rect(40, 48, 32, 6, 2), Paint::Solid(Hex("#F2C14E")));
  c.Stroke(Shape::Rect(34, 40, 44, 26, 4), 2, Paint::Solid(kOutline));
  c.Fill(Shape::Circle({56, 34}, 9), Paint::Solid(Hex("#22262E")));  // the swivel
  return c.Finish("Tools/Turret", kBottom, 100);
}

// The swivelling cradle the gun hangs in, pivoting at its left end.
SpriteImage TurretCradle() {
  SpriteCanvas c(64, 24);
  c.Fill(Shape::Rect(0, 4, 56, 16, 4), Paint::Linear({0, 4}, Hex("#8B93A0"), {0, 20}, Hex("#4A505C")));
  c.Fill(Shape::Circle({8, 12}, 7), Paint::Solid(Hex("#22262E")));
  c.Stroke(Shape::Rect(0, 4, 56, 16, 4), 2, Paint::Solid(kOutline));
  // The pivot falls on the round joint drawn at (8, 12): 0.12 of 64 is about 7.7, and half of 24
  // is 12. If the joint or the canvas width changes, the pivot must follow.
  return c.Finish("Tools/TurretCradle", {0.12f, 0.5f}, 100);
}

// The blast: a bright core fading to orange, drawn once and scaled by the flash.
SpriteImage Flash() {
  SpriteCanvas c(256, 256);
  c.Fill(Shape::Circle({128, 128}, 126),
         Paint::Radial({128, 128}, 126, Color{1, 0.95f, 0.7f, 1}, Color{1, 0.35f, 0.05f, 0}));
  // A generator of its own with a fixed seed leaves the global one untouched. Adding or reordering
  // draws changes the picture.
  Random rng(91);
  for (int i = 0; i < 10; ++i) {
    // Centres from 60 to 196 with radii up to 40 keep the blobs within 20 to 236, clear of the
    // canvas edge at 256.
    Vec2 at{rng.Range(60.0f, 196.0f), rng.Range(60.0f, 196.0f)};
    c.Fill(Shape::Circle(at, rng.Range(20.0f, 40.0f)),
           Paint::Radial(at, 40, Color{1, 0.7f, 0.2f, 0.8f}, Color{1, 0.3f, 0, 0}));
  }
  return c.Finish("Blast/Flash");
}

SpriteImage StunFlash() {
  SpriteCanvas c(256, 256);
  // Built like the disc in Flash but without the blobs; here too the colour reaches alpha 0 at the
  // rim.
  c.Fill(Shape::Circle({128, 128}, 126),
         Paint::Radial({128, 128}, 126, Color{0.9f, 0.95f, 1, 1}, Color{0.3f, 0.5f, 1, 0}));
  return c.Finish("Blast/StunFlash");
}

SpriteImage Crater() {
  SpriteCanvas c(192, 48);
  c.Fill(Shape::Ellipse({96, 24}, 92, 20),
         Paint::Radial({96, 24}, 92, Color{0.05f, 0.04f, 0.04f, 0.95f}, Color{0.1f, 0.08f, 0.07f, 0}));
  // The pit is centred 2 lower than the scorched ground around it, so the far edge of the crater
  // looks wider than the near one.
  c.Fill(Shape::Ellipse({96, 26}, 56, 12), Paint::Solid(Color{0.02f, 0.02f, 0.02f, 0.9f}));
  Random rng(17);
  // The stones keep within x 15 to 177 and y 5 to 43 even at radius 5, so the 192 by 48 canvas
  // does not cut them.
  for (int i = 0; i < 14; ++i)
    c.Fill(Shape::Circle({rng.Range(20.0f, 172.0f), rng.Range(10.0f, 38.0f)}, rng.Range(2.0f, 5.0f)),
           Paint::Solid(Color{0.25f, 0.22f, 0.2f, 0.9f}));
  return c.Finish("Blast/Crater", {0.5f, 0.5f}, 100);
}

SpriteImage Flames() {
  SpriteCanvas c(256, 96);
  Random rng(5);
  for (int i = 0; i < 18; ++i) {
    // Tongues are 20 wide but only 13.5 apart, so neighbours overlap by 6.5 and the fire has no
    // gaps at its foot. The last one, centred at 239.5, ends at 249.5 of 256.
    const float x = 10.0f + i * 13.5f, h = rng.Range(40.0f, 90.0f);
    // The gradient starts at the tongue's own tip, so short and tall flames alike run from yellow
    // to red: a height of 40 starts it at y 56.
    c.Fill(Shape::Polygon({{x - 10, 96}, {x + rng.Range(-4.0f, 4.0f), 96 - h}, {x + 10, 96}}),
           Paint::Linear({0, 96 - h}, Color{1, 0.9f, 0.3f, 0.9f}, {0, 96}, Color{0.9f, 0.2f, 0.05f, 0.85f}));
  }
  return c.Finish("Blast/Flames", kBottom, 100);
}

SpriteImage Flame() {
  SpriteCanvas c(48, 48);
  c.Fill(Shape::Circle({24, 24}, 23),
         Paint::Radial({24, 24}, 23, Color{1, 0.85f, 0.3f, 0.95f}, Color{1, 0.25f, 0, 0}));
  return c.Finish("Blast/Flame");
}

SpriteImage Watch() {
  SpriteCanvas c(48, 64);
  // The strap runs the full height and is drawn first; the case hides its middle and leaves both
  // ends showing.
  c.Fill(Shape::Rect(14, 0, 20, 64, 4), Paint::Solid(Hex("#2A2E36")));
  c.Fill(Shape::Rect(6, 14, 36, 36, 8), Paint::Solid(Hex("#14171C")));
  c.Fill(Shape::Rect(10, 18, 28, 28, 5), Paint::Solid(Hex("#3FA7D6")));
  return c.Finish("Tools/Smartwatch");
}

}  // namespace

void ToolArt::Register() {
  // If the claim is refused, nothing below is registered, the Blast pictures included, since they
  // have no claim of their own here.
  if (!SpriteLibrary::ClaimFamily("Tools")) return;
  SpriteLibrary::Register("Tools/Roadblock", Roadblock);
  SpriteLibrary::Register("Tools/ClaymoreMine", Mine);
  SpriteLibrary::Register("Tools/MineLight", MineLight);
  SpriteLibrary::Register("Tools/CheckPoint", CheckPoint);
  SpriteLibrary::Register("Tools/Milk", Milk);
  // Register receives a function without arguments, so drawings that take a name and colours are
  // wrapped in a lambda. The name appears twice and must be kept equal.
  SpriteLibrary::Register("Tools/Grenade",
                          [] { return Ball("Tools/Grenade", Hex("#4F6B2F"), Hex("#2E3F1A")); });
  SpriteLibrary::Register("Tools/StunGrenade",
                          [] { return Ball("Tools/StunGrenade", Hex("#3D6FB5"), Hex("#DDE6F2")); });
  SpriteLibrary::Register("Tools/DuckGrenade", Duck);
  SpriteLibrary::Register("Tools/Molotov", Molotov);
  SpriteLibrary::Register("Tools/Banana", Banana);
  SpriteLibrary::Register("Tools/Peel", Peel);
  SpriteLibrary::Register("Tools/Cellphone",
                          [] { return Handheld("Tools/Cellphone", Hex("#22262E"), Hex("#6CC3F0"), false); });
  SpriteLibrary::Register("Tools/AirSupport",
                          [] { return Handheld("Tools/AirSupport", Hex("#4B5A2A"), Hex("#9BD35A"), true); });
  SpriteLibrary::Register("Tools/Smartwatch", Watch);
  SpriteLibrary::Register("Tools/SteelBarrier", [] {
    return Box("Tools/SteelBarrier", 128, 112, Hex("#9AA3AF"), Hex("#58606B"), Hex("#F2C14E"));
  });
  SpriteLibrary::Register("Tools/SpikeBarrier", Spikes);
  SpriteLibrary::Register("Tools/GroundSaw", Saw);
  SpriteLibrary::Register("Tools/AnimalTrap", Trap);
  SpriteLibrary::Register("Tools/AnimalTrapShut", TrapShut);
  SpriteLibrary::Register("Tools/SawHousing", SawHousing);
  SpriteLibrary::Register("Tools/TurretCradle", TurretCradle);
  SpriteLibrary::Register("Tools/ExplosiveBarrel", Barrel);
  SpriteLibrary::Register("Tools/Turret", Turret);
  SpriteLibrary::Register("Blast/Flash", Flash);
  SpriteLibrary::Register("Blast/StunFlash", StunFlash);
  SpriteLibrary::Register("Blast/Crater", Crater);
  SpriteLibrary::Register("Blast/Flames", Flames);
  SpriteLibrary::Register("Blast/Flame", Flame);
}
