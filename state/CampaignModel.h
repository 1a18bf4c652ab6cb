#pragma once
// One campaign run: day, money, training, loadout, owned and placed items,
// statistics. Stored as JSON under "Campaign"; fields in their stored order.
#include <string>
#include <vector>

#include "state/StageItem.h"

struct PlayerModel;

struct CampaignModel {
  std::string playerGuid;                     // owner of the run (copied from the player record)
  std::string playerName;                     // refreshed from the player record at every day's end
  float audioVolume = 1;                      // copied from the player record; not read afterwards
  int goldUsed = 0;                           // gold spent in this run (shop, retries)
  std::string campaignGuid;                   // the run's identity
  bool dayFinish = false;                     // the current day was played to its end
  bool dayShoppingFinish = false;             // the shop after that day was left
  std::vector<std::string> dayShoppingItems;  // bought in this shop visit, one per purchase
  int dayIncome = 0;                          // income of the last finished day, after the day-end formula
  int dayIncomeRewarded = 0;                  // extra income granted on the results screen
  int balance = 1200;                         // campaign money
  int totalIncome = 0;                        // all day incomes and rewards: the ranking score
  float playerSpeed = 2;                      // trained speed, 0.25 per training up to Config::playerMaxSpeed
  float playerStrength = 2;                   // trained strength, up to Config::playerMaxStrength
  float playerHealth = 100;                   // current health, carried from day to day
  int playerKickTotal = 1;                    // kicks available
  int storyDone = 0;                          // 1 once the story sequence ended
  std::vector<StageItem> stageItems;          // items placed on the ground
  int day = 1;                                // current day number
  std::vector<std::string> availableItems;    // owned item units, one entry per unit
  std::string primaryWeapon = "M686";
  std::string secondaryWeapon = "SuperShorty";
  std::string meleeWeapon = "FruitKnife";
  std::string suit = "SurvivorSuit";
  std::string pet = "Init";  // "Init": never chosen; "": no pet
  int killCount = 0;         // zombies killed in finished days
  float playTime = 0;        // game seconds spent in finished days
  int retryCount = 0;        // retries bought with gold
  int platform = 0;          // platform code when the record was made
  std::string version;       // application version when the record was made

  /// A new run for `player`: copies its GUID, name and volume; fresh run GUID; day 1.
  static CampaignModel New(const PlayerModel& player);

  template <class V>
  void Visit(V& v) {
    v("playerGuid", playerGuid);
    v("playerName", playerName);
    v("audioVolume", audioVolume);
    v("goldUsed", goldUsed);
    v("campaignGuid", campaignGuid);
    v("dayFinish", dayFinish);
    v("dayShoppingFinish", dayShoppingFinish);
    v("dayShoppingItems", dayShoppingItems);
    v("dayIncome", dayIncome);
    v("dayIncomeRewarded", dayIncomeRewarded);
    v("balance", balance);
    v("totalIncome", totalIncome);
    v("playerSpeed", playerSpeed);
    v("playerStrength", playerStrength);
    v("playerHealth", playerHealth);
    v("playerKickTotal", playerKickTotal);
    v("storyDone", storyDone);
    v("stageItems", stageItems);
    v("day", day);
    v("availableItems", availableItems);
    v("primaryWeapon", primaryWeapon);
    v("secondaryWeapon", secondaryWeapon);
    v("meleeWeapon", meleeWeapon);
    v("suit", suit);
    v("pet", pet);
    v("killCount", killCount);
    v("playTime", playTime);
    v("retryCount", retryCount);
    v("platform", platform);
    v("version", version);
  }
  bool operator==(const CampaignModel&) const = default;
};
