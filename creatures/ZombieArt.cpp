/*
 * Paints the zombie sprites on small pixel canvases and files them in the sprite library by name.
 * ShapePainters maps each body part shape to its painter; Register walks that map and adds the
 * part itself plus three blood overlays, then the four gear sprites. BloodOver makes an overlay by
 * painting the part again and using its alpha as a mask. BloodSprites looks the overlays up under
 * the names Register built, so both spellings have to change together. Canvas y runs downwards,
 * while pivots are fractions of the image counted from its bottom edge.
 */
#include "creatures/ZombieArt.h"

#include <cstdint>
#include <functional>
#include <map>

#include "engine/base/Random.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/render/SpriteImage.h"
#include "engine/render/SpriteLibrary.h"

using namespace engine;

namespace {

Color Hex(const char* hex) {
  return Color::FromHex(hex);
}
const Color kOutline{0.08f, 0.08f, 0.08f, 0.95f};
const Color kHollow{0.05f, 0.04f, 0.04f, 1};
const Color kEyeGlow = Color::FromHex("#E8F27A");

// Grey gradient for parts the kinds tint.
Paint Grey(Vec2 from, Vec2 to) {
  // Both ends are neutral greys, so the hue comes from the kind's tint alone and the gradient only
  // adds shading.
  return Paint::Linear(from, Hex("#F2F2F2"), to, Hex("#9C9C9C"));
}

// A limb hanging down from its pivot near the top edge: a capsule, optionally with a hand or foot.
SpriteImage LimbShape(const char* name, int w, int h, float radius, int extra) {
  // `extra` both picks the end piece and shortens the capsule by that many pixels. For the calf
  // (26 by 52, radius 7, extra 6) the capsule's axis runs from y 8 to y 38, so its round end stops
  // at 45, just where the 6 pixel foot begins.
  SpriteCanvas c(w, h);
  const float cx = w * 0.5f;
  Shape body = Shape::Capsule({cx, radius + 1}, {cx, h - radius - 1 - float(extra)}, radius);
  c.Fill(body, Grey({cx - radius, 0}, {cx + radius, 0}));
  if (extra == 1) {  // a clawed hand
    c.Fill(Shape::Ellipse({cx, h - radius - 1}, radius * 1.1f, radius), Grey({0, 0}, {float(w), 0}));
  } else if (extra > 1) {  // a foot pointing forward (to the left at scale +1)
    c.Fill(Shape::Rect(cx - radius * 2.2f, float(h - extra) - 1, radius * 3.2f, float(extra), 3),
           Grey({0, 0}, {float(w), 0}));
  }
  c.Stroke(body, 1.5f, Paint::Solid(kOutline));
  // The pivot is the centre of the upper round end, so the joint stays covered when the limb
  // swings. For the arm (height 38, radius 7) that is 1 - 8/38, about 0.79 of the height.
  return c.Finish(name, {0.5f, 1 - (radius + 1) / float(h)});
}

SpriteImage Head() {
  SpriteCanvas c(44, 48);
  Shape skull = Shape::Ellipse({22, 22}, 17, 19);
  c.Shadow(skull, {1, 2}, 3, Color{0, 0, 0, 0.4f});
  c.Fill(skull, Paint::Radial({16, 15}, 28, Hex("#F4F4F4"), Hex("#9A9A9A")));
  c.Fill(Shape::Rect(14, 34, 18, 12, 5), Grey({14, 0}, {32, 0}));  // jaw and neck
  c.Stroke(skull, 1.5f, Paint::Solid(kOutline));
  // Facing left: sunken eye, gaping mouth with teeth, a stitched scar.
  c.Fill(Shape::Ellipse({12, 19}, 5, 4), Paint::Solid(kHollow));
  c.Fill(Shape::Circle({11, 19}, 1.6f), Paint::Solid(kEyeGlow));
  c.Fill(Shape::Ellipse({10, 32}, 6, 4), Paint::Solid(Hex("#2A0808")));
  // The teeth start at y 29, just under the mouth's upper edge at 28, so they hang from the upper
  // lip.
  for (int i = 0; i < 3; ++i)
    c.Fill(Shape::Rect(6 + 3.2f * float(i), 29, 2, 2.5f), Paint::Solid(Hex("#D8D2B0")));
  c.Stroke(Shape::Capsule({26, 8}, {34, 16}, 0.5f), 1.2f, Paint::Solid(Color{0.2f, 0.05f, 0.05f, 0.8f}));
  // About 3 of the 48 pixels above the bottom edge: the head turns on its neck and rises above the
  // joint.
  return c.Finish("Zombie/Head", {0.5f, 0.06f});
}

SpriteImage Torso(const char* name, int w, float belly) {
  const int h = 62;
  SpriteCanvas c(w, h);
  const float cx = w * 0.5f;
  Shape trunk = Shape::Rect(cx - w * 0.42f, 2, w * 0.84f, h - 4.0f, 12);
  c.Fill(trunk, Grey({cx - w * 0.42f, 0}, {cx + w * 0.42f, 0}));
  // The belly's centre is shifted to the left, the side the zombie faces, so it bulges forwards
  // only. With width 58 and belly 6 it spans about x -5 to 49, while the trunk spans about 5 to
  // 53; what passes the canvas edge is cut off.
  if (belly > 0)
    c.Fill(Shape::Ellipse({cx - w * 0.12f, h * 0.62f}, w * 0.36f + belly, h * 0.3f),
           Grey({0, 0}, {float(w), 0}));
  // Torn shirt: ragged holes showing darker flesh, a collar.
  c.Fill(Shape::Polygon({{cx - 6, 20}, {cx + 4, 26}, {cx - 2, 34}, {cx - 10, 30}}),
         Paint::Solid(Color{0.25f, 0.2f, 0.2f, 0.55f}));
  c.Fill(Shape::Polygon({{cx + 5, 44}, {cx + 12, 48}, {cx + 6, 56}}),
         Paint::Solid(Color{0.25f, 0.2f, 0.2f, 0.5f}));
  c.Fill(Shape::Rect(cx - 8, 1, 16, 5, 2), Paint::Solid(Color{0.3f, 0.3f, 0.3f, 0.6f}));
  c.Stroke(trunk, 1.5f, Paint::Solid(kOutline));
  return c.Finish(name, {0.5f, 0.03f});
}

SpriteImage Hips() {
  SpriteCanvas c(36, 22);
  Shape s = Shape::Rect(3, 2, 30, 18, 7);
  c.Fill(s, Grey({3, 0}, {33, 0}));
  c.Stroke(s, 1.5f, Paint::Solid(kOutline));
  return c.Finish("Zombie/Hips");
}

SpriteImage RiderHelmet() {
  SpriteCanvas c(48, 50);
  Shape shell = Shape::Ellipse({25, 22}, 21, 21);
  c.Fill(shell, Paint::Radial({18, 12}, 34, Hex("#E04A3A"), Hex("#6E1A14")));
  c.Fill(Shape::Rect(2, 16, 26, 13, 5),
         Paint::Linear({2, 16}, Hex("#2B3A4A"), {28, 29}, Hex("#0B1118")));  // visor
  c.Fill(Shape::Rect(5, 18, 10, 3, 1.5f), Paint::Solid(Color{1, 1, 1, 0.35f}));
  c.Fill(Shape::Rect(30, 6, 4, 30, 2), Paint::Solid(Hex("#F2F2F2")));  // racing stripe
  c.Stroke(shell, 1.5f, Paint::Solid(kOutline));
  // The same pivot fractions as the head's, so the helmet lines up when it is hung almost on the
  // head's own pivot.
  return c.Finish("Zombie/RiderHelmet", {0.5f, 0.06f});
}

SpriteImage Shield() {
  SpriteCanvas c(40, 96);
  Shape plate = Shape::Rect(3, 3, 34, 90, 6);
  c.Fill(plate,
         Paint::Linear({3, 0}, Color{0.55f, 0.66f, 0.78f, 0.8f}, {37, 0}, Color{0.25f, 0.32f, 0.42f, 0.85f}));
  c.Fill(Shape::Rect(3, 30, 34, 8), Paint::Solid(Color{0.95f, 0.95f, 0.95f, 0.85f}));
  c.Fill(Shape::Rect(8, 8, 4, 70, 2), Paint::Solid(Color{1, 1, 1, 0.3f}));
  for (int i = 0; i < 3; ++i)  // scratches from earlier fights
    c.Stroke(Shape::Capsule({10.0f + 7 * float(i), 50.0f + 9 * float(i)},
                            {20.0f + 6 * float(i), 58.0f + 9 * float(i)}, 0.3f),
             1, Paint::Solid(Color{0.1f, 0.1f, 0.1f, 0.5f}));
  c.Stroke(plate, 2, Paint::Solid(kOutline));
  return c.Finish("Zombie/Shield");
}

SpriteImage GearVest() {
  SpriteCanvas c(46, 50);
  Shape vest = Shape::Rect(3, 2, 40, 46, 8);
  c.Fill(vest, Paint::Linear({3, 0}, Hex("#4E5A3A"), {43, 0}, Hex("#2C331F")));
  for (int i = 0; i < 3; ++i)
    c.Fill(Shape::Rect(6 + 12 * float(i), 24, 9, 12, 2), Paint::Solid(Hex("#3A4429")));  // pouches
  c.Fill(Shape::Rect(3, 10, 40, 4), Paint::Solid(Hex("#1E2416")));
  c.Stroke(vest, 1.5f, Paint::Solid(kOutline));
  return c.Finish("Zombie/GearVest", {0.5f, 0.0f});
}

SpriteImage GearHelmet() {
  SpriteCanvas c(46, 30);
  Shape dome = Shape::Ellipse({23, 20}, 21, 15);
  c.Fill(dome, Paint::Radial({16, 10}, 28, Hex("#6B7A4E"), Hex("#2F3821")));
  c.Fill(Shape::Rect(0, 22, 46, 5, 2), Paint::Solid(Hex("#252C19")));
  c.Stroke(dome, 1.5f, Paint::Solid(kOutline));
  // The negative value puts the pivot 18 pixels below the 30 pixel image, so the dome is drawn
  // well above the point it is attached to.
  return c.Finish("Zombie/GearHelmet", {0.5f, -0.6f});
}

SpriteImage DogBody() {
  SpriteCanvas c(84, 36);
  Shape trunk = Shape::Ellipse({42, 18}, 38, 14);
  // Shaded from top to bottom, unlike the upright parts, because the trunk lies flat: light back,
  // dark belly.
  c.Fill(trunk, Grey({0, 4}, {0, 32}));
  for (int i = 0; i < 4; ++i)  // bare ribs
    c.Stroke(Shape::Capsule({30.0f + 7 * float(i), 12}, {28.0f + 7 * float(i), 24}, 0.4f), 1.4f,
             Paint::Solid(Color{0.3f, 0.1f, 0.1f, 0.6f}));
  c.Stroke(trunk, 1.5f, Paint::Solid(kOutline));
  return c.Finish("Zombie/DogBody");
}

SpriteImage DogHead() {
  SpriteCanvas c(46, 32);
  Shape skull = Shape::Ellipse({28, 15}, 15, 12);
  c.Fill(skull, Grey({14, 0}, {44, 0}));
  c.Fill(Shape::Rect(2, 14, 22, 11, 4), Grey({2, 0}, {24, 0}));                  // snout, facing left
  c.Fill(Shape::Polygon({{30, 4}, {38, 0}, {36, 10}}), Grey({30, 0}, {38, 0}));  // ear
  c.Fill(Shape::Circle({22, 12}, 2.4f), Paint::Solid(kEyeGlow));
  for (int i = 0; i < 4; ++i)
    c.Fill(Shape::Polygon({{4.0f + 4 * float(i), 24}, {6.0f + 4 * float(i), 24}, {5.0f + 4 * float(i), 28}}),
           Paint::Solid(Hex("#E2DCC0")));
  c.Stroke(skull, 1.5f, Paint::Solid(kOutline));
  // The pivot sits at the back of the skull, where the neck joins, as the snout points left.
  return c.Finish("Zombie/DogHead", {0.85f, 0.45f});
}

// ---- blood overlays ----

// Splashes of blood that only cover the opaque pixels of `base`; more of them at higher levels.
SpriteImage BloodOver(const SpriteImage& base, int level, const std::string& name) {
  SpriteCanvas c(base.width, base.height);
  // Seeding from the name gives an overlay the same splashes each time it is painted. The draws
  // below share one sequence, so adding or moving one changes the splashes that follow.
  Random rng(uint64_t(std::hash<std::string>{}(name)));
  // 6, 10 and 14 splashes for levels 1, 2 and 3.
  const int splashes = 2 + level * 4;
  const float w = float(base.width), h = float(base.height);
  for (int i = 0; i < splashes; ++i) {
    const Vec2 at{rng.Range(0.1f, 0.9f) * w, rng.Range(0.05f, 0.95f) * h};
    // Sized by the shorter side so that thin limbs get small splashes: an arm 18 pixels wide at
    // level 1 gets radii of about 2.3 to 6.3.
    const float r = rng.Range(0.08f, 0.16f + 0.06f * float(level)) * std::min(w, h) * 1.6f;
    const Color red{rng.Range(0.38f, 0.55f), 0.02f, 0.03f, rng.Range(0.65f, 0.9f)};
    c.Fill(Shape::Ellipse(at, r, r * rng.Range(0.6f, 1.3f)), Paint::Solid(red));
    c.Fill(Shape::Capsule(at, {at.x + rng.Range(-2.0f, 2.0f), at.y + r * rng.Range(1.0f, 2.5f)}, r * 0.25f),
           Paint::Solid(red));  // a drip
  }
  // Only the soaked level gets this veil over the lower 65 percent; it covers a plain rectangle
  // and relies on the alpha pass below to take the limb's outline.
  if (level >= 3)
    c.Fill(Shape::Rect(0, h * 0.35f, w, h * 0.65f), Paint::Solid(Color{0.35f, 0.01f, 0.02f, 0.55f}));
  // Taking over the base's pivot and scale keeps the overlay exactly on top of the part when both
  // hang on the same limb.
  SpriteImage img = c.Finish(name, base.pivot, base.pixelsPerUnit);
  // Every fourth byte, starting at 3, is a pixel's alpha. Multiplying the two alphas removes blood
  // outside the part and softens it at the edges: 200 over a base of 128 becomes 100, over 0 it
  // becomes 0.
  for (size_t p = 3; p < img.pixels.size() && p < base.pixels.size(); p += 4)
    img.pixels[p] = uint8_t((unsigned(img.pixels[p]) * unsigned(base.pixels[p])) / 255u);
  return img;
}

using Painter = std::function<SpriteImage()>;

// The key has to match the part of the sprite name after "Zombie/", since Register builds the
// library name from the key while the painter passes its own full name to Finish. A shape added
// here gets its overlays and its place in Shapes without further changes.
const std::map<std::string, Painter>& ShapePainters() {
  static const std::map<std::string, Painter> painters = {
      {"Head", Head},
      {"Torso", [] { return Torso("Zombie/Torso", 40, 0); }},
      {"HeavyTorso", [] { return Torso("Zombie/HeavyTorso", 58, 6); }},
      {"Hips", Hips},
      {"Arm", [] { return LimbShape("Zombie/Arm", 18, 38, 7, 0); }},
      {"ForeArm", [] { return LimbShape("Zombie/ForeArm", 18, 42, 6, 1); }},
      {"Thigh", [] { return LimbShape("Zombie/Thigh", 20, 48, 8.5f, 0); }},
      {"Calf", [] { return LimbShape("Zombie/Calf", 26, 52, 7, 6); }},
      {"DogBody", DogBody},
      {"DogHead", DogHead},
      {"DogLeg", [] { return LimbShape("Zombie/DogLeg", 14, 36, 5, 0); }},
  };
  return painters;
}

}  // namespace

