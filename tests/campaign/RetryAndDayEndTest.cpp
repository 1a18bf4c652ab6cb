#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameFixture.h"
#include "campaign/CampaignGame.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "state/DO.h"
#include "state/SaveLoad.h"

using namespace engine;

namespace {

// The rules of a day's end and of the two retries, through the real controller on its screen.
class RetryAndDayEndTest : public GameFixture {
 protected:
  CampaignGame* OpenDay(int day) {
    DO::Campaign().day = day;
    DO::SaveCampaign();
    engine.screens().Load("CampaignGame");
    engine.RunFrames(2);
    return CampaignGame::Find();
  }
  // Runs frames until `screen` shows (a fade takes a few tenths of a second).
  bool ReachScreen(const std::string& screen) {
    for (int i = 0; i < 240; ++i) {
      engine.Frame(1.0f / 60);
      if (engine.screens().activeScreen() == screen) return true;
    }
    return false;
  }
  static long Clones() {
    const auto& items = DO::Campaign().availableItems;
    return std::count(items.begin(), items.end(), std::string("Clone"));
  }
};

TEST_F(RetryAndDayEndTest, RetryByGoldCostsTheDaysPriceAndRestoresTheRun) {
  struct Case {
    const char* name;
    int day, gold;
    bool retries;
  };
  // The price is day × 10 − 10: 40 gold on day 5.
  for (const Case& c : {Case{"exactly the price", 5, 40, true}, Case{"one gold short", 5, 39, false},
                        Case{"more than enough", 9, 500, true}}) {
    SCOPED_TRACE(c.name);
    DO::NewCampaign();
    DO::Campaign().goldUsed = 30;
    DO::Campaign().retryCount = 2;
    DO::Campaign().playerHealth = 30;
    DO::Player().gold = c.gold;
    CampaignGame* game = OpenDay(c.day);
    ASSERT_NE(game, nullptr);
    game->Gameover();
    const int price = c.day * 10 - 10;
    EXPECT_EQ(game->retryGold, price);
    EXPECT_EQ(DO::Campaign().day, 1);  // game over started a new run in memory
    game->TryAgainByGold();
    if (!c.retries) {
      EXPECT_EQ(DO::Player().gold, c.gold);
      EXPECT_EQ(DO::Campaign().day, 1);
      EXPECT_FALSE(ReachScreen("CampaignPrepare"));
      continue;
    }
    EXPECT_EQ(DO::Player().gold, c.gold - price);
    CampaignModel saved;
    ASSERT_TRUE(DO::Parse(*SaveLoad::LoadString("Campaign"), saved, nullptr));
    EXPECT_EQ(saved.day, c.day);  // the run from before the death
    EXPECT_EQ(saved.goldUsed, 30 + price);
    EXPECT_EQ(saved.retryCount, 3);
    EXPECT_FLOAT_EQ(saved.playerHealth, 100);
    PlayerModel player;
    ASSERT_TRUE(DO::Parse(*SaveLoad::LoadString("Player"), player, nullptr));
    EXPECT_EQ(player.gold, c.gold - price);
    EXPECT_TRUE(ReachScreen("CampaignPrepare"));
  }
}

TEST_F(RetryAndDayEndTest, RetryByCloneSpendsOneCloneAndKeepsTheDay) {
  DO::Campaign().availableItems = {"Clone", "Clone", "Grenade"};
  DO::Campaign().playerHealth = 30;
  CampaignGame* game = OpenDay(6);
  ASSERT_NE(game, nullptr);
  game->Gameover();
  EXPECT_EQ(DO::Campaign().day, 6);  // with a clone the run is not over
  game->TryAgainByClone();
  EXPECT_EQ(Clones(), 1);
  CampaignModel saved;
  ASSERT_TRUE(DO::Parse(*SaveLoad::LoadString("Campaign"), saved, nullptr));
  EXPECT_EQ(std::count(saved.availableItems.begin(), saved.availableItems.end(), std::string("Clone")), 1);
  EXPECT_EQ(saved.day, 6);
  EXPECT_FLOAT_EQ(saved.playerHealth, 100);
  EXPECT_TRUE(ReachScreen("CampaignPrepare"));

  // Without a clone nothing happens.
  DO::Campaign().availableItems.clear();
  game = OpenDay(6);
  game->TryAgainByClone();
  EXPECT_FALSE(ReachScreen("CampaignPrepare"));
}

TEST_F(RetryAndDayEndTest, TheRetryButtonsShowFromDayTwo) {
  for (int day : {1, 2}) {
    SCOPED_TRACE(day);
    DO::NewCampaign();
    CampaignGame* game = OpenDay(day);
    ASSERT_NE(game, nullptr);
    game->Gameover();
    EXPECT_EQ(game->retryButton->activeSelf(), day > 1);
    EXPECT_EQ(game->retryGold, day > 1 ? 10 : 0);
  }
}

TEST_F(RetryAndDayEndTest, TheDaysEndBooksIncomeKillsAndTheHitmansBonus) {
  struct Case {
    const char* suit;
    int bonus;
  };
  for (const Case& c : {Case{"HitmanSuit", 500}, Case{"SurvivorSuit", 0}}) {
    SCOPED_TRACE(c.suit);
    DO::NewCampaign();
    CampaignModel& start = DO::Campaign();
    start.suit = c.suit;
    start.balance = 1000;
    start.killCount = 40;
    start.totalIncome = 700;
    start.dayShoppingFinish = true;
    start.dayShoppingItems = {"Grenade"};
    CampaignGame* game = OpenDay(4);
    ASSERT_NE(game, nullptr);
    game->dayIncome = 1000;  // converted: 1000 × 0.75 + 100 = 850
    game->zombieKillCount = 12;
    game->Finish();
    CampaignModel saved;
    ASSERT_TRUE(DO::Parse(*SaveLoad::LoadString("Campaign"), saved, nullptr));
    EXPECT_EQ(saved.dayIncome, 850);
    EXPECT_EQ(saved.balance, 1000 + 850 + c.bonus);
    EXPECT_EQ(saved.totalIncome, 700 + 850);
    EXPECT_EQ(saved.killCount, 52);
    EXPECT_TRUE(saved.dayFinish);
    EXPECT_FALSE(saved.dayShoppingFinish);
    EXPECT_TRUE(saved.dayShoppingItems.empty());
    EXPECT_TRUE(ReachScreen("CampaignFinish"));
  }
}

// After the first day a day opens on its banner: the first wave comes after the rest and two seconds more.
TEST_F(RetryAndDayEndTest, ALaterDaysFirstWaveWaitsForTheRestAndTheBanner) {
  CampaignGame* game = OpenDay(3);
  ASSERT_NE(game, nullptr);
  EXPECT_GE(DO::Player().reachedDay, 3);  // reaching a day is kept at once
  const double opened = engine.clock().time;
  const double due = opened + game->restTimePreWave + 2;
  while (engine.clock().time < due - 0.1) engine.Frame(1.0f / 60);
  EXPECT_EQ(game->waveCount, 0);
  while (engine.clock().time < due + 0.2) engine.Frame(1.0f / 60);
  EXPECT_EQ(game->waveCount, 1);
}

}  // namespace

namespace {

// The controller plans the day's waves by the tested rule, capped at its most.
TEST_F(RetryAndDayEndTest, ADaysWavesAreTheRulesNumberUpToTheMost) {
  struct Case {
    int day, waves;
  };
  for (const Case& c : {Case{1, 3}, Case{12, 4}, Case{35, 5}}) {
    SCOPED_TRACE(c.day);
    DO::NewCampaign();
    CampaignGame* game = OpenDay(c.day);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->waveTotal, c.waves);
  }
}

}  // namespace
