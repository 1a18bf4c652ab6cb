#pragma once
// The good built-in player's use of its kit in a campaign day, beside the
// AutoPilot's fighting and through the same controls a person uses:
//
// - It keeps the pet in the fight: a pet whose bar button shows it switched
//   off is switched on with that button.
// - It places its tools (mines, roadblocks, spikes, traps, barricades, saws,
//   barrels) ahead of the lanes that carried the most zombies so far in the
//   run: it presses the tool's bar button, walks the ghost to the spot
//   `placeAhead` in front of where the day began on that lane, and presses
//   the confirm button; a blocked spot is tried again a little further on.
// - It walks over golden eggs and the landed cellphone to pick them up.
//
// Errands are walked by the AutoPilot, and only while no zombie is near; a
// zombie coming close while a ghost is out cancels the placing. An errand
// that takes too long (a spot or an egg out of reach) is given up for the
// day, so the pilot always goes back to meeting the zombies.
//
// The caller (Autoplay) runs Frame before the pilot's frame while a campaign
// day is fought, NewScreen when a screen opens and Release when the fight ends.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Vec2.h"

class AutoPilot;
class CampaignGame;
class Player;
class Zombie;

class KitHands {
 public:
  /// Tools go this far in front of where the day began, world units. Default 5.
  float placeAhead = 5;
  /// A blocked spot is tried again this much further on, world units. Default 0.7.
  float retryStep = 0.7f;
  /// Tries at one tool kind a day before it is left in the pack. Default 6.
  int triesPerKind = 6;
  /// Game seconds one placing may take before it is cancelled. Default 10.
  float placeTimeout = 10;
  /// Game seconds spent walking to one egg or phone before it is left where it lies. Default 12.
  float fetchTimeout = 12;

  /// A new screen: forgets the day (the lane counts of the run stay).
  void NewScreen();
  /// One look and at most one press for this frame.
  void Frame(CampaignGame& game, Player& player, AutoPilot& pilot);
  /// Cancels a placing in progress (the player died or the day ended).
  void Release(CampaignGame& game);

  /// The tools placed this day, by name.
  const std::vector<std::string>& placed() const { return placed_; }
  /// The pet that fought beside the player this day ("" none).
  const std::string& petName() const { return petName_; }
  /// Golden eggs and cellphones walked over this day.
  int pickups() const { return pickups_; }
  /// Zombies seen per lane (the lane strip's layer) in the run so far.
  const std::map<int, int>& laneLoad() const { return laneLoad_; }

  /// A tool the player places on the street (no throwable, nothing that needs more than a spot).
  static bool PlaceableTool(const std::string& name);

 private:
  void CountLanes(CampaignGame& game);
  void KeepPetOn(CampaignGame& game);
  bool Fetch(CampaignGame& game, Player& player, AutoPilot& pilot);
  void Place(CampaignGame& game, Player& player, AutoPilot& pilot);
  void StartPlacing(CampaignGame& game, Player& player, AutoPilot& pilot);
  float TargetLaneHeight(int index, float fallback) const;

  std::map<int, int> laneLoad_;
  std::set<std::pair<uint32_t, uint32_t>> counted_;  // zombie handles (index, generation) seen today
  std::vector<std::string> placed_;
  std::map<std::string, int> tries_;
  std::string petName_;
  bool petChecked_ = false;
  bool homeSet_ = false;
  float homeX_ = 0;
  // The placing in progress.
  std::string placing_;
  engine::Vec2 spot_;
  double placingSince_ = 0;
  int pickups_ = 0;
  bool fetching_ = false;
  engine::Vec2 fetchAt_;
  double fetchSince_ = 0;
  std::vector<engine::Vec2> givenUp_;  // eggs and phones out of reach today
};
