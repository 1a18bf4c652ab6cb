#pragma once
// The built-in player between days. On the results screen it takes the super
// reward when the button offers it and continues; in the shop it buys what a
// sensible player would with the day's money (first aid when hurt, a better
// gun, suit or melee weapon, training, a grenade) by pressing the entries'
// price buttons, or, when `good`, what the ShoppingPlan picks; in preparation
// it opens each slot and picks the best owned item (and, when `good`, the best
// owned pet), then starts the day. Everything goes through the screens' own
// buttons.
//
// The caller (Autoplay) runs the screen's step once a frame; each step does at
// most one press and waits `pace` frames after it, so a watcher can follow.
#include <string>
#include <vector>

#include "state/Item.h"

struct CampaignModel;
class CampaignFinish;
class CampaignPrepare;
class CampaignShop;

class AutoShopper {
 public:
  /// One item the shop offers for money today.
  struct Offer {
    std::string name;
    ItemType type = ItemType::Tool;
    int cost = 0;
    bool usable = true;  // the pilot knows how to fight with it (guns: plain firearms)
  };
  /// The loadout the preparation screen should end with.
  struct Loadout {
    std::string primary, secondary, melee, suit, pet;
  };

  /// Frames to wait after every press (and after a screen opens). Default 20.
  int pace = 20;
  /// Shop by the ShoppingPlan and choose the pet too. Default false.
  bool good = false;

  /// Forgets what was done on the last screen (call when a screen opens).
  void Reset();
  /// Results screen; true once it has pressed Continue.
  bool StepResults(CampaignFinish& finish);
  /// Shop; true once the shopping is closed.
  bool StepShop(CampaignShop& shop);
  /// Preparation; true once it has pressed the start of the day.
  bool StepPrepare(CampaignPrepare& prepare);

  /// What to buy, in order, with the campaign `c` and `left` purchases left.
  /// Pure: the shop's offers come in `offers`; the catalogue gives the worth of owned items.
  static std::vector<std::string> ShoppingList(const CampaignModel& c, int left,
                                               const std::vector<Offer>& offers);
  /// The best loadout from what `c` owns (catalogue cost is the measure of worth); the
  /// pet is the dearest owned fighting pet when `choosePet`, else the one chosen now.
  static Loadout BestLoadout(const CampaignModel& c, bool choosePet = false);
  /// Catalogue cost of `name` (0 when unknown or empty).
  static int Worth(const std::string& name);
  /// A firearm the pilot fights well with: no launcher, bow or flame stream.
  static bool UsableGun(const std::string& name);
  /// Everything the campaign owns: its units and its four slots.
  static std::vector<std::string> Owned(const CampaignModel& c);
  /// The catalogue type of `name` (a tool when unknown).
  static ItemType TypeOf(const std::string& name);
  /// The dearest of `owned` of `type` (only usable guns when `usableGunsOnly`), by Worth.
  static int BestOwned(const std::vector<std::string>& owned, ItemType type, bool usableGunsOnly);
  /// The offer of `name` among `offers`, or null.
  static const Offer* FindOffer(const std::vector<Offer>& offers, const std::string& name);

  int purchases() const { return purchases_; }
  /// The names bought since the last call, in buying order.
  std::vector<std::string> TakeBought();

 private:
  bool Wait();
  int wait_ = 0;
  int stage_ = 0;
  bool rewardTried_ = false;
  std::vector<std::string> list_;
  bool listMade_ = false;
  int purchases_ = 0;
  std::vector<std::string> bought_;
};
