// The saved records read from outside text: the three records of the store,
// a placed item, and a local ranking row; then the whole start-up load with
// that text stored under every record key.
//
// Properties: no loader crashes; a text a loader accepts writes back to a text
// that loads to the same record and writes the same text again; a stored text
// that does not load is kept, byte for byte, under "<key>.damaged".
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "engine/base/JsonRecord.h"
#include "engine/base/Prefs.h"
#include "state/DO.h"
#include "state/LocalRanking.h"

namespace {

template <class R>
struct DoText {
  static bool Parse(const std::string& text, R& out) { return DO::Parse(text, out, nullptr); }
  static std::string Write(const R& r) { return DO::ToJson(r); }
};

template <class R>
struct PlainText {
  static bool Parse(const std::string& text, R& out) { return engine::FromJsonText(text, out, nullptr); }
  static std::string Write(const R& r) { return engine::ToJsonText(r); }
};

template <class R, class Io>
void RoundTrip(const std::string& text, const char* what) {
  R first{};
  if (!Io::Parse(text, first)) return;
  const std::string written = Io::Write(first);
  R second{};
  FUZZ_CHECK(Io::Parse(written, second), std::string(what) + ": its own text does not load: " + written);
  FUZZ_CHECK(second == first, std::string(what) + ": loads to another record: " + written);
  FUZZ_CHECK(Io::Write(second) == written,
             std::string(what) + ": writes another text the second time: " + written);
}

void StartUpLoad(const std::string& text) {
  engine::Prefs& prefs = engine::Prefs::Global();
  prefs.DeleteAll();
  DO::Reset();
  for (const char* key : {"Player", "Campaign", "Playground"}) prefs.SetString(key, text);
  const std::string stored = prefs.GetString("Player");  // as the store keeps it (bad UTF-8 repaired)
  DO::Initialize();
  PlayerModel player;
  CampaignModel campaign;
  PlaygroundModel playground;
  const bool accepted[] = {DO::Parse(stored, player, nullptr), DO::Parse(stored, campaign, nullptr),
                           DO::Parse(stored, playground, nullptr)};
  const char* keys[] = {"Player", "Campaign", "Playground"};
  for (int i = 0; i < 3; ++i) {
    const std::string key = keys[i];
    FUZZ_CHECK(prefs.GetString(key) == stored, key + ": loading changed the stored text");
    if (stored.empty()) continue;  // an empty text is no record at all
    if (accepted[i]) {
      FUZZ_CHECK(!prefs.HasKey(key + ".damaged"), key + ": a record that loads was kept as damaged");
    } else {
      FUZZ_CHECK(prefs.GetString(key + ".damaged") == stored, key + ": a damaged text was not kept whole");
    }
  }
  // A text without "playerGuid" gets a fresh one on every read; the rest must match.
  player.playerGuid = DO::Player().playerGuid;
  if (accepted[0])
    FUZZ_CHECK(DO::Player() == player, "Player: the loaded record differs from the parsed one");
  if (accepted[2]) FUZZ_CHECK(DO::Playground() == playground, "Playground: the loaded record differs");
  // Whatever was loaded can be saved and read again.
  DO::SaveCampaign();
  DO::SavePlayer();
  DO::SavePlayground();
  CampaignModel back;
  FUZZ_CHECK(DO::Parse(prefs.GetString("Campaign"), back, nullptr) && back == DO::Campaign(),
             "Campaign: the record in memory does not save and load back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  static const std::unique_ptr<engine::Prefs> prefs = [] {
    auto p = engine::Prefs::InMemory();
    engine::Prefs::SetGlobal(p.get());
    return p;
  }();
  const std::string text = fuzz::Text(data, size);
  RoundTrip<PlayerModel, DoText<PlayerModel>>(text, "PlayerModel");
  RoundTrip<CampaignModel, DoText<CampaignModel>>(text, "CampaignModel");
  RoundTrip<PlaygroundModel, DoText<PlaygroundModel>>(text, "PlaygroundModel");
  RoundTrip<StageItem, PlainText<StageItem>>(text, "StageItem");
  RoundTrip<LocalRankingRow, PlainText<LocalRankingRow>>(text, "LocalRankingRow");
  StartUpLoad(text);
  return 0;
}
