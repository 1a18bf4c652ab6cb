// Hand-edited records that once crashed, hung or cheated the game: each now
// loads into its range with one log line per field, or, when it does not read
// at all, is kept aside with one short line.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "campaign/WaveRules.h"
#include "engine/base/Log.h"
#include "engine/base/Prefs.h"
#include "state/DO.h"
#include "state/RecordLimits.h"
#include "tests/FreshProcessTest.h"

using engine::Log;
using engine::Prefs;

namespace {

// The prefs member used below comes from the base class. The tests write raw text through it, as a
// hand edit would.
class DamagedRecordsTest : public FreshProcessTest {};

// Builds an object whose one value is a stack of empty arrays: key day and depth 3 give
// {"day":[[[]]]}. The brackets balance, so the depth is the only thing wrong with the text.
std::string Nested(const std::string& key, int depth) {
  std::string text = "{\"" + key + "\":";
  for (int i = 0; i < depth; ++i) text += '[';
  for (int i = 0; i < depth; ++i) text += ']';
  return text + "}";
}

// A deep value as an object's first member, with more members after it.
std::string NestedFirst(const std::string& key, int depth) {
  std::string text = Nested("x", depth);
  text.pop_back();
  return text + ",\"" + key + "\":3,\"more\":1}";
}

TEST_F(DamagedRecordsTest, NumbersOutsideTheirRangesAreBroughtIntoThem) {
  struct Case {
    const char* key;
    std::string text;
    std::function<bool()> holds;  // the record in memory afterwards
    int clampLines;
  };
  const Case cases[] = {
      {"Campaign", R"({"playerSpeed":1e20})", [] { return DO::Campaign().playerSpeed == 5; }, 1},
      {"Campaign", R"({"playerSpeed":-3,"playerStrength":99})",
       [] { return DO::Campaign().playerSpeed == 2 && DO::Campaign().playerStrength == 5; }, 2},
      {"Campaign", R"({"day":214748366})",
       [] {
         return DO::Campaign().day == RecordLimits::kMaxDay && WaveRules::RetryGold(DO::Campaign().day) > 0;
       },
       1},
      {"Campaign", R"({"day":2147483647})", [] { return DO::Campaign().day == RecordLimits::kMaxDay; }, 1},
      {"Campaign", R"({"day":0})", [] { return DO::Campaign().day == 1; }, 1},
      {"Campaign", R"({"day":-5})", [] { return DO::Campaign().day == 1; }, 1},
      {"Campaign", R"({"playerHealth":250,"playerKickTotal":-1})",
       [] { return DO::Campaign().playerHealth == 100 && DO::Campaign().playerKickTotal == 1; }, 2},
      {"Campaign", R"({"playerHealth":-1})", [] { return DO::Campaign().playerHealth == 0; }, 1},
      {"Campaign", R"({"balance":-2147483648,"totalIncome":2147483647,"killCount":-1,"playTime":-2})",
       [] {
         const CampaignModel& c = DO::Campaign();
         return c.balance == 0 && c.totalIncome == RecordLimits::kMaxMoney && c.killCount == 0 &&
                c.playTime == 0;
       },
       4},
      {"Campaign",
       R"({"goldUsed":-1,"dayIncome":-7,"dayIncomeRewarded":-1,"retryCount":-3,"storyDone":5,"audioVolume":-1})",
       [] {
         const CampaignModel& c = DO::Campaign();
         return c.goldUsed == 0 && c.dayIncome == 0 && c.dayIncomeRewarded == 0 && c.retryCount == 0 &&
                c.storyDone == 1 && c.audioVolume == 0;
       },
       6},
      {"Campaign",
       R"({"stageItems":[{"name":"Roadblock","pos":{"x":1e30,"y":-1.2}},{"name":"Saw","pos":{"x":1,"y":-1e9}}]})",
       [] {
         const auto& items = DO::Campaign().stageItems;
         return items.size() == 2 && items[0].pos.x == RecordLimits::kMaxPosition &&
                items[0].pos.y == -1.2f && items[1].pos.y == -RecordLimits::kMaxPosition;
       },
       1},
      {"Campaign", R"({"day":7,"balance":3000,"playerSpeed":2.25})",
       [] { return DO::Campaign().day == 7 && DO::Campaign().balance == 3000; }, 0},
      {"Player", R"({"gold":-50,"audioVolume":7,"reachedDay":-1})",
       [] { return DO::Player().gold == 0 && DO::Player().audioVolume == 1 && DO::Player().reachedDay == 0; },
       3},
      {"Player", R"({"gold":2000000000})", [] { return DO::Player().gold == RecordLimits::kMaxMoney; }, 1},
      {"Playground", R"({"waveInterval":100000,"playerKickTotal":0,"playerStrength":1})",
       [] {
         const PlaygroundModel& g = DO::Playground();
         return g.waveInterval == RecordLimits::kMaxWaveInterval && g.playerKickTotal == 1 &&
                g.playerStrength == 2;
       },
       3},
      {"Playground",
       R"({"playerSpeed":1e20,"totalZombiePreWave":1000000,"waveInterval":-4,"zombieDistance":99999})",
       [] {
         const PlaygroundModel& g = DO::Playground();
         return g.playerSpeed == 5 && g.totalZombiePreWave == 100 && g.waveInterval == 0 &&
                g.zombieDistance == RecordLimits::kMaxZombieDistance;
       },
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.text);
    prefs->DeleteAll();
    DO::Reset();
    prefs->SetString(c.key, c.text);
    Log::Capture log;
    DO::Initialize();
    EXPECT_TRUE(c.holds());
    int lines = 0;
    for (const std::string& line : log.lines())
      if (line.find("record: ") != std::string::npos) ++lines;
    EXPECT_EQ(lines, c.clampLines);
    EXPECT_FALSE(prefs->HasKey(std::string(c.key) + ".damaged")) << "a record that reads is never set aside";
  }
}

TEST_F(DamagedRecordsTest, ARecordNestedFarTooDeepIsKeptAsideWithAShortLine) {
  // A key of each record, so the value is read (and refused) rather than ignored.
  for (const auto& [key, field] :
       {std::pair{"Campaign", "day"}, {"Player", "gold"}, {"Playground", "playerSpeed"}}) {
    SCOPED_TRACE(key);
    prefs->DeleteAll();
    DO::Reset();
    for (const std::string& text : {Nested(field, 100000), NestedFirst(field, 100000)}) {
      prefs->DeleteAll();
      DO::Reset();
      prefs->SetString(key, text);
      Log::Capture log;
      DO::Initialize();
      EXPECT_TRUE(prefs->GetString(std::string(key) + ".damaged") == text) << "kept aside whole";
      EXPECT_EQ(DO::Campaign().day, 1);
      for (const std::string& line : log.lines()) EXPECT_LT(line.size(), 400u) << line.substr(0, 400);
    }
  }
}

}  // namespace

