/*
 * Paints small pictures in code and registers them by name with the sprite library: item icons on
 * a 128-pixel square and flags at 48 × 32. Each picture is a plain function that draws onto a
 * canvas it is given; two wrappers make the canvas, call the function and finish the result under
 * a name. Flags come from a table that pairs a code with a painter, so a new row is enough to
 * register another. Icon lookup returns these same names unless the item's template supplies its
 * own look, so a name changed at registration must change in the lookup too.
 */
#include "screens/BetweenArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "campaign/ItemBar.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "state/Item.h"

using namespace engine;

namespace {
Color Hex(const char* h) {
  return Color::FromHex(h);
}

// ---- item icons (128 × 128, light shapes with a soft shadow) ----
constexpr int kIcon = 128;
const Color kMetal = Hex("#D9DEE8"), kDark = Hex("#5A6272"), kWood = Hex("#B07A47");

// Takes a plain function pointer, so a painter can carry no state of its own; all it gets is a
// blank canvas. The name should be the key the picture is registered under, as in every call from
// Register.
SpriteImage Icon(const char* name, void (*draw)(SpriteCanvas&)) {
  SpriteCanvas c(kIcon, kIcon);
  draw(c);
  return c.Finish(name);
}

void Gun(SpriteCanvas& c) {
  Shape body = Shape::Polygon(
      {{14, 48}, {108, 48}, {114, 56}, {108, 64}, {58, 64}, {50, 96}, {30, 96}, {34, 64}, {14, 64}});
  // The shadow goes down first, 3 right and 4 down, so the fill painted next hides all but its
  // soft edge. The other shadowed icons keep this order.
  c.Shadow(body, {3, 4}, 5, {0, 0, 0, 0.45f});
  c.Fill(body, Paint::Linear({0, 44}, kMetal, {0, 96}, kDark));
  c.Fill(Shape::Rect(70, 64, 10, 12, 3), Paint::Solid(kDark));
  // Lies inside the grip part of the body outline, so a dark and metal rim stays visible around
  // the wood.
  c.Fill(Shape::Rect(33, 70, 16, 24, 3), Paint::Solid(kWood));
}

void Blade(SpriteCanvas& c) {
  Shape blade = Shape::Polygon({{28, 100}, {92, 22}, {106, 20}, {102, 34}, {40, 110}});
  c.Shadow(blade, {3, 4}, 5, {0, 0, 0, 0.45f});
  c.Fill(blade, Paint::Linear({30, 100}, kDark, {100, 24}, kMetal));
  c.Fill(Shape::Capsule({18, 94}, {44, 118}, 4), Paint::Solid(kDark));
  // Painted last so the handle overlaps the guard where the two meet.
  c.Fill(Shape::Capsule({12, 116}, {30, 100}, 7), Paint::Solid(kWood));
}

void Suit(SpriteCanvas& c) {
  Shape vest = Shape::Polygon({{36, 18},
                               {54, 18},
                               {64, 34},
                               {74, 18},
                               {92, 18},
                               {108, 40},
                               {98, 56},
                               {94, 112},
                               {34, 112},
                               {30, 56},
                               {20, 40}});
  c.Shadow(vest, {3, 4}, 5, {0, 0, 0, 0.45f});
  c.Fill(vest, Paint::Linear({0, 18}, Hex("#7D8C5A"), {0, 112}, Hex("#46522F")));
  c.Fill(Shape::Rect(44, 64, 16, 14, 3), Paint::Solid(Hex("#36401F")));
  c.Fill(Shape::Rect(68, 64, 16, 14, 3), Paint::Solid(Hex("#36401F")));
}

void ToolShape(SpriteCanvas& c) {
  Shape board = Shape::Rect(14, 40, 100, 30, 5);
  c.Shadow(board, {3, 4}, 5, {0, 0, 0, 0.45f});
  c.Fill(board, Paint::Solid(Hex("#F2F2F2")));
  // Stripes repeat every 26 pixels. Each is 12 wide and leans 14 to the right from the board's
  // lower edge at y 70 to its upper edge at y 40.
  for (int i = 0; i < 4; ++i)
    c.Fill(Shape::Polygon(
               {{22.0f + i * 26, 70}, {36.0f + i * 26, 40}, {48.0f + i * 26, 40}, {34.0f + i * 26, 70}}),
           Paint::Solid(Hex("#E04A2F")));
  c.Fill(Shape::Rect(24, 70, 10, 40, 2), Paint::Solid(kDark));
  c.Fill(Shape::Rect(94, 70, 10, 40, 2), Paint::Solid(kDark));
}

void Service(SpriteCanvas& c) {
  c.Shadow(Shape::Circle({64, 64}, 46), {3, 4}, 5, {0, 0, 0, 0.45f});
  c.Fill(Shape::Circle({64, 64}, 46), Paint::Radial({56, 54}, 60, Hex("#FFFFFF"), Hex("#D8DCE4")));
  // Both bars are centred on (64, 64), the disc's centre: 54 + 20/2 across and 34 + 60/2 down.
  // Moving the disc means moving both.
  c.Fill(Shape::Rect(54, 34, 20, 60, 4), Paint::Solid(Hex("#D8342A")));
  c.Fill(Shape::Rect(34, 54, 60, 20, 4), Paint::Solid(Hex("#D8342A")));
}

void Training(SpriteCanvas& c) {
  c.Shadow(Shape::Rect(20, 56, 88, 16, 6), {3, 4}, 5, {0, 0, 0, 0.45f});
  c.Fill(Shape::Rect(30, 58, 68, 12, 4), Paint::Solid(kMetal));
  // The weights mirror around x 64: the inner pair spans 18 to 36 and 92 to 110, the outer pair 8
  // to 20 and 108 to 120.
  for (float x : {18.0f, 92.0f}) c.Fill(Shape::Rect(x, 36, 18, 56, 5), Paint::Solid(kDark));
  for (float x : {8.0f, 108.0f}) c.Fill(Shape::Rect(x, 46, 12, 36, 4), Paint::Solid(kDark));
}

void Pet(SpriteCanvas& c) {
  const Color fur = Hex("#E8C79A");
  c.Shadow(Shape::Ellipse({64, 82}, 28, 24), {3, 4}, 5, {0, 0, 0, 0.45f});
  c.Fill(Shape::Ellipse({64, 82}, 28, 24), Paint::Solid(fur));
  // Toe centres mirror around x 64 (32 with 96, 52 with 76), in line with the pad below.
  for (Vec2 toe : {Vec2{32, 50}, Vec2{52, 34}, Vec2{76, 34}, Vec2{96, 50}})
    c.Fill(Shape::Circle(toe, 12), Paint::Solid(fur));
}

void Gold(SpriteCanvas& c) {
  // Stacks from the bottom up, with centres at y 92, 74 and 56, so each coin overlaps the one
  // beneath it.
  for (int i = 0; i < 3; ++i) {
    Shape coin = Shape::Ellipse({64, 92.0f - i * 18}, 40, 14);
    c.Shadow(coin, {2, 3}, 4, {0, 0, 0, 0.4f});
    c.Fill(coin, Paint::Linear({24, 0}, Hex("#FFE27A"), {104, 0}, Hex("#D99A00")));
    c.Stroke(coin, 2, Paint::Solid(Hex("#A86F00")));
  }
}

void Lock(SpriteCanvas& c) {
  // The shackle is a whole ring reaching down to about y 68. The body, which starts at y 54, must
  // be painted after it to hide the lower part and leave an arch.
  c.Stroke(Shape::Ellipse({64, 44}, 22, 24), 10, Paint::Solid(kMetal));
  c.Fill(Shape::Rect(30, 54, 68, 56, 10), Paint::Linear({0, 54}, Hex("#FFC940"), {0, 110}, Hex("#C98A00")));
  c.Fill(Shape::Circle({64, 78}, 7), Paint::Solid(Hex("#5A3E00")));
  c.Fill(Shape::Rect(61, 80, 6, 16, 2), Paint::Solid(Hex("#5A3E00")));
}

// ---- flags (48 × 32) ----
constexpr int kW = 48, kH = 32;

// A flag made of parallel bands. With `vertical` set they stand side by side from the left;
// otherwise they stack from the top. Weights are relative shares and need not add up to any
// particular total.
struct Stripes {
  bool vertical;
  std::vector<std::pair<const char*, float>> bands;  // colour and weight
};

// Gives each band its weight's share of the canvas. Weights 1, 2, 1 over a height of 32 make bands
// of 8, 16 and 8 starting at 0, 8 and 24. An empty list paints nothing.
void Bands(SpriteCanvas& c, const Stripes& s) {
  float total = 0;
  for (auto& b : s.bands) total += b.second;
  float at = 0;
  for (auto& [color, weight] : s.bands) {
    const float len = (s.vertical ? kW : kH) * weight / total;
    // Each band is drawn half a pixel too long so no gap shows at a fractional boundary; the next
    // band covers the excess. `at` advances by the true length, so the overlap does not build up.
    if (s.vertical)
      c.Fill(Shape::Rect(at, 0, len + 0.5f, kH), Paint::Solid(Hex(color)));
    else
      c.Fill(Shape::Rect(0, at, kW, len + 0.5f), Paint::Solid(Hex(color)));
    at += len;
  }
}

// Builds a five-pointed star from ten corners 36 degrees apart, alternating between the full
// radius and 0.42 of it. The first angle is minus 90 degrees and y grows downwards, so one tip
// points straight up: centre (24, 16) with radius 9 puts it at (24, 7).
Shape Star(Vec2 centre, float r) {
  std::vector<Vec2> p;
  for (int i = 0; i < 10; ++i) {
    const float a = -1.5707963f + i * 0.6283185f;
    const float rr = i % 2 == 0 ? r : r * 0.42f;
    p.push_back({centre.x + rr * std::cos(a), centre.y + rr * std::sin(a)});
  }
  return Shape::Polygon(p);
}

using FlagDraw = void (*)(SpriteCanvas&);
// Lambdas without captures convert to the plain pointer in `draw`, which is why the rows below can
// hold their painters inline.
struct FlagDef {
  const char* code;
  FlagDraw draw;
};

// Each code becomes the sprite name "Flags/<code>", so codes must be unique and match the text
// used to ask for the flag. The fallback picture is registered separately and has no row.
const FlagDef kFlags[] = {
    {"de",
     [](SpriteCanvas& c) {
       Bands(c, {false, {{"#000000", 1}, {"#DD0000", 1}, {"#FFCE00", 1}}});
     }},
    {"fr",
     [](SpriteCanvas& c) {
       Bands(c, {true, {{"#0055A4", 1}, {"#FFFFFF", 1}, {"#EF4135", 1}}});
     }},
    {"it",
     [](SpriteCanvas& c) {
       Bands(c, {true, {{"#009246", 1}, {"#FFFFFF", 1}, {"#CE2B37", 1}}});
     }},
    {"ru",
     [](SpriteCanvas& c) {
       Bands(c, {false, {{"#FFFFFF", 1}, {"#0039A6", 1}, {"#D52B1E", 1}}});
     }},
    {"nl",
     [](SpriteCanvas& c) {
       Bands(c, {false, {{"#AE1C28", 1}, {"#FFFFFF", 1}, {"#21468B", 1}}});
     }},
    {"ua",
     [](SpriteCanvas& c) {
       Bands(c, {false, {{"#0057B7", 1}, {"#FFD700", 1}}});
     }},
    {"pl",
     [](SpriteCanvas& c) {
       Bands(c, {false, {{"#FFFFFF", 1}, {"#DC143C", 1}}});
     }},
    {"id",
     [](SpriteCanvas& c) {
       Bands(c, {false, {{"#CE1126", 1}, {"#FFFFFF", 1}}});
     }},
    {"at",
     [](SpriteCanvas& c) {
       Bands(c, {false, {{"#C8102E", 1}, {"#FFFFFF", 1}, {"#C8102E", 1}}});
     }},
    {"es",
     [](SpriteCanvas& c) {
       Bands(c, {false, {{"#AA151B", 1}, {"#F1BF00", 2}, {"#AA151B", 1}}});
     }},
    {"th",
     [](SpriteCanvas& c) {
       // Six shares over 32 pixels: the middle band gets about 10.7 and the other four about 5.3
       // each.
       Bands(c, {false, {{"#A51931", 1}, {"#F4F5F8", 1}, {"#2D2A4A", 2}, {"#F4F5F8", 1}, {"#A51931", 1}}});
     }},
    {"jp",
     [](SpriteCanvas& c) {
       c.Clear(Hex("#FFFFFF"));
       c.Fill(Shape::Circle({24, 16}, 9), Paint::Solid(Hex("#BC002D")));
     }},
    {"kr",
     [](SpriteCanvas& c) {
       c.Clear(Hex("#FFFFFF"));
       // The gradient runs over only two pixels, y 15 to 17, so the disc reads as two halves with
       // a slightly softened border instead of a gradual blend.
       c.Fill(Shape::Circle({24, 16}, 8), Paint::Linear({24, 15}, Hex("#CD2E3A"), {24, 17}, Hex("#0047A0")));
       for (Vec2 p : {Vec2{8, 7}, Vec2{40, 7}, Vec2{8, 25}, Vec2{40, 25}})
         c.Fill(Shape::Rect(p.x - 4, p.y - 3, 8, 6, 1), Paint::Solid(Hex("#222222")));
     }},
    {"cn",
     [](SpriteCanvas& c) {
       c.Clear(Hex("#EE1C25"));
       c.Fill(Star({9, 9}, 6), Paint::Solid(Hex("#FFFF00")));
       for (Vec2 p : {Vec2{17, 3.5f}, Vec2{20, 7}, Vec2{20, 11.5f}, Vec2{17, 15}})
         c.Fill(Star(p, 2), Paint::Solid(Hex("#FFFF00")));
     }},
    {"us",
     [](SpriteCanvas& c) {
       // Thirteen stripes of about 2.46 pixels. Even indexes are red, so the first and the last
       // are both red, and the extra half pixel again closes the seams.
       for (int i = 0; i < 13; ++i)
         c.Fill(Shape::Rect(0, i * kH / 13.0f, kW, kH / 13.0f + 0.5f),
                Paint::Solid(Hex(i % 2 ? "#FFFFFF" : "#B22234")));
       // Height 17 covers about seven stripes (7 × 2.46 = 17.2). The dots in it run from (2.5,
       // 2.5) to (17.7, 14.5), so they stay inside its 20 × 17 area.
       c.Fill(Shape::Rect(0, 0, 20, 17), Paint::Solid(Hex("#3C3B6E")));
       for (int y = 0; y < 4; ++y)
         for (int x = 0; x < 5; ++x)
           c.Fill(Shape::Circle({2.5f + x * 3.8f, 2.5f + y * 4}, 0.9f), Paint::Solid(Hex("#FFFFFF")));
     }},
    {"gb",
     [](SpriteCanvas& c) {
       c.Clear(Hex("#012169"));
       // Layer order matters: white diagonals, thinner red ones on top, then the white upright
       // cross over both, and its red core last. The cross is 10 wide and its core 6, leaving 2
       // pixels of white on each side.
       c.Fill(Shape::Capsule({0, 0}, {kW, kH}, 3.5f), Paint::Solid(Hex("#FFFFFF")));
       c.Fill(Shape::Capsule({0, kH}, {kW, 0}, 3.5f), Paint::Solid(Hex("#FFFFFF")));
       c.Fill(Shape::Capsule({0, 0}, {kW, kH}, 1.3f), Paint::Solid(Hex("#C8102E")));
       c.Fill(Shape::Capsule({0, kH}, {kW, 0}, 1.3f), Paint::Solid(Hex("#C8102E")));
       c.Fill(Shape::Rect(19, 0, 10, kH), Paint::Solid(Hex("#FFFFFF")));
       c.Fill(Shape::Rect(0, 11, kW, 10), Paint::Solid(Hex("#FFFFFF")));
       c.Fill(Shape::Rect(21, 0, 6, kH), Paint::Solid(Hex("#C8102E")));
       c.Fill(Shape::Rect(0, 13, kW, 6), Paint::Solid(Hex("#C8102E")));
     }},
    {"ca",
     [](SpriteCanvas& c) {
       // Shares 1, 2, 1 of the width put the white band from x 12 to 36, centred under the star
       // and its stem.
       Bands(c, {true, {{"#D80621", 1}, {"#FFFFFF", 2}, {"#D80621", 1}}});
       c.Fill(Star({24, 15}, 8), Paint::Solid(Hex("#D80621")));
       c.Fill(Shape::Rect(23, 18, 2, 8), Paint::Solid(Hex("#D80621")));
     }},
    {"br",
     [](SpriteCanvas& c) {
       c.Clear(Hex("#009C3B"));
       // The corners stop 3 pixels short of each edge, leaving an even green margin at the tips.
       c.Fill(Shape::Polygon({{24, 3}, {45, 16}, {24, 29}, {3, 16}}), Paint::Solid(Hex("#FFDF00")));
       c.Fill(Shape::Circle({24, 16}, 7), Paint::Solid(Hex("#002776")));
     }},
    {"in",
     [](SpriteCanvas& c) {
       Bands(c, {false, {{"#FF9933", 1}, {"#FFFFFF", 1}, {"#138808", 1}}});
       c.Stroke(Shape::Circle({24, 16}, 4), 1.2f, Paint::Solid(Hex("#000080")));
     }},
    {"se",
     [](SpriteCanvas& c) {
       c.Clear(Hex("#006AA7"));
       // The upright is centred on x 16, left of the middle at 24, while the crossbar is centred
       // on y 16, half the height.
       c.Fill(Shape::Rect(13, 0, 6, kH), Paint::Solid(Hex("#FECC00")));
       c.Fill(Shape::Rect(0, 13, kW, 6), Paint::Solid(Hex("#FECC00")));
     }},
    {"tr",
     [](SpriteCanvas& c) {
       c.Clear(Hex("#E30A17"));
       c.Fill(Shape::Circle({18, 16}, 8), Paint::Solid(Hex("#FFFFFF")));
       // A red disc cuts the crescent out of the white one. Its left edge at 14 leaves 4 pixels of
       // white from 10, and its right edge at 27 passes the white edge at 26, so the shape opens
       // to the right.
       c.Fill(Shape::Circle({20.5f, 16}, 6.5f), Paint::Solid(Hex("#E30A17")));
       c.Fill(Star({30, 16}, 4), Paint::Solid(Hex("#FFFFFF")));
     }},
    {"mx",
     [](SpriteCanvas& c) {
       Bands(c, {true, {{"#006847", 1}, {"#FFFFFF", 1}, {"#CE1126", 1}}});
       c.Fill(Shape::Circle({24, 16}, 4), Paint::Solid(Hex("#8C5A2B")));
     }},
    {"au",
     [](SpriteCanvas& c) {
       c.Clear(Hex("#012169"));
       // A small cross in the upper left corner: white arms 4 pixels wide, then red ones 2 wide
       // centred on them, so the white must come first.
       c.Fill(Shape::Rect(8, 0, 4, 14), Paint::Solid(Hex("#FFFFFF")));
       c.Fill(Shape::Rect(0, 5, 20, 4), Paint::Solid(Hex("#FFFFFF")));
       c.Fill(Shape::Rect(9, 0, 2, 14), Paint::Solid(Hex("#C8102E")));
       c.Fill(Shape::Rect(0, 6, 20, 2), Paint::Solid(Hex("#C8102E")));
       c.Fill(Star({10, 24}, 4), Paint::Solid(Hex("#FFFFFF")));
       for (Vec2 p : {Vec2{36, 8}, Vec2{30, 16}, Vec2{40, 15}, Vec2{36, 26}})
         c.Fill(Star(p, 2.2f), Paint::Solid(Hex("#FFFFFF")));
     }},
    {"vn",
     [](SpriteCanvas& c) {
       c.Clear(Hex("#DA251D"));
       c.Fill(Star({24, 16}, 9), Paint::Solid(Hex("#FFFF00")));
     }},
    {"ph",
     [](SpriteCanvas& c) {
       Bands(c, {false, {{"#0038A8", 1}, {"#CE1126", 1}}});
       // Painted over both bands, with its tip at y 16, exactly where the two equal bands meet.
       c.Fill(Shape::Polygon({{0, 0}, {22, 16}, {0, 32}}), Paint::Solid(Hex("#FFFFFF")));
       c.Fill(Shape::Circle({7, 16}, 3), Paint::Solid(Hex("#FCD116")));
     }},
};

// A plain globe: a disc with a narrow ellipse and a horizontal bar centred on (24, 16), the same
// centre as the disc.
void DefaultFlag(SpriteCanvas& c) {
  c.Clear(Hex("#3A4050"));
  c.Fill(Shape::Circle({24, 16}, 10), Paint::Solid(Hex("#5C6478")));
  c.Stroke(Shape::Ellipse({24, 16}, 4.5f, 10), 1.2f, Paint::Solid(Hex("#8A93A8")));
  c.Fill(Shape::Rect(14, 15.4f, 20, 1.2f), Paint::Solid(Hex("#8A93A8")));
}

SpriteImage FlagImage(const std::string& name, FlagDraw draw) {
  SpriteCanvas c(kW, kH);
  draw(c);
  // Drawn after the painter so the outline lies over any flag, giving a white one a visible edge.
  c.Stroke(Shape::Rect(0, 0, kW, kH), 1, Paint::Solid({0, 0, 0, 0.35f}));
  return c.Finish(name);
}
}  // namespace

