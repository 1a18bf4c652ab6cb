/*
 * Pins down how the player, campaign and playground records are created, written as JSON, read
 * back and replaced. Some tests work on models alone through ToJson and Parse. Others take the
 * whole path: text goes into the store, Reset drops the records in memory, and Initialize or
 * ReLoadCampaign fills them again. Without a Reset or a changed value in between, a check could
 * pass on what was still in memory. Tests that compare log lines start the capture after any
 * set-up that logs.
 */
#include <gtest/gtest.h>

#include "FreshProcessTest.h"
#include "engine/base/Log.h"
#include "engine/base/Prefs.h"
#include "state/DO.h"
#include "state/Item.h"
#include "state/RecordLimits.h"
#include "state/SaveLoad.h"

using engine::Log;
using engine::Prefs;

namespace {

// Every test gets an empty in-memory store and no records in memory.
class RecordsTest : public FreshProcessTest {
 protected:
};

// Compares the whole text, so a renamed, added or reordered key, a changed default or a float
// written without its decimal point fails here.
TEST_F(RecordsTest, NewCampaignStoredFormHasEveryKeyInOrder) {
  // Works on a copy. The ids, platform and version are then set to fixed values so that the
  // expected text can be a constant.
  CampaignModel c = DO::Campaign();
  c.playerGuid = "p";
  c.campaignGuid = "c";
  c.platform = 13;
  c.version = "1.0";
  EXPECT_EQ(DO::ToJson(c),
            R"({"playerGuid":"p","playerName":"","audioVolume":1.0,"goldUsed":0,"campaignGuid":"c",)"
            R"("dayFinish":false,"dayShoppingFinish":false,"dayShoppingItems":[],"dayIncome":0,)"
            R"("dayIncomeRewarded":0,"balance":1200,"totalIncome":0,"playerSpeed":2.0,"playerStrength":2.0,)"
            R"("playerHealth":100.0,"playerKickTotal":1,"storyDone":0,)"
            R"("stageItems":[{"name":"ClaymoreMine","pos":{"x":-2.0,"y":-1.2},"usedItemName":""}],"day":1,)"
            R"("availableItems":["M686","SuperShorty","FruitKnife","SurvivorSuit","Roadblock","Grenade"],)"
            R"("primaryWeapon":"M686","secondaryWeapon":"SuperShorty","meleeWeapon":"FruitKnife",)"
            R"("suit":"SurvivorSuit","pet":"Init","killCount":0,"playTime":0.0,"retryCount":0,"platform":13,)"
            R"("version":"1.0"})");
}

TEST_F(RecordsTest, AllThreeRecordsRoundTrip) {
  PlayerModel p = DO::Player();
  // Covers characters outside ASCII and quotes that must be escaped.
  p.playerName = "玩家 \"quoted\"";
  p.gold = RecordLimits::kMaxMoney;  // the top of its range
  CampaignModel c = DO::Campaign();
  // 30.25 is exact in binary but -0.1 is not, so the text must carry enough digits to give back
  // the same float.
  c.stageItems.push_back({"Turret", {30.25f, -0.1f}, "MAC11"});
  c.playerStrength = 4.75f;
  // An empty weapon must come back empty, not as the default M686 that a missing key would give.
  c.primaryWeapon = "";
  PlaygroundModel g;
  g.zombiesWeight = {"ZombieWalking,1", "ZombieRunner,3"};
  g.unlimitedAmmo = true;

  PlayerModel p2;
  CampaignModel c2;
  PlaygroundModel g2;
  std::string err;
  ASSERT_TRUE(DO::Parse(DO::ToJson(p), p2, &err)) << err;
  ASSERT_TRUE(DO::Parse(DO::ToJson(c), c2, &err)) << err;
  ASSERT_TRUE(DO::Parse(DO::ToJson(g), g2, &err)) << err;
  EXPECT_EQ(p, p2);
  // A default campaign already holds one stage item, so this also shows that Parse replaces the
  // list: appending would leave three items, not two.
  EXPECT_EQ(c, c2);
  EXPECT_EQ(g, g2);
  EXPECT_FLOAT_EQ(c2.stageItems[0].pos.y, -1.2f);
}

TEST_F(RecordsTest, MissingKeysTakeDefaultsExtraKeysAreIgnoredWrongTypesAreErrors) {
  CampaignModel c;
  std::string err;
  ASSERT_TRUE(DO::Parse(R"({"day":7,"somethingNew":[1,2]})", c, &err)) << err;
  EXPECT_EQ(c.day, 7);
  EXPECT_EQ(c.balance, 1200);
  EXPECT_EQ(c.pet, "Init");
  ASSERT_EQ(c.stageItems.size(), 1u);

  // Valid JSON of the wrong type fails as well, and the error names the key so that a log reader
  // can find it.
  EXPECT_FALSE(DO::Parse(R"({"balance":"lots"})", c, &err));
  EXPECT_NE(err.find("balance"), std::string::npos);
  EXPECT_FALSE(DO::Parse("{not json", c, &err));
  EXPECT_EQ(c.day, 7);  // a failed parse leaves the target alone

  PlayerModel p;
  // A null string is accepted and reads as empty, unlike the wrong type above.
  ASSERT_TRUE(DO::Parse(R"({"playerName":null})", p, &err)) << err;
  EXPECT_EQ(p.playerName, "");
}

TEST_F(RecordsTest, NewRecordsCopyThePlayerAndCarryFreshGuids) {
  CampaignModel& c = DO::Campaign();  // creates the player record first
  PlayerModel& p = DO::Player();
  EXPECT_EQ(c.playerGuid, p.playerGuid);
  EXPECT_EQ(c.playerName, "");
  EXPECT_FLOAT_EQ(c.audioVolume, 1);
  // The usual text length of a GUID: 32 digits and four hyphens.
  EXPECT_EQ(p.playerGuid.size(), 36u);
  EXPECT_NE(c.campaignGuid, p.playerGuid);
  // Copied out as a string, because NewCampaign replaces the record that c refers to.
  std::string first = c.campaignGuid;
  DO::NewCampaign();
  EXPECT_NE(DO::Campaign().campaignGuid, first);
}

TEST_F(RecordsTest, SaveLoadLogsExactlyOneLinePerAction) {
  Log::Capture log;
  SaveLoad::SaveString("Player", "{}");
  EXPECT_EQ(SaveLoad::LoadString("Player").value(), "{}");
  EXPECT_FALSE(SaveLoad::LoadString("Nothing").has_value());
  SaveLoad::SaveString("Empty", "");
  EXPECT_FALSE(SaveLoad::LoadString("Empty").has_value());
  SaveLoad::DeleteString("Player");
  SaveLoad::DeleteString("Player");
  // Seven calls leave four lines. Loading a missing key, loading an empty value and deleting a key
  // that is already gone are silent, and an empty value counts as nothing stored.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"Player  保存数据", "Player  读取数据", "Empty  保存数据",
                                                   "Player  删除数据"}));
}

