#pragma once
// The ranking list's wire form: {"data": [row, ...]}, rows in the order shown
// (the first is rank 1). Read from outside text, so every field may hold
// anything; the view shows names, days and codes as plain text.
#include <string>
#include <vector>

struct RankingData {
  std::string playerGuid;  // the row owner's player GUID
  std::string playerName;  // name shown
  std::string day;         // day reached, shown unchanged
  std::string flag;        // country code, looked up without regard to case
  int totalIncome = 0;     // the ranking score

  template <class V>
  void Visit(V& v) {
    v("playerGuid", playerGuid);
    v("playerName", playerName);
    v("day", day);
    v("flag", flag);
    v("totalIncome", totalIncome);
  }
};

struct RankingDataSet {
  std::vector<RankingData> data;

  template <class V>
  void Visit(V& v) {
    v("data", data);
  }
};
