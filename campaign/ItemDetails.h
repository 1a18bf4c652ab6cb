#pragma once
// The rich text of the shop's details box for one item: title, description
// and type, then the values of its kind — a firearm's weight, firing mode,
// damage, rate of fire, magazine, penetration, stopping power and turret use;
// a melee weapon's weight, damage, range, knockback and decapitation chance;
// a suit's armour, strength, speed and chemical protection; a tool's quota on
// the street. Values come from the object the item builds (its prefab).
#include <string>

class Item;
class Weapon;

class ItemDetails {
 public:
  static std::string Text(const Item& item);
  /// A gun's damage, rate of fire and magazine in one short line ("Damage 35 · 600/min · 6 rounds"),
  /// a melee weapon's damage; "" for other kinds. For the item cards of the shop and the loadout.
  static std::string Summary(const Item& item);
  /// The fire mode's term as the shop names it: "SemiAuto", "FullAuto" or "Manual".
  static const char* FireMode(const Weapon& gun);
  /// The gun fires once a press of the trigger (semi-automatic or manual, not charged).
  static bool FiresOncePerPress(const Weapon& gun);
  /// "click for each shot" by the device used last (a finger taps, a pad pulls the trigger).
  static std::string OncePerPressHint();

  /// One line: "<color=#777>label:</color> value unit\n" with the label localised.
  static std::string Line(const std::string& labelTerm, const std::string& value,
                          const std::string& unit = "");
  /// The number in its shortest plain decimal form.
  static std::string Plain(float v);

 private:
  static std::string FirearmLines(const Item& item);
  static std::string MeleeLines(const Item& item);
  static std::string SuitLines(const Item& item);
};