// Passes the library functions that make the pictures, not finished pictures. Every name appears
// twice, as the key and inside its function, and the two must stay the same.
void BetweenArt::Register() {
  SpriteLibrary::Register("ItemIcon/Weapon", [] { return Icon("ItemIcon/Weapon", Gun); });
  SpriteLibrary::Register("ItemIcon/MeleeWeapon", [] { return Icon("ItemIcon/MeleeWeapon", Blade); });
  SpriteLibrary::Register("ItemIcon/Suit", [] { return Icon("ItemIcon/Suit", Suit); });
  SpriteLibrary::Register("ItemIcon/Tool", [] { return Icon("ItemIcon/Tool", ToolShape); });
  SpriteLibrary::Register("ItemIcon/Service", [] { return Icon("ItemIcon/Service", Service); });
  SpriteLibrary::Register("ItemIcon/Training", [] { return Icon("ItemIcon/Training", Training); });
  SpriteLibrary::Register("ItemIcon/Pet", [] { return Icon("ItemIcon/Pet", Pet); });
  SpriteLibrary::Register("ItemIcon/Gold", [] { return Icon("ItemIcon/Gold", Gold); });
  SpriteLibrary::Register("Between/Lock", [] { return Icon("Between/Lock", Lock); });
  SpriteLibrary::Register("Flags/Default", [] { return FlagImage("Flags/Default", DefaultFlag); });
  for (const FlagDef& f : kFlags) {
    std::string name = std::string("Flags/") + f.code;
    FlagDraw draw = f.draw;
    // Captures copies of the name and the pointer, since both locals end with this pass of the
    // loop while the function may be called later.
    SpriteLibrary::Register(name, [name, draw] { return FlagImage(name, draw); });
  }
}

