#pragma once
// What the good built-in player buys in a shop visit: a value-for-money plan
// over the whole catalogue, written so a designer can read why a run bought
// what it did. The shop sells at most a few items a visit, so the plan is an
// order of needs; each step takes an item only if it is on sale today and
// affordable without touching the money set aside in step 3.
//
//  1. First aid when health is at or below 75: nothing else keeps a run alive.
//  2. A fighting pet when the campaign has none (the dog first, then the
//     dearest affordable): one price, and it fights beside the player every
//     day. While the dog is on sale but not affordable, its price is set aside.
//  3. A better gun: the dearest affordable plain firearm that costs at least
//     1.4 times the best owned one (small steps waste a day's money). When
//     the next such gun is not affordable yet and could be within five days
//     of the last day's income, 60 % of its price is set aside; a gun further
//     away than that is not saved for.
//  4. A better suit (armour takes bites before health does).
//  5. A clone when none is owned: one retry after a death; it may take half
//     of the money set aside.
//  6. Cheap force, in order of worth per dollar: mines, roadblocks and
//     grenades (packs that kill or stop several zombies), spike barriers,
//     strength and speed training, traps, fire and stun grenades, the
//     cellphone (thrown again and again), kick training, steel barricades,
//     saws, barrels, then a better melee weapon.
//
// Not bought: the turret (it needs a gun given up to it), the drone and the
// air support (the player cannot aim them), the checkpoint and the milk bowl
// (they only move the start or feed a tiger), the smartwatch (readings only),
// the chicken (eggs come from wild chickens too) and gold packs.
#include <string>
#include <vector>

#include "app/AutoShopper.h"

struct CampaignModel;

class ShoppingPlan {
 public:
  /// What to buy, in order, with the campaign `c` and `left` purchases left. Pure.
  static std::vector<std::string> List(const CampaignModel& c, int left,
                                       const std::vector<AutoShopper::Offer>& offers);
  /// The cheap-force items of step 6, best worth per dollar first.
  static const std::vector<std::string>& CheapForce();
};
