#pragma once
// The guns' and melee weapons' procedural sprites, drawn once and kept in the
// sprite library ("Weapons/<name>", "Melee/<name>", and the shared pieces
// "Weapons/Magazine", "Weapons/Flash1".."3", "Weapons/Case", "Weapons/Arrow",
// ...), and where on each drawing the grips, muzzle and magazine sit.
#include <string>

#include "engine/base/Vec2.h"

class WeaponArt {
 public:
  /// Where the parts of a gun drawing sit, in world units from the rear grip
  /// (+x towards the muzzle, +y up).
  struct Layout {
    engine::Vec2 muzzle, foreGrip, magazine, ejection;
    float height = 0.1f;  // of the drawing, world units
    std::string magazineSprite = "Weapons/Magazine";
    /// A bow's or crossbow's string: drawn apart from the picture, from tip to tip
    /// through the nock (the string solver moves it).
    bool string = false;
    engine::Vec2 stringTop, stringBottom;
  };

  /// Sprite resolution of every weapon drawing.
  static constexpr float kPixelsPerUnit = 200;

  /// Registers the shared pieces. Safe to call again.
  static void Register();
  /// Registers "Weapons/<name>" drawn in the `art` style at `length` world units.
  /// A bow or crossbow (a layout with a string) also gets UnstrungSprite(name), without it.
  static void RegisterGun(const std::string& name, const std::string& art, const std::string& tint,
                          float length);
  /// The gun's picture without its string: the gun draws that itself (see Layout).
  static std::string UnstrungSprite(const std::string& name);
  /// Registers "Melee/<name>" drawn in the `art` style, `length` world units from grip to tip.
  static void RegisterMelee(const std::string& name, const std::string& art, float length);
  /// The layout of a gun drawn in the `art` style at `length` world units.
  static Layout GunLayout(const std::string& art, float length);
};
