/*
 * Keeps two ranked lists of finished runs in the preference store, one for runs that used gold and
 * one for the rest. Record loads the matching list through Rows, merges the run into it, sorts,
 * trims and writes the whole list back. ListJson goes through Rows too, so both work on rows that
 * are already in order and within the limit. No list is held in memory between calls.
 */
#include "state/LocalRanking.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/base/JsonRecord.h"
#include "engine/base/JsonUtil.h"
#include "engine/base/Log.h"
#include "state/SaveLoad.h"

using namespace engine;

namespace {
struct StoredList {
  std::vector<LocalRankingRow> rows;
  template <class V>
  void Visit(V& v) {
    v("rows", rows);
  }
};

// Strict order for the sorts: 500 income on day 3 beats 400 on day 9, and with equal income the
// later day wins. Full ties are better in neither direction.
bool Better(const LocalRankingRow& a, const LocalRankingRow& b) {
  if (a.totalIncome != b.totalIncome) return a.totalIncome > b.totalIncome;
  return a.day > b.day;
}
}  // namespace

std::string LocalRanking::KeyOf(const std::string& type) {
  return type == "gold" ? kGoldKey : kPlainKey;
}

std::vector<LocalRankingRow> LocalRanking::Rows(const std::string& type) {
  const std::string key = KeyOf(type);
  std::optional<std::string> text = SaveLoad::LoadString(key);
  if (!text) return {};
  StoredList list;
  std::string error;
  if (!FromJsonText(*text, list, &error)) {
    // Keep the unreadable text for whoever wants to look at it; start afresh.
    const std::string aside = SaveLoad::KeepDamaged(key, *text);
    Log::Info("ranking: the stored list \"" + key + "\" does not read (" + error + "); kept as \"" + aside +
              "\"");
    // Removed only after the text has been set aside under its other key; later calls then find no
    // list and start from an empty one.
    SaveLoad::DeleteString(key);
    return {};
  }
  // Sorted again on reading, so the trim below cuts the lowest rows whatever order the stored text
  // had.
  std::stable_sort(list.rows.begin(), list.rows.end(), Better);
  if (list.rows.size() > static_cast<size_t>(kMaxRows)) list.rows.resize(kMaxRows);
  return list.rows;
}

void LocalRanking::Store(const std::string& key, const std::vector<LocalRankingRow>& rows) {
  StoredList list{rows};
  SaveLoad::SaveString(key, ToJsonText(list));
}

void LocalRanking::Record(const CampaignModel& run) {
  const std::string type = run.goldUsed > 0 ? "gold" : "";
  std::vector<LocalRankingRow> rows = Rows(type);
  LocalRankingRow row;
  row.campaignGuid = run.campaignGuid;
  row.playerGuid = run.playerGuid;
  row.playerName = run.playerName;
  row.day = run.day;
  row.flag = LocaleCountry();
  row.totalIncome = run.totalIncome;
  auto same = std::find_if(rows.begin(), rows.end(), [&](const LocalRankingRow& r) {
    // An empty campaign GUID matches nothing, so runs without one each get their own row.
    return !row.campaignGuid.empty() && r.campaignGuid == row.campaignGuid;
  });
  if (same != rows.end()) {
    // A tie also returns here, and nothing is written.
    if (!Better(row, *same)) return;  // the earlier death of this run stands
    rows.erase(same);
  }
  rows.push_back(row);
  // The new row was appended last, so the stable sort puts it behind older rows with the same
  // income and day.
  std::stable_sort(rows.begin(), rows.end(), Better);
  // In a full list of 100 the new row makes 101, and the lowest one falls out, which may be the
  // new row itself.
  if (rows.size() > static_cast<size_t>(kMaxRows)) rows.resize(kMaxRows);
  Store(KeyOf(type), rows);
}

std::string LocalRanking::ListJson(const std::string& type) {
  Json data = Json::array();
  for (const LocalRankingRow& r : Rows(type)) {
    Json row = Json::object();
    row["playerGuid"] = r.playerGuid;
    row["playerName"] = r.playerName;
    // The day goes out as text while totalIncome stays a number; whatever reads this form has to
    // expect both.
    row["day"] = std::to_string(r.day);
    row["flag"] = r.flag;
    row["totalIncome"] = r.totalIncome;
    data.push_back(std::move(row));
  }
  Json doc = Json::object();
  doc["data"] = std::move(data);
  return DumpJson(doc);
}

std::string LocalRanking::CountryOf(const std::string& locale) {
  // language[_TERRITORY][.codeset][@modifier]
  size_t underscore = locale.find('_');
  if (underscore == std::string::npos) return "";
  // For "de_AT.UTF-8" the underscore is at 2 and the dot at 5, so 5 - 2 - 1 = 2 characters are
  // taken: "AT".
  size_t end = locale.find_first_of(".@", underscore);
  std::string code =
      locale.substr(underscore + 1, end == std::string::npos ? std::string::npos : end - underscore - 1);
  if (code.size() != 2 || !std::isalpha(static_cast<unsigned char>(code[0])) ||
      !std::isalpha(static_cast<unsigned char>(code[1])))
    return "";
  for (char& ch : code) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return code;
}

std::string LocalRanking::LocaleCountry() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first variable that is set and not empty decides, even if it names no country: LC_ALL=C
    // gives "" although LANG may be de_AT.
    if (value && *value) return CountryOf(value);
  }
  return "";
}
