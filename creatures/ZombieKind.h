#pragma once
// One kind of zombie as the designers describe it: how it plays (health, bite,
// speed, vomit, bounty, when it shows up), how it is built (frame, size, gear)
// and how it looks (tints). ZombieRig turns it into a template.
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Curve.h"

struct ZombieKind {
  enum class Frame {
    Human,  // two legs, two arms
    Heavy,  // a human frame with a big belly and a wider stance
    Dog,    // four legs; a dog that loses a leg dies
  };
  enum class Gear {
    None,
    Shield,       // a riot shield held in front ("Shield" armour limb)
    RiderHelmet,  // a motorbike helmet over the head ("RiderHelmet")
    Gear,         // an armour vest and a helmet ("Gear")
  };

  std::string name;  // template "Zombies/<name>"
  Frame frame = Frame::Human;
  Gear gear = Gear::None;
  float scale = 1;  // overall size; 1 is about 1.8 units tall
  engine::Color skin = engine::Color::FromHex("#7FA36B");
  engine::Color shirt = engine::Color::FromHex("#4C5A6E");
  engine::Color pants = engine::Color::FromHex("#3A3128");
  float health = 100;                   // base health (above 500: heavy, always "knockback")
  float damage = 20;                    // one bite
  int money = 2;                        // bounty, dollars
  float speed = 1;                      // base walking speed, units per second
  float speedDeviation = 1.2f;          // upper bound of the speed factor drawn at start
  float vomitChance = 0.1f;             // 0: never vomits
  float attackSleep = 0.5f;             // seconds between bites
  float armBrokenChance = 0;            // chance each arm starts broken and dangles
  float legBrokenChance = 0;            // chance the front calf starts broken
  bool fireproof = false;               // burning areas do not ignite its limbs
  float headRatio = 2;                  // damage ratio of a head hit
  float knockbackChance = 0.2f;         // knock-back weight of chest and head hits
  float resistanceScale = 1;            // × every limb's resistance to penetration
  engine::Curve deployPriority;         // copies in a day's spawn pool by day number
  int deployAfterDay = 0;               // the playground offers it once the player reached this day
  std::string voice = "Zombies/Groan";  // voice clip prefix (variants 1..4)
  float animSpeed = 1;                  // × the walk cycle rate
};
