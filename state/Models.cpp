// Constructors of the saved records with their defaults.
#include "engine/base/AppServices.h"
#include "state/CampaignModel.h"
#include "state/PlayerModel.h"

// Builds fresh records whose identity comes from AppServices, which a default-constructed record
// lacks. The player comes first, because a campaign takes its owner's GUID, name and volume from
// the profile passed in.
PlayerModel PlayerModel::New() {
  PlayerModel p;
  p.playerGuid = engine::AppServices::NewGuid();
  p.reachedItems = {"M686",         "SuperShorty",   "MAC11",       "BrowningCitori", "Rifle2",
                    "FruitKnife",   "Axe",           "BaseballBat", "Roadblock",      "SpikeBarrier",
                    "SurvivorSuit", "MercenarySuit", "Grenade"};
  return p;
}

CampaignModel CampaignModel::New(const PlayerModel& player) {
  CampaignModel c;
  c.playerGuid = player.playerGuid;
  c.playerName = player.playerName;
  c.audioVolume = player.audioVolume;
  // Identifies this run; LocalRanking::Record matches on it to keep one row per run in a list.
  c.campaignGuid = engine::AppServices::NewGuid();
  c.stageItems = {StageItem{"ClaymoreMine", {-2.0f, -1.2f}, ""}};
  // Each of these names is also in the starting reachedItems above; keep the two lists in step
  // when changing either.
  c.availableItems = {"M686", "SuperShorty", "FruitKnife", "SurvivorSuit", "Roadblock", "Grenade"};
  c.platform = engine::AppServices::PlatformCode();
  c.version = engine::AppServices::VersionText();
  return c;
}
