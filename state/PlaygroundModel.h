#pragma once
// The sandbox's settings. Stored as JSON under "Playground"; fields in their stored order.
#include <string>
#include <vector>

#include "state/StageItem.h"

struct PlaygroundModel {
  float playerSpeed = 2;
  float playerStrength = 2;
  int playerKickTotal = 1;
  bool unlimitedAmmo = false;  // firearms never run out in the playground
  std::vector<StageItem> stageItems;
  std::string primaryWeapon = "MAC11";
  std::string secondaryWeapon = "Rifle2";
  std::string meleeWeapon = "Axe";
  std::string suit = "MercenarySuit";
  int totalZombiePreWave = 3;  // zombies added by each wave (settings cap: Config::playgroundMaxTotalZombie)
  int zombieDistance = 3;      // width in world units of the band beyond the deploy distance
  int waveInterval = 3;        // seconds of rest between waves
  std::vector<std::string> zombiesWeight{"ZombieWalking,1"};  // "kind,weight" entries

  template <class V>
  void Visit(V& v) {
    v("playerSpeed", playerSpeed);
    v("playerStrength", playerStrength);
    v("playerKickTotal", playerKickTotal);
    v("unlimitedAmmo", unlimitedAmmo);
    v("stageItems", stageItems);
    v("primaryWeapon", primaryWeapon);
    v("secondaryWeapon", secondaryWeapon);
    v("meleeWeapon", meleeWeapon);
    v("suit", suit);
    v("totalZombiePreWave", totalZombiePreWave);
    v("zombieDistance", zombieDistance);
    v("waveInterval", waveInterval);
    v("zombiesWeight", zombiesWeight);
  }
  bool operator==(const PlaygroundModel&) const = default;
};
