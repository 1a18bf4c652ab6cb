/*
 * Paints the pictures of guns, melee weapons and their loose pieces in code and hands each one to
 * the sprite library as a maker function. For a gun, an art name picks a Style from a table;
 * DrawGun turns its fractions into pixels, and GunLayout turns the same fractions into world
 * offsets for the muzzle, hands, magazine and string. Both take the grip's place on the bore line
 * as their origin, so a changed Style moves the picture and the attachment points together.
 * Magazines are not painted into the gun: the layout names their sprite, and RegisterPieces
 * supplies it.
 */
#include "weapons/WeaponArt.h"

#include <cmath>
#include <functional>
#include <map>

#include "engine/base/Log.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/render/SpriteLibrary.h"

using namespace engine;

namespace {

Color Hex(const char* h) {
  return Color::FromHex(h);
}
// Blends toward black: t = 0 keeps the colour and t = 1 gives plain black, so callers pass
// fractions such as 0.25.
Color Darker(Color c, float t) {
  return Color::Lerp(c, Color::Black, t);
}
Color Lighter(Color c, float t) {
  return Color::Lerp(c, Color::White, t);
}

const Color kSteel = Hex("#4A4E55");
const Color kBlack = Hex("#1C1D20");
const Color kOutline = Hex("#0E0F11");

// How one gun drawing is put together. Positions are fractions of the width
// (x, from the butt) and of the height (y, from the top).
struct Style {
  // Also sorts the drawing: from 0.45 up DrawGun uses handgun proportions, and among bows a value
  // below 1.55 adds cams.
  float h = 0.3f;                  // height / width
  float gripX = 0.3f;              // rear grip
  // Shared by picture and layout: it is the sprite's vertical pivot, so aiming offsets on the bore
  // line come out with y = 0.
  float barrelY = 0.3f;            // bore line
  float rx0 = 0.25f, rx1 = 0.65f;  // receiver
  float foreX = 0.55f;             // fore grip
  float magX = 0.45f;              // magazine seat
  // Wood also changes what the tint colours: the furniture takes it and the receiver turns steel.
  // With the other values the tint goes to the receiver.
  enum Stock { None, Solid, Skeleton, Wood } stock = None;
  // One value per gun, so features cannot be combined. Bow replaces the whole drawing; Cluster,
  // Tube, Double and Slide change the barrel or receiver; the values with a case in DrawGun's
  // closing switch add parts on top.
  enum Extra {
    Plain,
    Scope,
    Coils,
    Cluster,
    Tube,
    Bow,
    Crossbow,
    Bipod,
    Pump,
    Double,
    Tank,
    Cylinder,
    Slide
  } extra = Plain;
  // A sprite name that RegisterPieces must register under exactly this spelling. The pointer is
  // not owned, so it has to point at a string literal or something that lives as long.
  const char* magazine = "Weapons/Magazine";
};

const std::map<std::string, Style, std::less<>>& Styles() {
  static const std::map<std::string, Style, std::less<>> styles = {
      {"pistol",
       {0.55f, 0.22f, 0.2f, 0.02f, 1.0f, 0.2f, 0.24f, Style::None, Style::Slide, "Weapons/PistolMag"}},
      {"handcannon",
       {0.5f, 0.22f, 0.2f, 0.02f, 1.0f, 0.2f, 0.24f, Style::None, Style::Slide, "Weapons/PistolMag"}},
      {"revolver",
       {0.5f, 0.18f, 0.22f, 0.15f, 0.55f, 0.2f, 0.42f, Style::None, Style::Cylinder, "Weapons/Speedloader"}},
      {"machinepistol",
       {0.6f, 0.42f, 0.2f, 0.05f, 0.9f, 0.42f, 0.42f, Style::None, Style::Plain, "Weapons/PistolMag"}},
      {"smg",
       {0.36f, 0.42f, 0.28f, 0.25f, 0.8f, 0.68f, 0.56f, Style::Skeleton, Style::Plain, "Weapons/Magazine"}},
      {"shorty",
       {0.36f, 0.15f, 0.28f, 0.1f, 0.45f, 0.62f, 0.42f, Style::None, Style::Pump, "Weapons/Shells"}},
      {"pumpgun", {0.22f, 0.3f, 0.3f, 0.3f, 0.5f, 0.64f, 0.45f, Style::Wood, Style::Pump, "Weapons/Shells"}},
      {"overunder",
       {0.22f, 0.33f, 0.32f, 0.35f, 0.5f, 0.62f, 0.45f, Style::Wood, Style::Double, "Weapons/Shells"}},
      {"carbine",
       {0.2f, 0.35f, 0.32f, 0.35f, 0.6f, 0.7f, 0.5f, Style::Wood, Style::Plain, "Weapons/StripperClip"}},
      {"carbine4",
       {0.3f, 0.35f, 0.3f, 0.25f, 0.7f, 0.66f, 0.46f, Style::Skeleton, Style::Plain, "Weapons/Magazine"}},
      {"assault",
       {0.3f, 0.36f, 0.28f, 0.28f, 0.62f, 0.7f, 0.48f, Style::Wood, Style::Plain, "Weapons/CurvedMag"}},
      {"boltrifle",
       {0.16f, 0.3f, 0.3f, 0.3f, 0.55f, 0.7f, 0.42f, Style::Wood, Style::Scope, "Weapons/StripperClip"}},
      {"lmg", {0.3f, 0.3f, 0.3f, 0.22f, 0.6f, 0.66f, 0.42f, Style::Solid, Style::Bipod, "Weapons/BoxMag"}},
      {"autoshotgun",
       {0.3f, 0.33f, 0.3f, 0.25f, 0.65f, 0.7f, 0.5f, Style::Solid, Style::Plain, "Weapons/Drum"}},
      {"antimateriel",
       {0.2f, 0.3f, 0.36f, 0.25f, 0.6f, 0.66f, 0.45f, Style::Solid, Style::Scope, "Weapons/Magazine"}},
      {"gauss",
       {0.3f, 0.35f, 0.32f, 0.1f, 0.82f, 0.66f, 0.5f, Style::Solid, Style::Coils, "Weapons/Battery"}},
      {"minigun",
       {0.3f, 0.3f, 0.45f, 0.1f, 0.42f, 0.5f, 0.3f, Style::None, Style::Cluster, "Weapons/BoxMag"}},
      {"flamer",
       {0.32f, 0.25f, 0.3f, 0.1f, 0.6f, 0.62f, 0.45f, Style::None, Style::Tank, "Weapons/FuelTank"}},
      {"rpg", {0.22f, 0.4f, 0.5f, 0.0f, 0.8f, 0.55f, 0.94f, Style::None, Style::Tube, "Weapons/Rocket"}},
      {"thumper",
       {0.3f, 0.35f, 0.35f, 0.35f, 0.5f, 0.62f, 0.47f, Style::Wood, Style::Plain, "Weapons/Grenade40"}},
      {"bow", {1.6f, 0.3f, 0.5f, 0.25f, 0.35f, 0.3f, 0.5f, Style::None, Style::Bow, "Weapons/Arrow"}},
      {"compound", {1.5f, 0.3f, 0.5f, 0.25f, 0.35f, 0.3f, 0.5f, Style::None, Style::Bow, "Weapons/Arrow"}},
      {"crossbow",
       {0.6f, 0.35f, 0.45f, 0.3f, 0.85f, 0.6f, 0.62f, Style::Solid, Style::Crossbow, "Weapons/Bolt"}},
  };
  return styles;
}

// Returns a reference into static storage, either a table entry or the static fallback, so callers
// may keep it. An unknown name is logged at each lookup, both when the layout is asked for and
// when the picture is painted.
const Style& StyleOf(const std::string& art) {
  static const Style fallback;
  auto it = Styles().find(art);
  if (it != Styles().end()) return it->second;
  Log::Info("weapon art: unknown style \"" + art + "\"; drawn as a plain gun");
  return fallback;
}

// ---- gun drawings ----

// `strung` false: a bow without its string, for the gun in hand, which draws its own
// string for the solver to pull (the strung picture is the icon).
SpriteImage DrawGun(const std::string& name, const Style& s, Color tint, float length, bool strung = true) {
  // Positions stay fractional while the canvas is rounded up to whole pixels, so the last row or
  // column may be only partly used. The floors of 16 and 8 pixels keep very short guns drawable.
  const float w = std::max(16.0f, length * WeaponArt::kPixelsPerUnit);
  const float h = std::max(8.0f, w * s.h);
  SpriteCanvas c(int(std::ceil(w)), int(std::ceil(h)));
  const float by = s.barrelY * h;  // bore line
  // Judged by proportion alone, so the crossbow at 0.6 counts as a handgun here and gets the
  // thinner bore factor and the full-length grip.
  const bool handgun = s.h >= 0.45f;
  // Parts are sized against the bore line so long guns stay slim and handguns chunky.
  const float bore = std::max(3.0f, handgun ? h * 0.14f : h * 0.16f);
  // Used for the clamps that hold a barrel cluster together.
  const Color metal = Darker(tint, 0.25f);
  // A wooden gun's tint describes its furniture, so the receiver falls back to steel; otherwise
  // the tint is the body colour.
  const Color body = s.stock == Style::Wood ? kSteel : tint;
  const Color wood = tint;
  const float rx0 = s.rx0 * w, rx1 = s.rx1 * w;
  // Receiver top and bottom follow the bore line but are clamped to the canvas and to a share of
  // the height, which leaves room for the grip. An assault gun 200 pixels wide is 60 high with its
  // bore line at 16.8 and a bore of 9.6, so the receiver runs from 6.24 to 32.16.
  const float ry0 = std::max(1.0f, by - bore * 1.1f);
  const float ry1 = std::min(h * (handgun ? 0.5f : 0.62f), by + bore * 1.6f);
  const float gx = s.gripX * w;
  // Gives a part a rounded look with a vertical gradient, 18% lighter at y0 and 30% darker at y1.
  // Callers may pass a span other than the shape's own to shift the shading.
  auto shade = [&](float y0, float y1, Color col) {
    return Paint::Linear({0, y0}, Lighter(col, 0.18f), {0, y1}, Darker(col, 0.3f));
  };

  // Bows share none of the parts below, so this branch paints everything and returns.
  if (s.extra == Style::Bow) {
    // The riser at the grip and two limbs curving back, the string behind.
    const Vec2 top{gx - w * 0.15f, 2}, bottom{gx - w * 0.15f, h - 2}, mid{gx + w * 0.05f, h * 0.5f};
    // The limbs are scaled by width except for their ends, which sit 2 pixels from the top and
    // bottom. Their x, 0.15 of the width behind the grip, must match the string tips in GunLayout
    // or a separately drawn string would miss the limbs.
    c.Fill(Shape::Capsule(top, {gx + w * 0.02f, h * 0.25f}, w * 0.045f), Paint::Solid(tint));
    c.Fill(Shape::Capsule({gx + w * 0.02f, h * 0.25f}, mid, w * 0.055f), Paint::Solid(Lighter(tint, 0.1f)));
    c.Fill(Shape::Capsule(mid, {gx + w * 0.02f, h * 0.75f}, w * 0.055f), Paint::Solid(Lighter(tint, 0.1f)));
    c.Fill(Shape::Capsule({gx + w * 0.02f, h * 0.75f}, bottom, w * 0.045f), Paint::Solid(tint));
    // Height ratio is what tells the two bows apart: "compound" at 1.5 gets the cams, "bow" at 1.6
    // does not.
    if (s.h < 1.55f) {  // a compound bow's cams
      c.Fill(Shape::Circle(top, w * 0.06f), Paint::Solid(kSteel));
      c.Fill(Shape::Circle(bottom, w * 0.06f), Paint::Solid(kSteel));
    }
    c.Fill(Shape::Rect(gx - w * 0.04f, h * 0.42f, w * 0.11f, h * 0.16f, 2), Paint::Solid(Hex("#2A1C10")));
    if (strung) c.Fill(Shape::Capsule(top, bottom, 0.8f), Paint::Solid(Hex("#E8E4D0")));
    // The pivot's y counts up from the bottom while Style counts down from the top, hence 1 -
    // barrelY. The gun ending below uses the same pivot.
    return c.Finish(name, {s.gripX, 1 - s.barrelY}, WeaponArt::kPixelsPerUnit);
  }

  // Stock behind the receiver.
  if (s.stock == Style::Wood || s.stock == Style::Solid) {
    const Color col = s.stock == Style::Wood ? wood : Darker(tint, 0.1f);
    // The butt drops half the height below the bore line but stops a pixel short of the canvas
    // edge.
    const float butt = std::min(h - 1, by + h * 0.5f);
    // Runs 3 pixels into the receiver, which is painted later and covers the joint, so no gap
    // shows between the two.
    c.Fill(Shape::Polygon(
               {{1, by - bore * 0.6f}, {rx0 + 3, ry0 + 1}, {rx0 + 3, ry1}, {w * 0.05f, butt}, {1, butt}}),
           shade(by, butt, col));
    c.Fill(Shape::Rect(0, by - bore * 0.6f, std::max(2.0f, w * 0.015f), butt - by + bore * 0.6f, 1),
           Paint::Solid(kBlack));
  } else if (s.stock == Style::Skeleton) {
    const float butt = std::min(h - 2, by + h * 0.45f);
    // Stroked rather than filled, which leaves the middle of the frame open; the butt plate is
    // then filled over its rear end.
    c.Stroke(
        Shape::Polygon(
            {{w * 0.03f, by - bore * 0.3f}, {rx0, by - bore * 0.3f}, {rx0, by + bore}, {w * 0.03f, butt}}),
        std::max(2.0f, h * 0.06f), Paint::Solid(kBlack));
    c.Fill(Shape::Rect(0, by - bore * 0.5f, std::max(3.0f, w * 0.03f), butt - by + bore * 0.5f, 1),
           Paint::Solid(kBlack));
  }
  // Barrel (and what hangs under it).
  const float bx0 = std::max(rx0, rx1 - 2);
  // Each branch paints whatever lies ahead of the receiver. bx0 begins 2 pixels inside the
  // receiver so that the seam is hidden once the receiver is painted over it.
  if (s.extra == Style::Cluster) {
    // Three bars of 0.8 bore at a spacing of 0.9 bore leave gaps of 0.1 bore; the middle one is
    // steel, so the black outer two read as lying in shadow.
    for (int i = -1; i <= 1; ++i)
      c.Fill(Shape::Rect(bx0, by + i * bore * 0.9f - bore * 0.4f, w - bx0, bore * 0.8f, 1),
             Paint::Solid(i == 0 ? kSteel : kBlack));
    for (float x : {0.6f, 0.9f})
      c.Fill(Shape::Rect(w * x, by - bore * 1.6f, w * 0.04f, bore * 3.2f, 2), Paint::Solid(metal));
  } else if (s.extra == Style::Tube) {
    // The tube is sized by the gun's height, not the bore, and starts at the butt, so it stands in
    // for stock, barrel and receiver. The receiver step below skips this style for that reason.
    const float r = h * 0.2f;
    c.Fill(Shape::Rect(0, by - r, w * 0.9f, 2 * r, 3), shade(by - r, by + r, tint));
    c.Fill(Shape::Polygon({{0, by - r * 1.3f}, {w * 0.08f, by - r}, {w * 0.08f, by + r}, {0, by + r * 1.3f}}),
           Paint::Solid(Darker(tint, 0.3f)));
    c.Fill(Shape::Rect(w * 0.3f, by - r * 1.1f, w * 0.2f, r * 2.2f, 3), Paint::Solid(Hex("#6B4A2E")));
  } else if (s.extra == Style::Double) {
    // Two barrels placed either side of the bore line, from -0.9 to -0.05 bore and from 0.05 to
    // 0.9, so a thin gap of 0.1 bore separates them and the muzzle point falls between the two.
    c.Fill(Shape::Rect(bx0, by - bore * 0.9f, w - bx0, bore * 0.85f, 1), shade(by - bore, by, kSteel));
    c.Fill(Shape::Rect(bx0, by + bore * 0.05f, w - bx0, bore * 0.85f, 1), shade(by, by + bore, kSteel));
  } else {
    const float t = s.extra == Style::Slide ? bore * 0.8f : bore * 0.7f;
    c.Fill(Shape::Rect(bx0, by - t * 0.5f, w - bx0 - 1, t, 1), shade(by - t, by + t, kSteel));
    // The muzzle ring is at least 3 pixels wide and stands out from the barrel by 0.2 of its
    // thickness above and below.
    c.Fill(Shape::Rect(w - std::max(3.0f, w * 0.03f), by - t * 0.7f, std::max(3.0f, w * 0.03f), t * 1.4f, 1),
           Paint::Solid(kBlack));
  }
  // Receiver: a slide on handguns, a box on long guns.
  if (s.extra == Style::Slide) {
    // Reaches to 1 pixel short of the muzzle, ignoring rx1, and covers the barrel painted before
    // it; just the last column of the muzzle ring stays visible.
    c.Fill(Shape::Rect(rx0, by - bore * 1.2f, w - rx0 - 1, bore * 2.3f, 2),
           shade(by - bore, by + bore, tint));
    // Grooves start at 0.08 of the width and step by 0.05 while below 0.3, which gives five: 0.08,
    // 0.13, 0.18, 0.23 and 0.28 past the slide's rear.
    for (float x = rx0 + w * 0.08f; x < rx0 + w * 0.3f; x += w * 0.05f)
      c.Fill(Shape::Rect(x, by - bore * 1.1f, 1.5f, bore * 1.4f), Paint::Solid(Darker(tint, 0.4f)));
  } else if (s.extra != Style::Tube) {
    c.Fill(Shape::Rect(rx0, ry0, rx1 - rx0, ry1 - ry0, 2), shade(ry0, ry1, body));
    // The dark port covers the stretch from 35% to 60% of the receiver's length, near its top
    // edge.
    c.Fill(Shape::Rect(rx0 + (rx1 - rx0) * 0.35f, ry0 + 1, (rx1 - rx0) * 0.25f, std::max(1.5f, bore * 0.4f)),
           Paint::Solid(Darker(body, 0.45f)));
  }
  // Pistol grip and trigger guard.
  const float gripTop = s.extra == Style::Slide ? by + bore * 1.0f : ry1 - 1;
  // The grip begins slightly inside the slide or receiver so the two join: the slide ends at 1.1
  // bore below the bore line and the grip starts at 1.0, and on other guns the overlap is 1 pixel.
  const float gripW = std::max(4.0f, handgun ? h * 0.22f : h * 0.2f);
  // A handgun's grip fills the rest of the picture; a long gun's is 38% of the height, cut at the
  // canvas edge.
  const float gripBottom = handgun ? h - 1 : std::min(h - 1, gripTop + h * 0.38f);
  {
    // The lower edge is shifted toward the butt, from -0.3..0.7 grip widths at the top to
    // -0.75..0.35 at the bottom, which rakes the grip backward.
    c.Fill(Shape::Polygon({{gx - gripW * 0.3f, gripTop},
                           {gx + gripW * 0.7f, gripTop},
                           {gx + gripW * 0.35f, gripBottom},
                           {gx - gripW * 0.75f, gripBottom}}),
           Paint::Solid(s.stock == Style::Wood ? Darker(wood, 0.15f) : kBlack));
  }
  // An outline only, so the trigger opening stays see-through. It starts at the grip's front edge
  // and scales with the grip's width.
  c.Stroke(Shape::Polygon({{gx + gripW * 0.7f, gripTop},
                           {gx + gripW * 1.5f, gripTop},
                           {gx + gripW * 1.3f, gripTop + gripW * 0.8f},
                           {gx + gripW * 0.6f, gripTop + gripW * 0.8f}}),
           1.2f, Paint::Solid(kBlack));
  // Style extras.
  switch (s.extra) {
    case Style::Scope: {
      // Kept on the canvas by the floor of 1. On a slim gun that floor takes effect: a bolt rifle
      // 200 pixels wide has its receiver top at about 4, so the scope sits at 1 and overlaps the
      // receiver instead of floating above it.
      const float sy = std::max(1.0f, ry0 - bore * 1.6f);
      c.Fill(Shape::Rect(rx0 + (rx1 - rx0) * 0.1f, sy, (rx1 - rx0) * 0.9f, bore * 1.3f, 3),
             shade(sy, sy + bore, kBlack));
      c.Fill(Shape::Rect(rx0 + (rx1 - rx0) * 0.35f, sy + bore * 1.2f, 3, ry0 - sy - bore * 1.2f + 1),
             Paint::Solid(kBlack));
      break;
    }
    case Style::Coils:
      // The coils stand 1 pixel proud of the receiver above and below. Their count follows from
      // the receiver's length, as the loop steps 0.08 of the width until it nears the front end.
      for (float x = rx0 + w * 0.12f; x < rx1 - w * 0.04f; x += w * 0.08f)
        c.Fill(Shape::Rect(x, ry0 - 1, w * 0.04f, ry1 - ry0 + 2, 1),
               Paint::Linear({0, ry0}, Hex("#9BE3FF"), {0, ry1}, Hex("#1F7FB0")));
      c.Fill(Shape::Rect(rx1, by - bore * 0.2f, w - rx1, bore * 0.4f), Paint::Solid(Hex("#9BE3FF")));
      break;
    case Style::Pump:
      // Centred on foreX, the same fraction GunLayout uses for the fore grip, so the supporting
      // hand lands on the pump. Moving one without the other would leave the hand beside it.
      c.Fill(Shape::Rect(s.foreX * w - w * 0.09f, by + bore * 0.35f, w * 0.18f, bore * 1.2f, 3),
             shade(by, by + bore * 1.5f, s.stock == Style::Wood ? Darker(wood, 0.1f) : kBlack));
      // The tube under the barrel, painted after the pump and therefore visible across its upper
      // part.
      c.Fill(Shape::Rect(rx1, by + bore * 0.4f, w * 0.35f, bore * 0.55f, 1),
             Paint::Solid(Darker(kSteel, 0.2f)));
      break;
    case Style::Bipod:
      // Both legs start at one point under the barrel and spread 0.06 of the width each way down
      // to the last row but one.
      c.Stroke(Shape::Capsule({w * 0.8f, by + bore}, {w * 0.74f, h - 1}, 0.5f), 2, Paint::Solid(kBlack));
      c.Stroke(Shape::Capsule({w * 0.8f, by + bore}, {w * 0.86f, h - 1}, 0.5f), 2, Paint::Solid(kBlack));
      break;
    case Style::Tank:
      // Paints just the nozzle and a small fitting; the fuel tank itself comes as this style's
      // magazine sprite.
      c.Fill(Shape::Rect(w * 0.85f, by - bore * 0.9f, w * 0.15f, bore * 1.8f, 2),
             Paint::Solid(Hex("#C8A24A")));
      c.Fill(Shape::Rect(w * 0.6f, by + bore * 0.6f, w * 0.05f, bore * 1.2f), Paint::Solid(kBlack));
      break;
    case Style::Cylinder:
      // Centred on magX, so the layout's magazine point falls within the cylinder's width and a
      // speedloader is brought to the right place.
      c.Fill(Shape::Rect(s.magX * w - w * 0.09f, by - bore * 0.9f, w * 0.18f, bore * 2.2f, 3),
             shade(by - bore, by + bore, Lighter(tint, 0.1f)));
      for (int i = 0; i < 3; ++i)
        c.Fill(Shape::Rect(s.magX * w - w * 0.07f, by - bore * 0.6f + i * bore * 0.6f, w * 0.14f, 1),
               Paint::Solid(Darker(tint, 0.4f)));
      break;
    case Style::Crossbow: {
      const float px = s.rx1 * w;
      // Two limbs meet on the bore line, with their tips near the top and bottom edges and
      // slightly ahead of the middle. The string is painted as a V from the tips back to one point
      // on the bore line.
      c.Fill(Shape::Capsule({px, 2}, {px - w * 0.05f, by}, w * 0.025f), Paint::Solid(kBlack));
      c.Fill(Shape::Capsule({px - w * 0.05f, by}, {px, h - 2}, w * 0.025f), Paint::Solid(kBlack));
      c.Stroke(Shape::Capsule({px, 2}, {s.magX * w - w * 0.2f, by}, 0.4f), 1, Paint::Solid(Hex("#DDDDCC")));
      c.Stroke(Shape::Capsule({s.magX * w - w * 0.2f, by}, {px, h - 2}, 0.4f), 1,
               Paint::Solid(Hex("#DDDDCC")));
      break;
    }
    // Plain needs nothing more, and Slide, Cluster, Tube and Double were dealt with in the barrel
    // and receiver steps.
    default:
      break;
  }
  return c.Finish(name, {s.gripX, 1 - s.barrelY}, WeaponArt::kPixelsPerUnit);
}

// ---- shared pieces ----

SpriteImage Piece(const char* name, int w, int h, const std::function<void(SpriteCanvas&)>& draw,
                  Vec2 pivot = {0.5f, 0.5f}) {
  // Runs `draw` at once on a canvas of exactly w by h pixels, so the callback may safely refer to
  // the caller's locals. The pivot counts from the bottom left: {0.5, 1} is the middle of the top
  // edge, which lets a magazine hang from its seat, and the default is the centre.
  SpriteCanvas c(w, h);
  draw(c);
  return c.Finish(name, pivot, WeaponArt::kPixelsPerUnit);
}

void RegisterPieces() {
  // The sizes and coordinates in this function are plain pixels, independent of any gun's length,
  // so one magazine picture has the same size on each gun that names it.
  SpriteLibrary::Register("Weapons/Magazine", [] {
    return Piece("Weapons/Magazine", 10, 24,
                 [](SpriteCanvas& c) { c.Fill(Shape::Rect(1, 0, 8, 24, 1), Paint::Solid(kBlack)); },
                 {0.5f, 1});
  });
  SpriteLibrary::Register("Weapons/PistolMag", [] {
    return Piece("Weapons/PistolMag", 8, 18,
                 [](SpriteCanvas& c) { c.Fill(Shape::Rect(1, 0, 6, 18, 1), Paint::Solid(kBlack)); },
                 {0.5f, 1});
  });
  SpriteLibrary::Register("Weapons/CurvedMag", [] {
    return Piece("Weapons/CurvedMag", 16, 26,
                 [](SpriteCanvas& c) {
                   // The top edge runs from x = 1 to 9, so its middle is at 5; the pivot of 0.3 on
                   // 16 pixels gives 4.8 and seats the magazine by its mouth rather than by the
                   // middle of the curve.
                   c.Fill(Shape::Polygon({{1, 0}, {9, 0}, {15, 24}, {7, 26}}), Paint::Solid(Hex("#3B2A1C")));
                 },
                 {0.3f, 1});
  });
  SpriteLibrary::Register("Weapons/BoxMag", [] {
    return Piece("Weapons/BoxMag", 22, 22,
                 [](SpriteCanvas& c) { c.Fill(Shape::Rect(0, 0, 22, 22, 2), Paint::Solid(Hex("#3C4A2C"))); },
                 {0.5f, 1});
  });
  SpriteLibrary::Register("Weapons/Drum", [] {
    return Piece("Weapons/Drum", 22, 22,
                 [](SpriteCanvas& c) {
                   // With the pivot at 0.8 the seat lies 4.4 pixels below the top of the 22, so
                   // the drum's upper part reaches into the gun.
                   c.Fill(Shape::Circle({11, 11}, 10.5f), Paint::Solid(kBlack));
                 },
                 {0.5f, 0.8f});
  });
  SpriteLibrary::Register("Weapons/StripperClip", [] {
    return Piece("Weapons/StripperClip", 6, 14,
                 [](SpriteCanvas& c) { c.Fill(Shape::Rect(1, 0, 4, 14, 1), Paint::Solid(Hex("#C8A24A"))); },
                 {0.5f, 1});
  });
  SpriteLibrary::Register("Weapons/Speedloader", [] {
    return Piece("Weapons/Speedloader", 12, 12, [](SpriteCanvas& c) {
      c.Fill(Shape::Circle({6, 6}, 5.5f), Paint::Solid(Hex("#C8A24A")));
    });
  });
  SpriteLibrary::Register("Weapons/Shells", [] {
    return Piece("Weapons/Shells", 14, 10, [](SpriteCanvas& c) {
      c.Fill(Shape::Rect(0, 0, 14, 4.5f, 1), Paint::Solid(Hex("#B3261E")));
      c.Fill(Shape::Rect(0, 5.5f, 14, 4.5f, 1), Paint::Solid(Hex("#B3261E")));
    });
  });
  SpriteLibrary::Register("Weapons/Battery", [] {
    return Piece("Weapons/Battery", 12, 18,
                 [](SpriteCanvas& c) { c.Fill(Shape::Rect(0, 0, 12, 18, 2), Paint::Solid(Hex("#3FA7D6"))); },
                 {0.5f, 1});
  });
  SpriteLibrary::Register("Weapons/FuelTank", [] {
    return Piece("Weapons/FuelTank", 40, 20,
                 [](SpriteCanvas& c) {
                   c.Fill(Shape::Rect(0, 0, 40, 20, 9),
                          Paint::Linear({0, 0}, Hex("#C94A2E"), {0, 20}, Hex("#6E1E12")));
                 },
                 {0.5f, 1});
  });
  SpriteLibrary::Register("Weapons/Rocket", [] {
    return Piece("Weapons/Rocket", 56, 16,
                 [](SpriteCanvas& c) {
                   c.Fill(Shape::Rect(0, 6, 26, 4, 1), Paint::Solid(Hex("#4F5B33")));
                   // The pivot at 0.6 of 56 pixels is x = 33.6, inside this warhead, which begins
                   // at 24. Placed at the tube's mouth, the rocket therefore shows its nose while
                   // tail and fins lie back along the tube.
                   c.Fill(Shape::Polygon({{24, 1}, {44, 1}, {56, 8}, {44, 15}, {24, 15}}),
                          Paint::Solid(Hex("#5D6B3A")));
                   c.Fill(Shape::Polygon({{0, 2}, {8, 6}, {8, 10}, {0, 14}}), Paint::Solid(Hex("#2E3320")));
                 },
                 {0.6f, 0.5f});
  });
  SpriteLibrary::Register("Weapons/Grenade40", [] {
    return Piece("Weapons/Grenade40", 16, 10, [](SpriteCanvas& c) {
      c.Fill(Shape::Rect(0, 0, 8, 10, 1), Paint::Solid(Hex("#C8A24A")));
      c.Fill(Shape::Ellipse({10, 5}, 6, 5), Paint::Solid(Hex("#4B5A2A")));
    });
  });
  SpriteLibrary::Register("Weapons/Arrow", [] {
    return Piece("Weapons/Arrow", 150, 10,
                 [](SpriteCanvas& c) {
                   c.Fill(Shape::Rect(4, 4, 136, 2), Paint::Solid(Hex("#8B6A3E")));
                   // The head ends at x = 150, the full width, and the pivot is at x = 0, so the
                   // whole arrow extends forward from the point where it is placed.
                   c.Fill(Shape::Polygon({{136, 0}, {150, 5}, {136, 10}}), Paint::Solid(kSteel));
                   c.Fill(Shape::Polygon({{0, 0}, {18, 4}, {18, 6}, {0, 10}}), Paint::Solid(Hex("#C0392B")));
                 },
                 {0, 0.5f});  // placed by its nock
  });
  SpriteLibrary::Register("Weapons/Bolt", [] {
    return Piece("Weapons/Bolt", 80, 8,
                 [](SpriteCanvas& c) {
                   c.Fill(Shape::Rect(2, 3, 70, 2), Paint::Solid(kBlack));
                   c.Fill(Shape::Polygon({{70, 0}, {80, 4}, {70, 8}}), Paint::Solid(kSteel));
                   c.Fill(Shape::Polygon({{0, 0}, {10, 3}, {10, 5}, {0, 8}}), Paint::Solid(Hex("#6C7A89")));
                 },
                 {0, 0.5f});  // placed by its tail
  });
  SpriteLibrary::Register("Weapons/Case", [] {
    return Piece("Weapons/Case", 8, 3,
                 [](SpriteCanvas& c) { c.Fill(Shape::Rect(0, 0, 8, 3, 1), Paint::Solid(Hex("#D4A93C"))); });
  });
  SpriteLibrary::Register("Weapons/ShellCase", [] {
    return Piece("Weapons/ShellCase", 12, 5, [](SpriteCanvas& c) {
      c.Fill(Shape::Rect(3, 0, 9, 5, 1), Paint::Solid(Hex("#B3261E")));
      c.Fill(Shape::Rect(0, 0, 3, 5), Paint::Solid(Hex("#C8A24A")));
    });
  });
  // Three variants named Flash1 to Flash3. The maker captures the name by value because this loop
  // variable is gone after each pass.
  for (int i = 1; i <= 3; ++i) {
    const std::string name = "Weapons/Flash" + std::to_string(i);
    SpriteLibrary::Register(name, [name, i] {
      return Piece(
          name.c_str(), 48, 32,
          [i](SpriteCanvas& c) {
            c.Fill(Shape::Ellipse({14, 16}, 14, 10),
                   Paint::Radial({10, 16}, 14, Color{1, 0.95f, 0.7f, 1}, Color{1, 0.6f, 0.1f, 0}));
            // The tongue grows with the variant: 36, 42 and 48 pixels, the last ending exactly at
            // the canvas edge. It fades to zero alpha at its tip, so no hard end shows.
            const float reach = float(30 + i * 6);
            c.Fill(Shape::Polygon({{4, 12}, {reach, 16}, {4, 20}}),
                   Paint::Linear({4, 0}, Color{1, 0.9f, 0.5f, 0.95f}, {reach, 0}, Color{1, 0.5f, 0.1f, 0}));
            // The two side spikes mirror each other about y = 16: for i = 1 their tips are at 5
            // and 27, both 11 away. Higher variants pull them in by a pixel each, so the longer
            // flash is also narrower.
            c.Fill(Shape::Polygon({{8, 14}, {22, float(4 + i)}, {14, 16}}),
                   Paint::Solid(Color{1, 0.8f, 0.3f, 0.7f}));
            c.Fill(Shape::Polygon({{8, 18}, {22, float(28 - i)}, {14, 16}}),
                   Paint::Solid(Color{1, 0.8f, 0.3f, 0.7f}));
          },
          {0, 0.5f});
    });
  }
  SpriteLibrary::Register("Weapons/Beam", [] {
    // One world unit long; the beam is stretched to its visible length.
    return Piece("Weapons/Beam", 200, 6,
                 [](SpriteCanvas& c) {
                   // Nothing in this picture changes along x, so stretching it lengthwise does not
                   // distort it, and the pivot at the left end keeps the beam's start in place.
                   c.Fill(Shape::Rect(0, 0, 200, 6),
                          Paint::Linear({0, 0}, Color{0.4f, 0.8f, 1, 0}, {0, 3}, Color{0.6f, 0.9f, 1, 0.8f}));
                   c.Fill(Shape::Rect(0, 2, 200, 2), Paint::Solid(Color{0.9f, 0.97f, 1, 0.9f}));
                 },
                 {0, 0.5f});
  });
  SpriteLibrary::Register("Weapons/Spark", [] {
    return Piece("Weapons/Spark", 16, 16, [](SpriteCanvas& c) {
      // Fades to zero alpha at the circle's own radius, so the spark has no visible rim.
      c.Fill(Shape::Circle({8, 8}, 8),
             Paint::Radial({8, 8}, 8, Color{1, 0.85f, 0.4f, 1}, Color{1, 0.3f, 0, 0}));
    });
  });
}

// ---- melee drawings ----

SpriteImage DrawMelee(const std::string& name, const std::string& art, float length) {
  // Melee pictures share one proportion, 0.28 of the length high with at least 12 pixels, and lie
  // along the middle row cy with the handle at the left.
  const float w = std::max(16.0f, length * WeaponArt::kPixelsPerUnit);
  const float h = std::max(12.0f, w * 0.28f);
  SpriteCanvas c(int(std::ceil(w)), int(std::ceil(h)));
  const float cy = h * 0.5f;
  const float handle = w * 0.28f;
  // A bar centred on cy from the left edge. Besides handles it serves as the full shaft of the
  // axes and the sledge, with `len` deciding which.
  auto grip = [&](Color col, float len) {
    c.Fill(Shape::Rect(0, cy - h * 0.09f, len, h * 0.18f, 2), Paint::Solid(col));
  };
  if (art == "knife" || art == "machete" || art == "katana") {
    const float hl = art == "katana" ? w * 0.25f : handle;
    grip(art == "katana" ? Hex("#1F1F3A") : Hex("#3B2A1C"), hl);
    if (art == "katana") c.Fill(Shape::Ellipse({hl, cy}, h * 0.06f, h * 0.2f), Paint::Solid(Hex("#C8A24A")));
    // Raises only the two tip points, so the katana's blade sweeps upward while its base stays
    // level with the guard; the others get a straight blade.
    const float bend = art == "katana" ? h * 0.12f : 0;
    c.Fill(Shape::Polygon(
               {{hl, cy - h * 0.12f}, {w - 2, cy - h * 0.06f - bend}, {w, cy - bend}, {hl, cy + h * 0.12f}}),
           Paint::Linear({0, cy - h * 0.12f}, Hex("#E4E7EB"), {0, cy + h * 0.12f}, Hex("#8C939B")));
  } else if (art == "bat") {
    c.Fill(Shape::Polygon({{0, cy - h * 0.07f},
                           {w * 0.35f, cy - h * 0.08f},
                           {w, cy - h * 0.2f},
                           {w, cy + h * 0.2f},
                           {w * 0.35f, cy + h * 0.08f},
                           {0, cy + h * 0.07f}}),
           Paint::Linear({0, cy - h * 0.2f}, Hex("#D9B382"), {0, cy + h * 0.2f}, Hex("#9C7345")));
    // Painted after the bat so that the wrapping covers its thin end.
    grip(Hex("#222222"), handle * 0.8f);
  } else if (art == "crowbar") {
    c.Fill(Shape::Capsule({2, cy}, {w * 0.88f, cy}, h * 0.07f), Paint::Solid(Hex("#B3261E")));
    c.Fill(Shape::Capsule({w * 0.88f, cy}, {w - 3, cy - h * 0.35f}, h * 0.07f), Paint::Solid(Hex("#B3261E")));
  } else if (art == "axe" || art == "fireaxe") {
    grip(Hex("#8B5A2B"), w * 0.92f);
    const Color head = art == "fireaxe" ? Hex("#C0392B") : Hex("#7F8C8D");
    // The head is painted over the shaft, which ends at 0.92 of the width, so no wood shows past
    // the blade. The fire axe differs by head colour alone.
    c.Fill(Shape::Polygon({{w * 0.8f, cy - h * 0.12f},
                           {w * 0.98f, cy - h * 0.5f + 1},
                           {w, cy + h * 0.08f},
                           {w * 0.8f, cy + h * 0.12f}}),
           Paint::Solid(head));
  } else if (art == "sledge") {
    grip(Hex("#8B5A2B"), w * 0.86f);
    c.Fill(Shape::Rect(w * 0.82f, 1, w * 0.16f, h - 2, 2), Paint::Solid(Hex("#555B61")));
  } else if (art == "baton") {
    c.Fill(Shape::Capsule({2, cy}, {w - 4, cy}, h * 0.08f), Paint::Solid(Hex("#1C1D20")));
    c.Fill(Shape::Circle({w - 4, cy}, h * 0.14f),
           Paint::Radial({w - 4, cy}, h * 0.14f, Hex("#E6F7FF"), Color{0.3f, 0.7f, 1, 0}));
  } else if (art == "chainsaw") {
    c.Fill(Shape::Rect(0, cy - h * 0.35f, w * 0.38f, h * 0.7f, 4), Paint::Solid(Hex("#E67E22")));
    c.Fill(Shape::Rect(w * 0.36f, cy - h * 0.12f, w * 0.64f, h * 0.24f, h * 0.12f),
           Paint::Solid(Hex("#95A5A6")));
    // Teeth are spaced by pixels, not by fractions, so a longer saw gets more of them. They are
    // 0.32 of the height against the bar's 0.24 and so stick out 0.04 on each side: at 200 by 56
    // pixels, about 2.2.
    for (float x = w * 0.4f; x < w - 4; x += 5)
      c.Fill(Shape::Rect(x, cy - h * 0.16f, 2, h * 0.32f), Paint::Solid(Hex("#2C3E50")));
  } else {
    // An unknown art name becomes a plain stick over the full width; unlike StyleOf, this writes
    // no log line.
    grip(Hex("#3B2A1C"), w);
  }
  // The pivot is near the butt end, 5% of the length in and on the middle row, so the weapon turns
  // about the handle.
  return c.Finish(name, {0.05f, 0.5f}, WeaponArt::kPixelsPerUnit);
}

}  // namespace

