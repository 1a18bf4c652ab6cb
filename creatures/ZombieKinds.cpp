#include "creatures/ZombieKinds.h"

#include "creatures/ZombieRig.h"
#include "engine/scene/Templates.h"

using namespace engine;

namespace {

// Copies in a day's spawn pool: none before `from`, rising to `peak` copies by day `full`.
Curve Rising(float from, float start, float full, float peak) {
  Curve c;
  c.AddKey(from - 1, 0, 0, 0);
  c.AddKey(from, start, 0, 0);
  c.AddKey(full, peak, 0, 0);
  return c;
}

std::vector<ZombieKind> MakeKinds() {
  std::vector<ZombieKind> kinds;
  {  // The common walker: slow, soft, everywhere.
    ZombieKind k;
    k.name = "ZombieWalking";
    k.health = 100, k.damage = 20, k.money = 2, k.speed = 0.9f;
    k.deployPriority = Rising(1, 10, 30, 6);
    kinds.push_back(k);
  }
  {  // A lean runner in a red hoodie: fast and fragile, never stops to vomit.
    ZombieKind k;
    k.name = "ZombieRunner";
    k.shirt = Color::FromHex("#8E2B2B"), k.pants = Color::FromHex("#2E3440"),
    k.skin = Color::FromHex("#A3B58A");
    k.health = 70, k.damage = 15, k.money = 3, k.speed = 2.1f, k.speedDeviation = 1.3f, k.vomitChance = 0;
    k.scale = 0.95f, k.animSpeed = 1.8f;
    k.deployPriority = Rising(3, 1, 25, 5), k.deployAfterDay = 3;
    kinds.push_back(k);
  }
  {  // The heavy: huge, slow, hits hard and only ever staggers back.
    ZombieKind k;
    k.name = "ZombieFat";
    k.frame = ZombieKind::Frame::Heavy;
    k.shirt = Color::FromHex("#C9B98E"), k.pants = Color::FromHex("#3B4A5E"),
    k.skin = Color::FromHex("#8FA77A");
    k.health = 650, k.damage = 35, k.money = 12, k.speed = 0.55f, k.speedDeviation = 1.1f, k.scale = 1.2f;
    k.resistanceScale = 1.6f, k.knockbackChance = 0.1f;
    k.deployPriority = Rising(5, 1, 40, 3), k.deployAfterDay = 5;
    kinds.push_back(k);
  }
  {  // Carries a riot shield that soaks up bullets until it is torn away.
    ZombieKind k;
    k.name = "ZombieShield";
    k.gear = ZombieKind::Gear::Shield;
    k.shirt = Color::FromHex("#27324A"), k.pants = Color::FromHex("#1E2433");
    k.health = 150, k.damage = 20, k.money = 5, k.speed = 0.8f;
    k.deployPriority = Rising(4, 1, 30, 3), k.deployAfterDay = 4;
    kinds.push_back(k);
  }
  {  // A biker with a helmet that shrugs off head shots; quick on its feet.
    ZombieKind k;
    k.name = "ZombieRider";
    k.gear = ZombieKind::Gear::RiderHelmet;
    k.shirt = Color::FromHex("#1B1B1F"), k.pants = Color::FromHex("#33302B");
    k.health = 120, k.damage = 22, k.money = 4, k.speed = 1.5f, k.animSpeed = 1.4f;
    k.deployPriority = Rising(6, 1, 30, 4), k.deployAfterDay = 6;
    kinds.push_back(k);
  }
  {  // A soldier in an armour vest and helmet: tough all over.
    ZombieKind k;
    k.name = "ZombieGear";
    k.gear = ZombieKind::Gear::Gear;
    k.shirt = Color::FromHex("#5B6544"), k.pants = Color::FromHex("#4A513A");
    k.health = 220, k.damage = 25, k.money = 7, k.speed = 0.9f, k.resistanceScale = 1.3f;
    k.deployPriority = Rising(8, 1, 40, 4), k.deployAfterDay = 8;
    kinds.push_back(k);
  }
  {  // A zombie dog: low, fast, quick bites; dies once it loses a leg.
    ZombieKind k;
    k.name = "ZombieDog";
    k.frame = ZombieKind::Frame::Dog;
    k.skin = Color::FromHex("#7D6A55");
    k.health = 60, k.damage = 12, k.money = 3, k.speed = 2.4f, k.speedDeviation = 1.25f;
    k.vomitChance = 0, k.attackSleep = 0.35f, k.headRatio = 1.6f;
    k.deployPriority = Rising(2, 1, 25, 4), k.deployAfterDay = 2;
    kinds.push_back(k);
  }
  {  // Bloated and bilious: vomits at the player every few seconds.
    ZombieKind k;
    k.name = "ZombieVomiter";
    k.skin = Color::FromHex("#A8C25A"), k.shirt = Color::FromHex("#6B6A3A"),
    k.pants = Color::FromHex("#3C3A26");
    k.health = 110, k.damage = 15, k.money = 4, k.speed = 0.8f, k.vomitChance = 0.25f;
    k.deployPriority = Rising(3, 1, 30, 3), k.deployAfterDay = 3;
    kinds.push_back(k);
  }
  {  // Charred black: fire does not take on it.
    ZombieKind k;
    k.name = "ZombieBurnt";
    k.skin = Color::FromHex("#4A3B33"), k.shirt = Color::FromHex("#2B2420"),
    k.pants = Color::FromHex("#221C19");
    k.health = 130, k.damage = 20, k.money = 4, k.speed = 1.0f, k.fireproof = true;
    k.deployPriority = Rising(7, 1, 35, 3), k.deployAfterDay = 7;
    kinds.push_back(k);
  }
  {  // Falling apart: often shambles in with a dangling arm or leg.
    ZombieKind k;
    k.name = "ZombieCrippled";
    k.skin = Color::FromHex("#9BAF8E"), k.shirt = Color::FromHex("#6E5B4B"),
    k.pants = Color::FromHex("#4B4036");
    k.health = 90, k.damage = 18, k.money = 2, k.speed = 0.7f, k.armBrokenChance = 0.6f,
    k.legBrokenChance = 0.35f;
    k.deployPriority = Rising(1, 2, 30, 3);
    kinds.push_back(k);
  }
  return kinds;
}

}  // namespace

const std::vector<ZombieKind>& ZombieKinds::All() {
  static const std::vector<ZombieKind> kinds = MakeKinds();
  return kinds;
}

void ZombieKinds::Register() {
  ZombieRig::RegisterEffects();
  for (const ZombieKind& kind : All())
    Templates::Register("Zombies/" + kind.name, [&kind] { return ZombieRig::Build(kind); });
}
