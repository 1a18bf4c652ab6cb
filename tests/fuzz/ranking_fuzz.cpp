// Ranking lists from outside text: the wire form a list source delivers
// ({"data": [...]}) and the local lists kept in the preference store.
//
// Properties: nothing crashes; an accepted wire text writes back to a text
// that reads to the same rows; a stored local list, whatever it holds, gives
// at most the row cap, best first, and a wire text that reads back to those
// rows; a list that does not read is kept whole under "<key>.damaged"; a run
// recorded over any stored list leaves a list that reads.
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "campaign/RankingData.h"
#include "engine/base/JsonRecord.h"
#include "engine/base/Prefs.h"
#include "state/LocalRanking.h"

using engine::Prefs;

namespace {

void WireRoundTrip(const std::string& text) {
  RankingDataSet set;
  if (!engine::FromJsonText(text, set, nullptr)) return;
  const std::string written = engine::ToJsonText(set);
  RankingDataSet again;
  FUZZ_CHECK(engine::FromJsonText(written, again, nullptr), "its own text does not read: " + written);
  FUZZ_CHECK(engine::ToJsonText(again) == written, "reads to other rows: " + written);
}

void StoredList(const std::string& text, const std::string& type, const char* key) {
  Prefs& prefs = Prefs::Global();
  prefs.DeleteAll();
  prefs.SetString(key, text);
  const std::string stored = prefs.GetString(key);
  const std::vector<LocalRankingRow> rows = LocalRanking::Rows(type);
  FUZZ_CHECK(rows.size() <= static_cast<size_t>(LocalRanking::kMaxRows), "more rows than the cap");
  for (size_t i = 1; i < rows.size(); ++i)
    FUZZ_CHECK(rows[i - 1].totalIncome >= rows[i].totalIncome, "rows not best first at " + std::to_string(i));
  if (!stored.empty() && prefs.HasKey(std::string(key) + ".damaged"))
    FUZZ_CHECK(prefs.GetString(std::string(key) + ".damaged") == stored, "a damaged list was not kept whole");

  const std::string wire = LocalRanking::ListJson(type);
  RankingDataSet set;
  FUZZ_CHECK(engine::FromJsonText(wire, set, nullptr), "the wire form does not read: " + wire);
  FUZZ_CHECK(set.data.size() == LocalRanking::Rows(type).size(), "the wire form has other rows");

  CampaignModel run;
  run.campaignGuid = "00000000-0000-4000-8000-00000000000f";
  run.totalIncome = 1234;
  run.day = 9;
  run.goldUsed = type == "gold" ? 1 : 0;
  LocalRanking::Record(run);
  const std::vector<LocalRankingRow> after = LocalRanking::Rows(type);
  FUZZ_CHECK(!prefs.HasKey(std::string(key) + ".damaged") ||
                 prefs.GetString(std::string(key) + ".damaged") == stored,
             "recording a run lost the damaged list");
  FUZZ_CHECK(!after.empty(), "the recorded run is not in a list that reads");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  static const std::unique_ptr<Prefs> prefs = [] {
    auto p = Prefs::InMemory();
    Prefs::SetGlobal(p.get());
    return p;
  }();
  const std::string text = fuzz::Text(data, size);
  WireRoundTrip(text);
  StoredList(text, "", LocalRanking::kPlainKey);
  StoredList(text, "gold", LocalRanking::kGoldKey);
  return 0;
}
