#pragma once
// The meaningful range of every number in a saved record, applied when a
// record is read. A stored text is outside input (hand-edited, or from an
// older build): a speed of 1e20, a negative day or a day so high that its
// prices overflow would each break a rule far from the loader. Each value
// outside its range is set to the nearest end, with one log line per field
// naming the record, the field, the value read and the value used.
//
// Ranges: speeds and strength from 2 (the untrained value) to their Config
// caps; kicks 1 to Config::playerMaxKickTotal; health 0 to
// Config::playerMaxHealth; volume 0 to 1; the day 1 to kMaxDay (reachedDay
// from 0); money, gold and scores 0 to kMaxMoney; counts and times from 0;
// placed items within kMaxPosition of the origin; playground settings within
// their settings' ranges.
#include <string>

#include "state/CampaignModel.h"
#include "state/PlayerModel.h"
#include "state/PlaygroundModel.h"

struct RecordLimits {
  /// Far beyond any day a campaign reaches, and low enough that every price
  /// and count derived from the day fits an int.
  static constexpr int kMaxDay = 100000;
  /// Money, gold and scores: room for any real run, and for additions on top.
  static constexpr int kMaxMoney = 1'000'000'000;
  /// World units from the origin within which placed items stand.
  static constexpr float kMaxPosition = 1000;
  /// Placed items a record may hold: more than a street has room for in front
  /// of the player, and few enough that a day loads them at once. The rest
  /// of a longer list is dropped (and logged) when the record is read.
  static constexpr int kMaxStageItems = 200;
  /// Seconds of rest between playground waves: the settings panel's interval slider runs 0 to this.
  static constexpr int kMaxWaveInterval = 60;
  /// World units of the playground's extra deploy distance: the panel's distance slider runs 0 to this.
  static constexpr int kMaxZombieDistance = 30;

  /// True when `r` holds more placed items than kMaxStageItems, so Clamp would drop some.
  static bool TooManyItems(const CampaignModel& r) { return r.stageItems.size() > kMaxStageItems; }
  static bool TooManyItems(const PlaygroundModel& r) { return r.stageItems.size() > kMaxStageItems; }
  static bool TooManyItems(const PlayerModel&) { return false; }

  /// Each returns the number of fields it changed; `record` names the record in the log lines.
  static int Clamp(CampaignModel& r, const std::string& record = "Campaign");
  static int Clamp(PlayerModel& r, const std::string& record = "Player");
  static int Clamp(PlaygroundModel& r, const std::string& record = "Playground");
};
