/*
 * Plays the screens between fights for the built-in player: it leaves the results, shops, and
 * fills the equipment slots before starting the day. Each Step method is called over and over,
 * makes one move at a time, and returns true once its screen is done. Progress lives in the shared
 * stage, list and wait counter, so Reset must run before a new screen is stepped. The decisions
 * work on the campaign data and a list of offers, and mostly take an item's price as the measure
 * of how good it is.
 */
#include "app/AutoShopper.h"

#include <algorithm>

#include "app/ShoppingPlan.h"
#include "app/UiClicks.h"
#include "campaign/CampaignFinish.h"
#include "campaign/CampaignGame.h"
#include "campaign/ItemBar.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "screens/CampaignPrepare.h"
#include "screens/CampaignShop.h"
#include "state/CampaignModel.h"
#include "state/DO.h"
#include "state/ItemCache.h"
#include "weapons/Bow.h"
#include "weapons/Weapon.h"

using namespace engine;

namespace {

const Item* CatalogueItem(const std::string& name) {
  // The catalogue is loaded on the first real lookup, so the decisions do not depend on a screen
  // having loaded it. Callers must handle null.
  if (name.empty()) return nullptr;
  if (ItemCache::itemCache().empty()) ItemCache::LoadItemCache();
  return ItemCache::FindItem(name);
}

bool Has(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// Heavy guns slow the walk to a crawl; a human carries them only with training.
constexpr float kHeaviestGun = 25;
// First aid is bought at or below this health.
constexpr float kHurtHealth = 70;
// Money kept back for the next gun or suit when buying training, grenades or a better blade.
constexpr int kSavings = 1500;

}  // namespace

// ---------------------------------------------------------------- decisions

int AutoShopper::Worth(const std::string& name) {
  // An empty or unknown name is worth 0, so anything with a price beats an empty slot.
  const Item* item = CatalogueItem(name);
  return item ? item->cost : 0;
}

bool AutoShopper::UsableGun(const std::string& name) {
  const Item* item = CatalogueItem(name);
  // The weight limit is inclusive: 25 passes, 25.5 does not.
  if (!item || item->type != ItemType::Weapon || item->weight > kHeaviestGun) return false;
  const GameObject* prefab = ItemBar::PrefabOf(name);
  const Weapon* gun = prefab ? prefab->GetComponentInChildren<Weapon>(true) : nullptr;
  if (!gun) return false;
  // Bows, guns with a projectile object and stream weapons do not count as usable. BestLoadout
  // still carries them when no plain gun is left to choose.
  if (prefab->GetComponentInChildren<Bow>(true)) return false;
  return !gun->projectileObject && gun->muzzle != Weapon::MuzzleKind::Stream;
}

std::vector<std::string> AutoShopper::Owned(const CampaignModel& c) {
  // A name may appear more than once in the result, which is harmless where only the highest price
  // is sought.
  std::vector<std::string> owned = c.availableItems;
  for (const std::string* slot : {&c.primaryWeapon, &c.secondaryWeapon, &c.meleeWeapon, &c.suit})
    if (!slot->empty()) owned.push_back(*slot);
  for (const StageItem& s : c.stageItems)
    if (!s.usedItemName.empty()) owned.push_back(s.usedItemName);
  return owned;
}

ItemType AutoShopper::TypeOf(const std::string& name) {
  const Item* item = CatalogueItem(name);
  // Unknown names count as tools, a type that neither the upgrades nor the loadout look for.
  return item ? item->type : ItemType::Tool;
}

int AutoShopper::BestOwned(const std::vector<std::string>& owned, ItemType type, bool usableGunsOnly) {
  // Stays 0 when nothing fits, so the first item of a type with a price is already an upgrade.
  int best = 0;
  for (const std::string& name : owned)
    if (TypeOf(name) == type && (!usableGunsOnly || UsableGun(name))) best = std::max(best, Worth(name));
  return best;
}

const AutoShopper::Offer* AutoShopper::FindOffer(const std::vector<Offer>& offers, const std::string& name) {
  // The result points into the caller's list and is valid only while that list is unchanged.
  for (const Offer& o : offers)
    if (o.name == name) return &o;
  return nullptr;
}

std::vector<std::string> AutoShopper::ShoppingList(const CampaignModel& c, int left,
                                                   const std::vector<Offer>& offers) {
  std::vector<std::string> list;
  int budget = c.balance;
  const std::vector<std::string> owned = Owned(c);
  auto bestOwned = [&](ItemType type, bool gunsOnlyUsable) { return BestOwned(owned, type, gunsOnlyUsable); };
  auto take = [&](const Offer& o) {
    // The cast keeps the comparison signed, so a zero or negative number of remaining buys refuses
    // everything.
    if (static_cast<int>(list.size()) >= left || o.cost > budget || Has(list, o.name)) return false;
    list.push_back(o.name);
    budget -= o.cost;
    return true;
  };
  auto byName = [&](const std::string& name) { return FindOffer(offers, name); };
  // The dearest affordable offer of a type that beats what is owned.
  auto upgrade = [&](ItemType type, int ownedWorth, bool needUsable, int keep) {
    // The price plus the reserve must fit the budget: with 2000 left and 1500 kept back, only
    // offers up to 500 qualify. The first of equally dear offers wins.
    const Offer* pick = nullptr;
    for (const Offer& o : offers)
      if (o.type == type && o.cost > ownedWorth && o.cost + keep <= budget && (!needUsable || o.usable) &&
          (!pick || o.cost > pick->cost))
        pick = &o;
    if (pick) take(*pick);
  };

  // First aid goes ahead of everything else for both the money and the limited number of buys.
  if (c.playerHealth <= kHurtHealth)
    if (const Offer* aid = byName("FirstAid")) take(*aid);
  // Only usable guns count here, so an owned gun that is too heavy does not block buying a cheaper
  // one that can be carried.
  const int gunWorth = bestOwned(ItemType::Weapon, true);
  upgrade(ItemType::Weapon, gunWorth, true, 0);
  // A better gun on sale that is not affordable yet: the money is saved for it.
  int saveForGun = 0;
  // The cheapest better gun sets the savings goal; 0 means there is none.
  for (const Offer& o : offers)
    if (o.type == ItemType::Weapon && o.usable && o.cost > gunWorth && !Has(list, o.name) &&
        (saveForGun == 0 || o.cost < saveForGun))
      saveForGun = o.cost;
  if (!list.empty() && TypeOf(list.back()) == ItemType::Weapon) saveForGun = 0;  // just bought one
  // A goal still set here is either beyond the budget or no buys are left, so nothing more is
  // bought until that gun can be had.
  upgrade(ItemType::Suit, bestOwned(ItemType::Suit, false), false, saveForGun);
  // The small things only from money that is not being saved for the next gun or suit.
  const int keep = std::max(kSavings, saveForGun);
  upgrade(ItemType::MeleeWeapon, bestOwned(ItemType::MeleeWeapon, false), false, keep);
  // Listed by priority, each checked against what the one before left: from 2200 with 1500 kept, a
  // first buy of 400 leaves 1800, and a second of 400 is refused.
  for (const char* extra : {"StrengthTraining", "SpeedTraining", "KickTraining", "Grenade"})
    if (const Offer* o = byName(extra); o && budget - o->cost >= keep) take(*o);
  return list;
}

AutoShopper::Loadout AutoShopper::BestLoadout(const CampaignModel& c, bool choosePet) {
  // Each mounted gun removes one copy of its name, so a second copy can still be carried.
  std::vector<std::string> owned = c.availableItems;
  for (const StageItem& s : c.stageItems)  // a gun mounted on a placed tool is not free to carry
    if (!s.usedItemName.empty())
      if (auto it = std::find(owned.begin(), owned.end(), s.usedItemName); it != owned.end()) owned.erase(it);
  // Starts from what is equipped, so a slot with no better choice stays as it is.
  Loadout out{c.primaryWeapon, c.secondaryWeapon, c.meleeWeapon, c.suit, c.pet};
  // Names are kept once, so the two picks from this list differ.
  std::vector<std::string> guns;
  for (const std::string& n : owned)
    if (TypeOf(n) == ItemType::Weapon && !Has(guns, n)) guns.push_back(n);
  // Plain firearms first, then the dearest.
  std::stable_sort(guns.begin(), guns.end(), [](const std::string& a, const std::string& b) {
    // Being usable outranks price: a plain gun worth 800 comes before a bow worth 5000.
    const bool ua = UsableGun(a), ub = UsableGun(b);
    if (ua != ub) return ua;
    return Worth(a) > Worth(b);
  });
  if (!guns.empty()) out.primary = guns[0];
  if (guns.size() > 1) out.secondary = guns[1];
  auto best = [&](ItemType type, const std::string& current) {
    // Only a strictly dearer item replaces the current one, so equal prices cause no needless
    // change.
    std::string pick = current;
    for (const std::string& n : owned)
      if (TypeOf(n) == type && Worth(n) > Worth(pick)) pick = n;
    return pick;
  };
  out.melee = best(ItemType::MeleeWeapon, c.meleeWeapon);
  out.suit = best(ItemType::Suit, c.suit);
  if (choosePet) {
    // The chicken lays gold but never fights: any fighting pet comes first.
    auto fights = [](const std::string& n) { return TypeOf(n) == ItemType::Pet && n != "Chicken"; };
    // A pet that does not fight counts as none here, but it stays equipped if no fighting pet is
    // found.
    std::string pick = fights(c.pet) ? c.pet : std::string();
    for (const std::string& n : owned)
      if (fights(n) && Worth(n) > Worth(pick)) pick = n;
    if (!pick.empty()) out.pet = pick;
  }
  return out;
}

// ---------------------------------------------------------------- screens

std::vector<std::string> AutoShopper::TakeBought() {
  std::vector<std::string> out;
  // Swapping empties the member, so each purchase is reported once.
  out.swap(bought_);
  return out;
}

void AutoShopper::Reset() {
  // The first click on a new screen also waits. The purchase count and the bought names are left
  // alone.
  wait_ = pace;
  stage_ = 0;
  rewardTried_ = false;
  list_.clear();
  listMade_ = false;
}

bool AutoShopper::Wait() {
  // With a wait of 3, three calls are held back and the fourth goes ahead.
  if (wait_ > 0) {
    --wait_;
    return true;
  }
  return false;
}

bool AutoShopper::StepResults(CampaignFinish& finish) {
  if (Wait()) return false;
  if (stage_ == 0) {
    // Let the income count up, as anyone watching it would.
    stage_ = 1;
    wait_ = pace * 4;
    return false;
  }
  if (!rewardTried_) {
    // Set before the press, so a reward button that cannot be pressed is tried once and does not
    // hold up the screen.
    rewardTried_ = true;
    if (UiClicks::Press(finish.rewardButton.get())) {
      Log::Info("autoplay: asked for the super reward");
      wait_ = pace;
      return false;
    }
  }
  // When neither search finds a button to press, the result is false and the next call tries
  // again.
  if (UiClicks::Press("Continue", finish.gameObject())) return true;
  // The button may sit on another canvas of the screen.
  return UiClicks::PressIn("Card", "Continue");
}

bool AutoShopper::StepShop(CampaignShop& shop) {
  if (shop.isFinished) return true;
  if (Wait()) return false;
  // The list is made once per visit; later purchases do not change it.
  if (!listMade_) {
    listMade_ = true;
    std::vector<Offer> offers;
    for (const CampaignShop::Entry& e : shop.entries) {
      const Item* item = e._item.get();
      GameObject* view = e.itemView.get();
      if (!item || !view) continue;
      GameObject* money = view->Find("Action/MoneyButton");
      Button* b = money ? money->GetComponent<Button>() : nullptr;
      if (!b || !b->IsInteractable()) continue;  // out of stock or locked today
      const std::string name = item->ItemName();
      // The usable flag only matters for weapons; everything else passes.
      offers.push_back({name, item->type, item->cost, item->type != ItemType::Weapon || UsableGun(name)});
    }
    const CampaignModel& c = DO::Campaign();
    // What remains of the day's limit: with a maximum of 5 and 2 items already bought, 3 are left.
    const int left = shop.buyMax - static_cast<int>(c.dayShoppingItems.size());
    list_ = good ? ShoppingPlan::List(c, left, offers) : ShoppingList(c, left, offers);
    std::string text;
    for (const std::string& n : list_) text += " " + n;
    Log::Info("autoplay: shopping list:" + (text.empty() ? std::string(" nothing") : text));
  }
  while (!list_.empty()) {
    // Copied before the erase, which destroys the string in the list. Removing it before the press
    // means an item that cannot be bought is passed over, and the loop tries the next one in the
    // same call.
    const std::string name = list_.front();
    list_.erase(list_.begin());
    CampaignShop::Entry* e = shop.FindEntry(name);
    GameObject* money = e && e->itemView ? e->itemView->Find("Action/MoneyButton") : nullptr;
    if (UiClicks::Press(money ? money->GetComponent<Button>() : nullptr)) {
      ++purchases_;
      bought_.push_back(name);
      wait_ = pace;
      return false;
    }
  }
  // Nothing more worth buying: close the day's shopping.
  if (!UiClicks::Press("FinishShopping")) shop.Finish();
  return true;
}

bool AutoShopper::StepPrepare(CampaignPrepare& prepare) {
  if (Wait()) return false;
  const CampaignModel& c = DO::Campaign();
  const Loadout want = BestLoadout(c, good);
  // The slots hold references into the campaign and the loadout, so both must outlive the array.
  struct Slot {
    GameObject* view;
    const std::string& current;
    const std::string& wanted;
  };
  const Slot slots[] = {
      {prepare.primaryWeaponItemView.get(), c.primaryWeapon, want.primary},
      {prepare.secondaryWeaponItemView.get(), c.secondaryWeapon, want.secondary},
      {prepare.meleeWeaponItemView.get(), c.meleeWeapon, want.melee},
      {prepare.suitItemView.get(), c.suit, want.suit},
      {prepare.petItemView.get(), c.pet, want.pet},
  };
  // Stages 0..9: open a slot's list, then click its pick; 10: start the day.
  while (stage_ < 10) {
    // Two stages per slot: stage 5 is slot 2, the melee weapon, at its picking step.
    const Slot& s = slots[stage_ / 2];
    if (!s.view || s.wanted.empty() || s.wanted == s.current) {
      // Jumps to the opening stage of the next slot, so both 4 and 5 lead to 6.
      stage_ = (stage_ / 2 + 1) * 2;
      continue;
    }
    if (stage_ % 2 == 0) {
      if (UiClicks::Press(s.view->GetComponent<Button>())) {
        ++stage_;
        wait_ = pace;
        return false;
      }
      stage_ += 2;  // the slot would not open: keep what is in it
      continue;
    }
    // Moves on before the pick is tried, so a missing entry is not retried forever.
    ++stage_;
    GameObject* list = prepare.itemListView.get();
    bool picked = false;
    if (list)
      for (GameObject* entry : list->children())
        if (entry->name() == s.wanted && entry->activeInHierarchy()) {
          picked = UiClicks::Press("Button", entry);
          break;
        }
    // Without a pick the list would stay open, so it is closed before the next slot.
    if (!picked && prepare.listOpen() && prepare.itemListCanvas)
      UiClicks::Press(UiClicks::Find("Close", prepare.itemListCanvas.get()));
    wait_ = pace;
    return false;
  }
  if (UiClicks::Press("StartDay")) return true;
  // The fallback when the button cannot be pressed, so the day starts either way.
  prepare.Finish();
  return true;
}
