#pragma once
// The single in-memory copy of each saved record, for the whole process.
// A record is created with its defaults on first access; Initialize replaces
// them with the stored ones. Screens change the records in place and write a
// whole record back at their save points.
#include <optional>
#include <string>

#include "state/CampaignModel.h"
#include "state/PlayerModel.h"
#include "state/PlaygroundModel.h"

class DO {
 public:
  static PlayerModel& Player();
  static CampaignModel& Campaign();
  static PlaygroundModel& Playground();

  /// Loads "Playground" (logging "不为空" first when present), "Campaign", "Player".
  /// A stored text that does not parse is kept aside under "<key>.damaged", logged,
  /// and the record in memory becomes a fresh one.
  static void Initialize();
  /// Deletes the stored "Campaign" and starts a new run in memory (nothing written).
  static void NewCampaign();
  static void SaveCampaign();
  static void SavePlayer();
  static void SavePlayground();
  /// Makes the stored "Campaign" the record in memory and logs its day. With nothing
  /// usable stored, the record in memory stays (or is made fresh) so callers can read it.
  static void ReLoadCampaign();

  /// Forgets every record in memory (tests; a process starts this way).
  static void Reset();

  // Record text in the stored form, and back. Parse failures are reported in `error`;
  // numbers that read are brought into their ranges (RecordLimits), each logged.
  static std::string ToJson(const PlayerModel& r);
  static std::string ToJson(const CampaignModel& r);
  static std::string ToJson(const PlaygroundModel& r);
  static bool Parse(const std::string& text, PlayerModel& out, std::string* error);
  static bool Parse(const std::string& text, CampaignModel& out, std::string* error);
  static bool Parse(const std::string& text, PlaygroundModel& out, std::string* error);
  /// Whether the last Parse that succeeded dropped part of the text (placed items past
  /// RecordLimits::kMaxStageItems), so the stored text holds more than the record read.
  static bool lastParseTrimmed;

 private:
  static std::optional<CampaignModel> _campaignData;
  static std::optional<PlaygroundModel> _playgroundData;
  static std::optional<PlayerModel> _playerData;
};
