#include "app/ShoppingPlan.h"

#include <algorithm>

#include "state/CampaignModel.h"
#include "state/Item.h"
#include "state/ItemCache.h"

namespace {

using Offer = AutoShopper::Offer;

// First aid is bought at or below this health.
constexpr float kHurtHealth = 75;
// A gun this many days of income away is saved for; a further one is not.
constexpr int kSaveDays = 5;
// A gun is a step up when it costs this many times the best owned one.
constexpr double kGunStep = 1.4;
// Share of the next gun's price kept back while saving for it.
constexpr double kSaveShare = 0.6;
// The income assumed before the first day's is known.
constexpr int kLeastIncome = 300;

bool Has(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

const std::vector<std::string>& ShoppingPlan::CheapForce() {
  static const std::vector<std::string> order = {
      "ClaymoreMine",  "Roadblock",    "Grenade",      "SpikeBarrier", "StrengthTraining",
      "SpeedTraining", "AnimalTrap",   "Molotov",      "StunGrenade",  "DuckGrenade",
      "Cellphone",     "KickTraining", "SteelBarrier", "GroundSaw",    "ExplosiveBarrel",
  };
  return order;
}

std::vector<std::string> ShoppingPlan::List(const CampaignModel& c, int left,
                                            const std::vector<Offer>& offers) {
  std::vector<std::string> list;
  int budget = c.balance;
  int keep = 0;
  const std::vector<std::string> owned = AutoShopper::Owned(c);
  auto take = [&](const Offer& o, int reserve) {
    if (static_cast<int>(list.size()) >= left || o.cost + reserve > budget || Has(list, o.name)) return false;
    list.push_back(o.name);
    budget -= o.cost;
    return true;
  };
  auto byName = [&](const std::string& name) { return AutoShopper::FindOffer(offers, name); };
  auto bestOwned = [&](ItemType type, bool usableGuns) {
    return AutoShopper::BestOwned(owned, type, usableGuns);
  };
  // The dearest affordable offer of a type that beats what is owned.
  auto upgrade = [&](ItemType type, int ownedWorth, bool needUsable, int reserve) {
    const Offer* pick = nullptr;
    for (const Offer& o : offers)
      if (o.type == type && o.cost > ownedWorth && o.cost + reserve <= budget && (!needUsable || o.usable) &&
          !Has(list, o.name) && (!pick || o.cost > pick->cost))
        pick = &o;
    return pick && take(*pick, reserve);
  };

  // 1. First aid.
  if (c.playerHealth <= kHurtHealth)
    if (const Offer* aid = byName("FirstAid")) take(*aid, 0);
  // 2. A fighting pet.
  const bool hasPet = std::any_of(owned.begin(), owned.end(), [](const std::string& n) {
    return AutoShopper::TypeOf(n) == ItemType::Pet && n != "Chicken";
  });
  if (!hasPet) {
    const Offer* dog = byName("Dog");
    // The dog on sale but not affordable yet: everything but first aid waits for it.
    if (dog && dog->cost > budget) keep = dog->cost;
    if (!dog || !take(*dog, 0)) {
      const Offer* pick = nullptr;
      for (const Offer& o : offers)
        if (o.type == ItemType::Pet && o.name != "Chicken" && o.name != "Drone" && o.cost <= budget &&
            (!pick || o.cost > pick->cost))
          pick = &o;
      if (pick) take(*pick, 0);
    }
  }
  // 3. A better gun, or money set aside for one within reach.
  const int gunWorth = bestOwned(ItemType::Weapon, true);
  const int stepUp = static_cast<int>(gunWorth * kGunStep);
  if (!upgrade(ItemType::Weapon, stepUp, true, keep)) {
    const int income = std::max(c.dayIncome, kLeastIncome);
    int next = 0;
    for (const Offer& o : offers)
      if (o.type == ItemType::Weapon && o.usable && o.cost > stepUp && (next == 0 || o.cost < next))
        next = o.cost;
    if (next > 0 && next - budget <= kSaveDays * income)
      keep = std::max(keep, static_cast<int>(next * kSaveShare));
  }
  // 4. A better suit.
  upgrade(ItemType::Suit, bestOwned(ItemType::Suit, false), false, keep);
  // 5. A clone, from half the savings if need be.
  if (!Has(owned, "Clone"))
    if (const Offer* clone = byName("Clone")) take(*clone, keep / 2);
  // 6. Cheap force, then a better blade.
  for (const std::string& name : CheapForce())
    if (const Offer* o = byName(name)) take(*o, keep);
  upgrade(ItemType::MeleeWeapon, bestOwned(ItemType::MeleeWeapon, false), false, keep);
  return list;
}