void WeaponArt::Register() {
  // The claim guards the shared pieces: when the library refuses it, nothing is registered here.
  if (!SpriteLibrary::ClaimFamily("WeaponPieces")) return;
  RegisterPieces();
}

void WeaponArt::RegisterGun(const std::string& name, const std::string& art, const std::string& tint,
                            float length) {
  const std::string sprite = "Weapons/" + name;
  // The maker keeps its own copies of the strings and the length, because the arguments are
  // references that may be gone by the time the library calls it.
  SpriteLibrary::Register(sprite, [sprite, art, tint, length] {
    return DrawGun(sprite, StyleOf(art), Color::FromHex(tint, kSteel), length);
  });
  // Asks the layout instead of testing art names, so each style drawn as a bow gets the second
  // picture and a crossbow does not.
  if (GunLayout(art, length).string) {
    const std::string bare = UnstrungSprite(name);
    SpriteLibrary::Register(bare, [bare, art, tint, length] {
      return DrawGun(bare, StyleOf(art), Color::FromHex(tint, kSteel), length, false);
    });
  }
}

std::string WeaponArt::UnstrungSprite(const std::string& name) {
  // The one place that forms this name; registration uses it too, so a caller that asks here gets
  // a matching key.
  return "Weapons/" + name + "/Unstrung";
}