const std::vector<std::string>& ZombieArt::Shapes() {
  // Built once from the map, so the order is alphabetical (Arm, Calf, DogBody, ...), not the order
  // in which the painters are written.
  static const std::vector<std::string> shapes = [] {
    std::vector<std::string> out;
    for (const auto& [shape, painter] : ShapePainters()) out.push_back(shape);
    return out;
  }();
  return shapes;
}

void ZombieArt::Register() {
  // Only the call that claims the family goes on, which lets BloodSprites and the rig call
  // Register freely.
  if (!SpriteLibrary::ClaimFamily("Zombie")) return;
  for (const auto& [shape, painter] : ShapePainters()) {
    const Painter paint = painter;
    SpriteLibrary::Register("Zombie/" + shape, paint);
    for (int level = 1; level <= 3; ++level) {
      const std::string name = "Zombie/Blood" + shape + std::to_string(level);
      // The captures are copies because the painter outlives this loop. It runs the part's painter
      // itself, so an overlay does not need the plain part to have been painted before.
      SpriteLibrary::Register(name, [paint, level, name] { return BloodOver(paint(), level, name); });
    }
  }
  SpriteLibrary::Register("Zombie/RiderHelmet", RiderHelmet);
  SpriteLibrary::Register("Zombie/Shield", Shield);
  SpriteLibrary::Register("Zombie/GearVest", GearVest);
  SpriteLibrary::Register("Zombie/GearHelmet", GearHelmet);
}

std::vector<Sprite> ZombieArt::BloodSprites(const std::string& shape) {
  Register();
  // The empty first entry makes the list index equal to the blood level, so out[2] is the overlay
  // whose name ends in 2.
  std::vector<Sprite> out{Sprite()};
  for (int level = 1; level <= 3; ++level)
    out.push_back(SpriteLibrary::Get("Zombie/Blood" + shape + std::to_string(level)));
  return out;
}
