#pragma once
// How often a rewarded video may pay: the money video and the gold videos pay
// once per campaign day each, so a player cannot sit at the button and farm
// the shop empty. The count lives in the preference store ("RewardedVideos":
// the campaign, its day and the placements already paid that day), so a
// restart does not reset it; a new day or a new campaign does.
#include <string>

class RewardedVideoCap {
 public:
  /// Placements that pay once per campaign day (money, gold, the nine boxes' keys); others
  /// (the super reward) have their own rule.
  static bool IsCapped(const std::string& placement);
  /// The placement may still pay on the current campaign day.
  static bool Allows(const std::string& placement);
  /// A completed view of `placement` paid on the current campaign day.
  static void Record(const std::string& placement);
};