void WeaponArt::RegisterMelee(const std::string& name, const std::string& art, float length) {
  const std::string sprite = "Melee/" + name;
  SpriteLibrary::Register(sprite, [sprite, art, length] { return DrawMelee(sprite, art, length); });
}

// Works in world units with the origin at the sprite's pivot, so the offsets can be used directly
// on the gun's object. For "assault" at length 1 the muzzle is (0.64, 0), the magazine (0.12,
// -0.06) and the fore grip (0.34, -0.066).
WeaponArt::Layout WeaponArt::GunLayout(const std::string& art, float length) {
  const Style& s = StyleOf(art);
  const float w = length, h = length * s.h;
  // Drawing fractions to world units from the grip (y up).
  auto at = [&](float fx, float fy) { return Vec2{(fx - s.gripX) * w, (s.barrelY - fy) * h}; };
  Layout l;
  l.height = h;
  l.muzzle = at(1, s.barrelY);
  // The hand is placed 0.22 of the height below the bore line and the magazine 0.2, both limited
  // to the picture's lower edge for guns with a low bore line.
  l.foreGrip = at(s.foreX, std::min(1.0f, s.barrelY + 0.22f));
  l.magazine = at(s.magX, std::min(1.0f, s.barrelY + 0.2f));
  // Slightly behind the magazine seat but never behind the receiver's rear end, and a little above
  // the bore line.
  l.ejection = at(std::max(s.rx0, s.magX - 0.05f), s.barrelY - 0.05f);
  l.magazineSprite = s.magazine;
  if (s.extra == Style::Bow) {
    // The string's tips, a pixel or two in from the drawing's edges, where the limbs end.
    // (A crossbow's string stays painted: its latch holds it drawn.)
    constexpr float kTipInset = 0.015f;
    l.string = true;
    // For "bow" at length 1 the tips are at (-0.15, 0.776) and (-0.15, -0.776), the same x at
    // which DrawGun ends the limbs.
    l.stringTop = at(s.gripX - 0.15f, kTipInset);
    l.stringBottom = at(s.gripX - 0.15f, 1 - kTipInset);
    // Replaces the general points set above, which suit a gun with a barrel. The bow is held at
    // the pivot itself, and its muzzle is just ahead of the grip instead of at the picture's edge.
    l.foreGrip = at(s.gripX, s.barrelY);
    l.magazine = at(s.gripX - 0.2f, s.barrelY);  // the nocked arrow's tail, drawn to the string
    l.muzzle = at(s.gripX + 0.1f, s.barrelY);
  } else if (s.extra == Style::Crossbow) {
    l.magazine = at(s.magX - 0.35f, s.barrelY);  // the bolt's tail at the latch
  } else if (s.extra == Style::Tube) {
    // Puts the rocket on the bore line; the general rule would hang it 0.2 of the height below,
    // like a magazine.
    l.magazine = at(s.magX, s.barrelY);  // the rocket sits in the tube's mouth
  }
  return l;
}
