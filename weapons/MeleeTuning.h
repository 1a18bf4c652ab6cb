#pragma once
// One melee weapon as the designers describe it in assets/weapons/melee.json.
// Every field is optional in the file; a missing one keeps the default here.
#include <string>

struct MeleeTuning {
  std::string name;           // catalogue item name; the template is "Melee/<name>"
  std::string art = "knife";  // drawing (see WeaponArt)
  float length = 0.5f;        // world units from the grip to the tip
  /// Swing animation: "swing" (default), "stab" or "saw".
  std::string swing = "swing";
  float damage = 20, range = 0.5f, decapitationChance = 0.2f, knockbackPower = 0;
  int bleedingCount = 1, hitMax = 1;
  bool hideWhenSleep = false;
  float flummoxChance = 0, flummoxMinTime = 0, flummoxMaxTime = 0;

  template <class V>
  void Visit(V& v) {
    v("name", name);
    v("art", art);
    v("length", length);
    v("swing", swing);
    v("damage", damage);
    v("range", range);
    v("decapitationChance", decapitationChance);
    v("knockbackPower", knockbackPower);
    v("bleedingCount", bleedingCount);
    v("hitMax", hitMax);
    v("hideWhenSleep", hideWhenSleep);
    v("flummoxChance", flummoxChance);
    v("flummoxMinTime", flummoxMinTime);
    v("flummoxMaxTime", flummoxMaxTime);
  }
};
