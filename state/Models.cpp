// Constructors of the saved records with their defaults.
#include "engine/base/AppServices.h"
#include "engine/base/Localization.h"
#include "state/CampaignModel.h"
#include "state/PlayerModel.h"

// TryGet reports whether the term exists and fills `shown` only for the default name; without a
// translation the stored default is returned as it stands.
std::string PlayerModel::ShownName(std::string_view stored) {
  if (stored != kDefaultName) return std::string(stored);
  std::string shown;
  return engine::Localization::Global().TryGet("DefaultPlayerName", shown) ? shown : std::string(stored);
}

PlayerModel PlayerModel::New() {
  PlayerModel p;
  p.playerGuid = engine::AppServices::NewGuid();
  // Holds the items CampaignModel::New makes available and the playground's default weapons and
  // suit (MAC11, Rifle2, Axe, MercenarySuit), so a new default there belongs here too.
  p.reachedItems = {"M686",         "SuperShorty",   "MAC11",       "BrowningCitori", "Rifle2",
                    "FruitKnife",   "Axe",           "BaseballBat", "Roadblock",      "SpikeBarrier",
                    "SurvivorSuit", "MercenarySuit", "Grenade"};
  return p;
}

// Takes the GUID, name and volume from the profile as they stand now; the run's own GUID tells it
// from the player's other runs.
CampaignModel CampaignModel::New(const PlayerModel& player) {
  CampaignModel c;
  c.playerGuid = player.playerGuid;
  c.playerName = player.playerName;
  c.audioVolume = player.audioVolume;
  c.campaignGuid = engine::AppServices::NewGuid();
  c.stageItems = {StageItem{"ClaymoreMine", {-2.0f, -1.2f}, ""}};
  c.availableItems = {"M686", "SuperShorty", "FruitKnife", "SurvivorSuit", "Roadblock", "Grenade"};
  c.platform = engine::AppServices::PlatformCode();
  c.version = engine::AppServices::VersionText();
  return c;
}
