#pragma once
// Registers the template of every firearm ("Weapons/<name>") and melee weapon
// ("Melee/<name>") described in assets/weapons/firearms.json and melee.json,
// with their drawings and sounds. Entries that do not read are logged and
// skipped; the rest still load. Safe to call again.
#include <string>
#include <vector>

class WeaponTemplates {
 public:
  /// Registers everything; returns the template paths registered, in file order.
  static std::vector<std::string> Register();
  /// Same from JSON texts (tests); either may be empty.
  static std::vector<std::string> RegisterFromText(const std::string& firearms, const std::string& melee);
};
