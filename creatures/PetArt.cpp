/*
 * Draws the pet sprites and the bus in code and registers a drawing function for each under the
 * name it is looked up by. The dog, tiger and bear share four limb painters driven by one Beast
 * record apiece, while the hen, her egg and dropping, the feather, the bus and its wheel have
 * fixed recipes. A painter sizes a canvas, fills shapes from back to front, strokes outlines late
 * so that fills do not cover them, and finishes with a name and often a pivot. Canvas y runs
 * downward from the top, but pivots are fractions measured up from the bottom edge.
 */
#include "creatures/PetArt.h"

#include <cmath>
#include <string>

#include "engine/render/SpriteCanvas.h"
#include "engine/render/SpriteLibrary.h"

using namespace engine;

namespace {

// Runs during static initialisation too, for the three Beast records below, so it must not come to
// depend on anything set up later by Register.
Color Hex(const char* h) {
  return Color::FromHex(h);
}
const Color kOutline{0.07f, 0.06f, 0.05f, 0.95f};

// A four-legged animal's colours and build, in pixels at 100 per world unit.
struct Beast {
  // More than a label: Torso gives the collar to the name "Dog" and Tail shortens the one named
  // "Bear", so renaming a beast changes its drawing as well as its sprite names.
  const char* name;  // sprite prefix: "Pets/<name>Torso" ...
  Color light, dark, belly;
  float length, height;  // torso
  float headW, headH;
  float legW, legH;
  bool stripes;  // the tiger's
  bool roundEars;
  Color eye;
};

// The values are positional, so a new Beast field must be added at the same place in all three
// records. At 100 pixels per unit the 84 × 34 torso is 0.84 × 0.34 units, the size the dog's
// template uses to place the limbs.
const Beast kDog{"Dog", Hex("#C08A4E"), Hex("#6E4824"), Hex("#E8CFA4"), 84, 34, 46, 36, 13,
                 34,    false,          false,          Hex("#1A120A")};
const Beast kTiger{"Tiger", Hex("#F08A24"), Hex("#A4480E"), Hex("#F6E6CC"), 150, 56, 70, 58, 22,
                   52,      true,           true,           Hex("#C8E04A")};
const Beast kBear{"Bear", Hex("#7A5234"), Hex("#3A2414"), Hex("#A07250"), 160, 80, 76, 66, 30,
                  56,     false,          true,           Hex("#140C06")};

SpriteImage Torso(const Beast& b) {
  // The extra 8 pixels leave a 4-pixel margin round the ellipse for its outline and shadow: the
  // dog's 84 × 34 torso gets a 92 × 42 canvas.
  const int w = int(b.length) + 8, h = int(b.height) + 8;
  SpriteCanvas c(w, h);
  Shape trunk = Shape::Ellipse({w * 0.5f, h * 0.5f}, b.length * 0.5f, b.height * 0.5f);
  c.Shadow(trunk, {1, 2}, 3, Color{0, 0, 0, 0.35f});
  c.Fill(trunk, Paint::Linear({0, 4}, b.light, {0, float(h - 4)}, b.dark));
  c.Fill(Shape::Ellipse({w * 0.5f, h * 0.72f}, b.length * 0.34f, b.height * 0.2f),
         Paint::Solid(Color{b.belly.r, b.belly.g, b.belly.b, 0.8f}));
  if (b.stripes)
    for (int i = 0; i < 6; ++i) {
      // The stripes step by 11% of the torso length. On the tiger's 158-pixel canvas they start at
      // x = 34.76 and the sixth at 117.26, each tapering to a point just below mid-height.
      const float x = w * 0.22f + float(i) * b.length * 0.11f;
      c.Fill(Shape::Polygon({{x, 4}, {x + 7, 4}, {x + 2, h * 0.55f}}), Paint::Solid(Hex("#1E1208")));
    }
  // Wrapped in std::string so that the text is compared and not the pointers. The collar sits on
  // the right because the torso faces right.
  if (std::string(b.name) == "Dog")  // a red collar at the neck end
    c.Fill(Shape::Rect(w - 18.0f, 5, 6, h * 0.5f, 2), Paint::Solid(Hex("#C8262A")));
  c.Stroke(trunk, 1.5f, Paint::Solid(kOutline));
  return c.Finish(std::string("Pets/") + b.name + "Torso");
}

// The head faces right; its pivot is the neck, low on the left.
SpriteImage Head(const Beast& b) {
  // Nearly everything on the head is placed from the skull's centre, left of the middle so the
  // snout has room on the right. For the dog the canvas is 58 × 44, the centre x is 24.36 and the
  // snout runs from 26.36 to 47.52.
  const int w = int(b.headW) + 12, h = int(b.headH) + 8;
  SpriteCanvas c(w, h);
  const Vec2 centre{w * 0.42f, h * 0.5f};
  Shape skull = Shape::Ellipse(centre, b.headW * 0.36f, b.headH * 0.4f);
  Shape snout = Shape::Rect(centre.x + 2, h * 0.42f, b.headW * 0.46f, b.headH * 0.36f, b.headH * 0.14f);
  Shape ear = b.roundEars
                  ? Shape::Circle({centre.x - b.headW * 0.16f, h * 0.16f}, b.headH * 0.14f)
                  : Shape::Polygon({{centre.x - 14, h * 0.3f}, {centre.x - 6, 1}, {centre.x + 2, h * 0.3f}});
  // The ear goes first so that the skull covers its base and only the upper part shows.
  c.Fill(ear, Paint::Solid(b.dark));
  c.Fill(skull, Paint::Radial({centre.x - 4, centre.y - 6}, b.headW * 0.6f, b.light, b.dark));
  c.Fill(snout, Paint::Linear({0, h * 0.4f}, b.belly, {0, float(h)}, b.light));
  // Nose and mouth are measured back from the snout's right edge, so they follow it when headW
  // changes.
  c.Fill(Shape::Circle({snout.max().x - 3, h * 0.47f}, b.headH * 0.07f),
         Paint::Solid(Hex("#140C08")));  // nose
  c.Fill(Shape::Ellipse({centre.x + 4, h * 0.38f}, b.headH * 0.07f, b.headH * 0.08f), Paint::Solid(b.eye));
  c.Fill(Shape::Circle({centre.x + 5, h * 0.37f}, b.headH * 0.03f), Paint::Solid(Color::Black));
  c.Stroke(Shape::Capsule({centre.x + 8, h * 0.72f}, {snout.max().x - 4, h * 0.7f}, 0.4f), 1.2f,
           Paint::Solid(kOutline));  // mouth line
  if (b.stripes)
    for (int i = 0; i < 3; ++i)
      c.Fill(Shape::Polygon({{centre.x - 10 + 6.0f * float(i), 6},
                             {centre.x - 6 + 6.0f * float(i), 6},
                             {centre.x - 8 + 6.0f * float(i), h * 0.3f}}),
             Paint::Solid(Hex("#1E1208")));
  c.Stroke(skull, 1.5f, Paint::Solid(kOutline));
  return c.Finish(std::string("Pets/") + b.name + "Head", {0.25f, 0.3f});
}

// A leg hanging from its pivot at the top, a paw at the bottom.
SpriteImage Leg(const Beast& b) {
  const int w = int(b.legW) + 8, h = int(b.legH) + 6;
  SpriteCanvas c(w, h);
  // Half the leg's width serves as the capsule's radius, so the leg is legW wide with round ends,
  // and the upper end's centre lies r + 1 pixels below the top.
  const float r = b.legW * 0.5f;
  Shape leg = Shape::Capsule({w * 0.5f, r + 1}, {w * 0.5f, h - r - 2}, r);
  c.Fill(leg, Paint::Linear({0, 0}, b.light, {0, float(h)}, b.dark));
  c.Fill(Shape::Ellipse({w * 0.5f + 2, h - r * 0.8f - 1}, r * 1.15f, r * 0.7f), Paint::Solid(b.dark));  // paw
  if (b.stripes) c.Fill(Shape::Rect(2, h * 0.45f, float(w - 4), 4), Paint::Solid(Hex("#1E1208")));
  c.Stroke(leg, 1.5f, Paint::Solid(kOutline));
  // The pivot is the centre of the capsule's upper end, turned into a fraction from the bottom.
  // For the dog r is 6.5 and h is 40, giving 1 - 7.5 / 40 = 0.8125, so the leg swings about its
  // rounded hip.
  return c.Finish(std::string("Pets/") + b.name + "Leg", {0.5f, 1 - (r + 1) / float(h)});
}

// The tail sticks out to the left of its pivot.
SpriteImage Tail(const Beast& b) {
  // The tail is a share of the torso length: the tiger's 150 × 0.55 = 82.5, the dog's 84 × 0.38 =
  // 31.92 and the bear's 160 × 0.12 = 19.2 pixels, cut to whole pixels for the canvas.
  const float len = b.length * (b.stripes ? 0.55f : std::string(b.name) == "Bear" ? 0.12f : 0.38f);
  const int w = int(len) + 8, h = int(b.legW) + 6;
  SpriteCanvas c(w, h);
  const float r = b.legW * 0.3f;
  Shape tail = Shape::Capsule({r + 2, h * 0.5f}, {w - r - 2, h * 0.5f}, r);
  c.Fill(tail, Paint::Solid(b.light));
  if (b.stripes) {
    for (int i = 0; i < 4; ++i)
      c.Fill(Shape::Rect(8 + 14.0f * float(i), 0, 5, float(h)), Paint::Solid(Hex("#1E1208")));
    c.Fill(Shape::Circle({r + 2, h * 0.5f}, r), Paint::Solid(Hex("#1E1208")));
  }
  c.Stroke(tail, 1.2f, Paint::Solid(kOutline));
  // The pivot lies at the centre of the right-hand end, where the tail joins the body: for the
  // tiger 1 - 8.6 / 90, about 0.90 of the width.
  return c.Finish(std::string("Pets/") + b.name + "Tail", {1 - (r + 2) / float(w), 0.5f});
}

// The hen faces left: a round white body with tail feathers, comb, wattle and beak.
SpriteImage ChickenBody() {
  // Tail and neck are filled before the body, which hides their roots; the two outlines come last.
  SpriteCanvas c(56, 52);
  Shape body = Shape::Ellipse({30, 32}, 19, 14);
  Shape head = Shape::Circle({14, 16}, 9);
  Shape tail = Shape::Polygon({{44, 24}, {54, 8}, {52, 30}});
  c.Shadow(body, {1, 2}, 2, Color{0, 0, 0, 0.3f});
  c.Fill(tail, Paint::Solid(Hex("#E8E2D6")));
  c.Fill(Shape::Rect(10, 16, 12, 18, 5), Paint::Solid(Hex("#FAF7F0")));  // neck
  c.Fill(body, Paint::Radial({24, 26}, 24, Hex("#FFFFFF"), Hex("#D8D0C0")));
  c.Fill(head, Paint::Radial({12, 13}, 10, Hex("#FFFFFF"), Hex("#E2DCD0")));
  c.Fill(Shape::Polygon({{10, 8}, {12, 2}, {15, 6}, {18, 1}, {20, 8}}),
         Paint::Solid(Hex("#D8262A")));                                               // comb
  c.Fill(Shape::Ellipse({8, 24}, 2.5f, 4), Paint::Solid(Hex("#D8262A")));             // wattle
  c.Fill(Shape::Polygon({{6, 15}, {0, 18}, {6, 20}}), Paint::Solid(Hex("#F2B02A")));  // beak
  c.Fill(Shape::Circle({11, 14}, 1.6f), Paint::Solid(Color::Black));
  c.Stroke(Shape::Capsule({26, 30}, {40, 34}, 0.5f), 1.2f, Paint::Solid(Hex("#B8B0A0")));  // wing
  c.Stroke(body, 1.2f, Paint::Solid(kOutline));
  c.Stroke(head, 1.2f, Paint::Solid(kOutline));
  // A negative pivot height puts the pivot 7.8 pixels below the canvas. The body's underside, 6
  // pixels above the canvas bottom, is therefore about 0.138 units above the pivot, which leaves
  // room for the legs the template hangs at 0.13.
  return c.Finish("Pets/ChickenBody", {0.55f, -0.15f});
}

SpriteImage ChickenLeg() {
  SpriteCanvas c(12, 18);
  c.Fill(Shape::Capsule({6, 2}, {6, 14}, 1.4f), Paint::Solid(Hex("#E89A22")));
  c.Fill(Shape::Polygon({{0, 17}, {6, 13}, {11, 17}}), Paint::Solid(Hex("#E89A22")));
  // At 0.9 of the height the pivot is 1.8 pixels from the top, practically at the upper end of the
  // leg, so it turns about the hip.
  return c.Finish("Pets/ChickenLeg", {0.5f, 0.9f});
}

SpriteImage GoldenEgg() {
  SpriteCanvas c(24, 30);
  Shape egg = Shape::Ellipse({12, 16}, 9, 12);
  // A yellow shadow makes a glow round the egg instead of a dark edge.
  c.Shadow(egg, {0, 2}, 3, Color{1, 0.8f, 0.2f, 0.5f});
  c.Fill(egg, Paint::Radial({9, 10}, 14, Hex("#FFF3A0"), Hex("#D89A12")));
  c.Fill(Shape::Ellipse({8, 10}, 2.5f, 4), Paint::Solid(Color{1, 1, 1, 0.8f}));  // shine
  c.Stroke(egg, 1.2f, Paint::Solid(Hex("#8A5A08")));
  return c.Finish("Pets/GoldenEgg", {0.5f, 0.1f});
}

SpriteImage Dropping() {
  SpriteCanvas c(22, 14);
  c.Fill(Shape::Ellipse({11, 9}, 9, 4), Paint::Solid(Hex("#6A5A3A")));
  c.Fill(Shape::Ellipse({10, 6}, 4, 3), Paint::Solid(Hex("#EDE8DA")));
  return c.Finish("Pets/Dropping", {0.5f, 0.2f});
}

SpriteImage Feather() {
  SpriteCanvas c(16, 8);
  c.Fill(Shape::Ellipse({8, 4}, 7, 3), Paint::Solid(Hex("#F8F4EC")));
  c.Stroke(Shape::Capsule({1, 4}, {15, 4}, 0.3f), 0.8f, Paint::Solid(Hex("#C8C0B0")));
  return c.Finish("Pets/Feather");
}

// A city bus, facing right: 5.6 units long on its wheels' line.
SpriteImage BusBody() {
  SpriteCanvas c(560, 230);
  Shape shell = Shape::Rect(4, 6, 552, 196, 26);
  c.Shadow(shell, {2, 4}, 5, Color{0, 0, 0, 0.4f});
  c.Fill(shell, Paint::Linear({0, 6}, Hex("#F2C230"), {0, 202}, Hex("#B0820E")));
  c.Fill(Shape::Rect(4, 150, 552, 14), Paint::Solid(Hex("#2A2A2E")));  // bumper line
  // Six windows 64 wide at a pitch of 78 leave gaps of 14; the last ends at x = 484, clear of the
  // windscreen at 500.
  for (int i = 0; i < 6; ++i)
    c.Fill(Shape::Rect(30 + 78.0f * float(i), 30, 64, 64, 6),
           Paint::Linear({0, 30}, Hex("#9CC8E0"), {0, 94}, Hex("#3A5A70")));
  c.Fill(Shape::Rect(500, 26, 50, 90, 8),
         Paint::Linear({0, 26}, Hex("#B8DCF0"), {0, 116}, Hex("#40627A")));  // windscreen
  // Filled after the bumper line, which the door interrupts.
  c.Fill(Shape::Rect(418, 100, 56, 90, 4), Paint::Solid(Hex("#3A4A58")));    // door
  c.Fill(Shape::Circle({546, 170}, 7), Paint::Radial({546, 170}, 8, Hex("#FFF8C0"), Hex("#E0A020")));
  c.Fill(Shape::Rect(6, 160, 12, 16, 3), Paint::Solid(Hex("#D02020")));
  c.Fill(Shape::Rect(150, 112, 200, 26, 4), Paint::Solid(Hex("#1E1E22")));
  c.Stroke(shell, 2.5f, Paint::Solid(kOutline));
  // The pivot is on the canvas's bottom edge, 28 pixels below the shell, which ends at y = 202 of
  // 230; the wheels fill that gap as separate sprites.
  return c.Finish("Props/Bus", {0.5f, 0.0f});
}

SpriteImage Wheel() {
  SpriteCanvas c(80, 80);
  c.Fill(Shape::Circle({40, 40}, 38), Paint::Solid(Hex("#1A1A1C")));
  c.Fill(Shape::Circle({40, 40}, 20), Paint::Radial({36, 36}, 22, Hex("#D8DCE2"), Hex("#70767E")));
  for (int i = 0; i < 4; ++i) {
    // Quarter turns in radians, so the four spokes form a cross.
    const float a = float(i) * 1.5708f;
    c.Fill(Shape::Capsule({40, 40}, {40 + 18 * std::cos(a), 40 + 18 * std::sin(a)}, 2.5f),
           Paint::Solid(Hex("#4A5058")));
  }
  c.Stroke(Shape::Circle({40, 40}, 38), 2, Paint::Solid(kOutline));
  return c.Finish("Props/BusWheel");
}

}  // namespace