namespace {

// More placed items than the street holds once took minutes to load (a
// million never finished): the first kMaxStageItems are read, the stored
// text is kept aside whole first, and one line says how many were dropped.
TEST_F(DamagedRecordsTest, PlacedItemsPastWhatTheStreetHoldsAreDroppedAfterTheRecordIsKeptAside) {
  auto& prefs = Prefs::Global();
  for (const char* key : {"Campaign", "Playground"}) {
    SCOPED_TRACE(key);
    prefs.DeleteAll();
    DO::Reset();
    std::string text = "{\"day\":4,\"stageItems\":[";
    const int count = RecordLimits::kMaxStageItems + 50;
    for (int i = 0; i < count; ++i)
      text += std::string(i ? "," : "") + "{\"name\":\"Spike\",\"pos\":{\"x\":" + std::to_string(i) +
              ",\"y\":0}}";
    text += "]}";
    prefs.SetString(key, text);
    Log::Capture log;
    DO::Initialize();
    const auto& items =
        std::string(key) == "Campaign" ? DO::Campaign().stageItems : DO::Playground().stageItems;
    EXPECT_EQ(items.size(), static_cast<size_t>(RecordLimits::kMaxStageItems));
    EXPECT_EQ(items.back().pos.x, RecordLimits::kMaxStageItems - 1.0f) << "the first ones are kept";
    EXPECT_EQ(prefs.GetString(std::string(key) + ".damaged"), text);
    EXPECT_TRUE(log.Contains("dropped 50"));
    // Read again (the menu opens again): the same copy, not a second one.
    DO::Initialize();
    EXPECT_FALSE(prefs.HasKey(std::string(key) + ".damaged-2"));
  }
}

// A record stored under a number's tag (hand-edited) was read as no record and
// replaced unseen at the next save: it is kept aside first, with a line.
TEST_F(DamagedRecordsTest, ARecordStoredAsANumberIsKeptAsideBeforeAFreshOneIsUsed) {
  auto& prefs = Prefs::Global();
  prefs.DeleteAll();
  DO::Reset();
  prefs.SetInt("Campaign", 5);
  prefs.SetFloat("Player", 0.5f);
  Log::Capture log;
  DO::Initialize();
  EXPECT_EQ(prefs.GetString("Campaign.damaged"), "{\"int\": 5}");
  EXPECT_EQ(prefs.GetString("Player.damaged"), "{\"float\": 0.5}");
  EXPECT_TRUE(log.Contains("stored \"Campaign\" is a number, not a record"));
  EXPECT_EQ(DO::Campaign().day, 1);
  DO::SaveCampaign();
  EXPECT_EQ(prefs.GetString("Campaign.damaged"), "{\"int\": 5}") << "the copy outlives the save";
}

}  // namespace
