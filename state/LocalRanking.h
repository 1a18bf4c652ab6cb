#pragma once
// The ranking kept on this machine: every finished run (game over) leaves one
// row in the preference store — the player's GUID and name, the day reached,
// the country code of the system locale and the run's total income. Runs that
// spent gold go to their own list ("gold"); runs without gold to the plain one.
// Each list is kept best first (total income, then day) and holds at most
// kMaxRows rows. A run is identified by its campaign GUID, so a run recorded
// again (it died, was brought back with gold and died later) keeps one row,
// the better of the two.
//
// Stored text is outside input: a list that does not read is logged, set aside
// under "<key>.damaged" and started afresh; nothing that read is ever dropped.
#include <string>
#include <vector>

#include "state/CampaignModel.h"

struct LocalRankingRow {
  std::string campaignGuid;  // the run
  std::string playerGuid;    // its owner (marks the player's own row)
  std::string playerName;
  int day = 0;          // day reached
  std::string flag;     // country code, as found in the locale ("US"); "" when unknown
  int totalIncome = 0;  // the run's score

  template <class V>
  void Visit(V& v) {
    v("campaignGuid", campaignGuid);
    v("playerGuid", playerGuid);
    v("playerName", playerName);
    v("day", day);
    v("flag", flag);
    v("totalIncome", totalIncome);
  }
  bool operator==(const LocalRankingRow&) const = default;
};

class LocalRanking {
 public:
  static constexpr int kMaxRows = 100;
  /// Preference keys of the two lists.
  static constexpr const char* kPlainKey = "LocalRanking";
  static constexpr const char* kGoldKey = "LocalRankingGold";

  /// Records a finished run in the list its gold use selects, and saves that list.
  static void Record(const CampaignModel& run);
  /// The rows of a list, best first. `type` "gold" is the gold list; anything else the plain one.
  static std::vector<LocalRankingRow> Rows(const std::string& type);
  /// The list in the ranking's wire form ({"data": [...]}), for Ranking::DrawListView.
  static std::string ListJson(const std::string& type);
  /// The country code of the system locale (LC_ALL, LC_MESSAGES, LANG): "de_AT.UTF-8" gives "AT".
  static std::string LocaleCountry();
  /// Same, from a locale name.
  static std::string CountryOf(const std::string& locale);

 private:
  static std::string KeyOf(const std::string& type);
  static void Store(const std::string& key, const std::vector<LocalRankingRow>& rows);
};