void PetArt::Register() {
  // One claim covers the "Pets/" and the "Props/" names alike. Later calls return here, which lets
  // each template builder call Register without checking first.
  if (!SpriteLibrary::ClaimFamily("Pets")) return;
  for (const Beast* b : {&kDog, &kTiger, &kBear}) {
    // The lambdas capture this copy by value, so they stay valid after the loop and its pointer
    // are gone. The suffixes must match those the pet templates ask for.
    const Beast beast = *b;
    const std::string prefix = std::string("Pets/") + beast.name;
    SpriteLibrary::Register(prefix + "Torso", [beast] { return Torso(beast); });
    SpriteLibrary::Register(prefix + "Head", [beast] { return Head(beast); });
    SpriteLibrary::Register(prefix + "Leg", [beast] { return Leg(beast); });
    SpriteLibrary::Register(prefix + "Tail", [beast] { return Tail(beast); });
  }
  SpriteLibrary::Register("Pets/ChickenBody", ChickenBody);
  SpriteLibrary::Register("Pets/ChickenLeg", ChickenLeg);
  SpriteLibrary::Register("Pets/GoldenEgg", GoldenEgg);
  SpriteLibrary::Register("Pets/Dropping", Dropping);
  SpriteLibrary::Register("Pets/Feather", Feather);
  SpriteLibrary::Register("Props/Bus", BusBody);
  SpriteLibrary::Register("Props/BusWheel", Wheel);
}
