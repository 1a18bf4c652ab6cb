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
    v("length", length, 0.05f, 5.f);
    v("swing", swing);
    v("damage", damage, 0.f, 10000.f);
    v("range", range, 0.05f, 5.f);
    v("decapitationChance", decapitationChance, 0.f, 1.f);
    v("knockbackPower", knockbackPower, 0.f, 1000.f);
    v("bleedingCount", bleedingCount, 0, 20);
    v("hitMax", hitMax, 1, 100);
    v("hideWhenSleep", hideWhenSleep);
    v("flummoxChance", flummoxChance, 0.f, 1.f);
    v("flummoxMinTime", flummoxMinTime, 0.f, 60.f);
    v("flummoxMaxTime", flummoxMaxTime, 0.f, 60.f);
  }
};