// Picks a sprite name in order of precedence: the look of the item's own template, then a name
// containing "Training", then the item's type. The template is fetched only after checking that it
// exists, and an empty look falls through to the next rule.
std::string BetweenArt::IconOf(const Item& item) {
  if (!item.prefab.empty() && Templates::Has(item.prefab)) {
    std::string look = ItemBar::IconOf(Templates::Get(item.prefab));
    if (!look.empty()) return look;
  }
  const std::string name = item.ItemName();
  // Tested before the type, so an item whose name contains this word gets the training icon
  // whatever its type. The match is case-sensitive.
  if (name.find("Training") != std::string::npos) return "ItemIcon/Training";
  switch (item.type) {
    case ItemType::Weapon:
      return "ItemIcon/Weapon";
    case ItemType::MeleeWeapon:
      return "ItemIcon/MeleeWeapon";
    case ItemType::Suit:
      return "ItemIcon/Suit";
    case ItemType::Tool:
      return "ItemIcon/Tool";
    case ItemType::Service:
      return "ItemIcon/Service";
    case ItemType::Pet:
      return "ItemIcon/Pet";
    case ItemType::Gold:
      return "ItemIcon/Gold";
  }
  // Reached when the type matches no case, so the caller still gets a registered name.
  return "ItemIcon/Tool";
}