TEST_F(RecordsTest, InitializeOnAFreshStoreLogsNothingAndKeepsDefaults) {
  Log::Capture log;
  DO::Initialize();
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(DO::Campaign().day, 1);
  EXPECT_EQ(DO::Playground().primaryWeapon, "MAC11");
}

TEST_F(RecordsTest, InitializeLoadsInOrderAndMarksAStoredPlayground) {
  PlaygroundModel g;
  g.waveInterval = 9;
  SaveLoad::SaveString("Playground", DO::ToJson(g));
  CampaignModel c = DO::Campaign();
  c.day = 12;
  SaveLoad::SaveString("Campaign", DO::ToJson(c));
  // Forces Initialize to take the values 9 and 12 from the store.
  DO::Reset();
  Log::Capture log;
  DO::Initialize();
  // The playground is read before the campaign, with a marker line ahead of it. No player line
  // appears, since only the other two were saved.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"不为空", "Playground  读取数据", "Campaign  读取数据"}));
  EXPECT_EQ(DO::Playground().waveInterval, 9);
  EXPECT_EQ(DO::Campaign().day, 12);
}

TEST_F(RecordsTest, DamagedRecordIsKeptAsideNeverOverwritten) {
  // Cut off after a readable day 5. The expected day 1 below shows that nothing is salvaged from a
  // record that fails to parse.
  prefs->SetString("Campaign", "{\"day\": 5, garbage");
  prefs->SetString("Campaign.damaged", "an older damaged copy");
  Log::Capture log;
  DO::Initialize();
  EXPECT_TRUE(log.Contains("damaged"));
  EXPECT_EQ(DO::Campaign().day, 1);  // a usable fresh run
  EXPECT_EQ(prefs->GetString("Campaign.damaged"), "an older damaged copy");
  // The plain .damaged name was taken, so the new copy gets a numbered one and both survive.
  EXPECT_EQ(prefs->GetString("Campaign.damaged-2"), "{\"day\": 5, garbage");
}

TEST_F(RecordsTest, NewCampaignDeletesTheStoredRunUntilTheNextSave) {
  // Puts a run in the store first, so that NewCampaign has something to delete.
  DO::SaveCampaign();
  DO::NewCampaign();
  EXPECT_FALSE(SaveLoad::LoadString("Campaign").has_value());
}

TEST_F(RecordsTest, ReLoadCampaignLogsTheDayAndCopesWithNothingStored) {
  DO::Campaign().day = 7;
  DO::SaveCampaign();
  // Changed in memory only, so reading 7 afterwards proves the value came from the store.
  DO::Campaign().day = 99;
  Log::Capture log;
  DO::ReLoadCampaign();
  EXPECT_EQ(DO::Campaign().day, 7);
  EXPECT_EQ(log.lines().back(), "7");

  // NewCampaign removes the stored run and Reset the one in memory. The reload then has to end
  // with a fresh campaign that has its own id.
  DO::NewCampaign();
  DO::Reset();
  DO::ReLoadCampaign();
  EXPECT_EQ(DO::Campaign().day, 1);
  EXPECT_FALSE(DO::Campaign().campaignGuid.empty());
}

TEST(ItemTest, NamesStripCloneSuffixes) {
  EXPECT_EQ(StripClone("M686(Clone)"), "M686");
  // Copying a copy adds the suffix again, so every trailing one has to go, not just the last.
  EXPECT_EQ(StripClone("M686(Clone)(Clone)"), "M686");
  EXPECT_EQ(StripClone("M686"), "M686");
}

}  // namespace
