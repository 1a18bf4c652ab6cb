/*
 * Drives the results screen, the status bar and the loading screen through the fixture's real
 * screens, then compares the live campaign, the saved data and the shown texts. Setup leaves a
 * finished day in the model before any screen opens. A test sets state before opening when the
 * screen must start from it, and afterwards when a later frame has to notice the change. The
 * counter is stepped by hand where its steps matter, while fades and ad-free checks run through
 * whole frames.
 */
#include "campaign/CampaignFinish.h"
#include "campaign/Counter.h"
#include "campaign/LoadCampaignGame.h"
#include "campaign/StatusBar.h"
#include "engine/anim/Animator.h"
#include "engine/base/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/campaign/BetweenFixture.h"

using namespace engine;

namespace {

class ResultsTest : public BetweenFixture {
 protected:
  void SetUp() override {
    BetweenFixture::SetUp();
    CampaignModel& c = DO::Campaign();
    // The day's 850 is already in totalIncome, so a paid reward adds a second 850: totalIncome
    // becomes 1700 and balance 2850.
    c.dayFinish = true;
    c.dayIncome = 850;
    c.balance = 2000;
    c.totalIncome = 850;
  }
  CampaignFinish* OpenResults() {
    Open("CampaignFinish");
    return Find<CampaignFinish>();
  }
  // Runs until the counter stops; the number of physics steps it took.
  int CountToEnd(Counter* counter) {
    int steps = 0;
    // The cap of 1000 keeps a counter that never clears onCount from hanging the run.
    while (counter->onCount && steps < 1000) {
      counter->UpdateCounter();
      ++steps;
    }
    return steps;
  }
  // A null component counts as hidden.
  static bool Visible(Component* c) { return c && c->gameObject()->activeSelf(); }
};

TEST_F(ResultsTest, TheCounterNeverShowsPastItsTarget) {
  CampaignFinish* finish = OpenResults();
  Counter* counter = finish->counter.get();
  counter->onCount = false;
  // 1234567 is below 2^24, so a float still holds it exactly and the final text can match to the
  // last digit.
  for (float target : {0.0f, 7.0f, 850.0f, 1234567.0f}) {
    counter->number = target;
    counter->countInSecond = 2;
    counter->StartCounter();
    int steps = 0;
    while (counter->onCount) {
      counter->UpdateCounter();
      ++steps;
      // Checked after each step, since an overshoot corrected by the last step would not show in
      // the final text.
      EXPECT_LE(counter->_number, target);
      ASSERT_LT(steps, 200);
    }
    if (target == 0) {
      EXPECT_EQ(steps, 1) << "a target of 0 ends on the first step";
    }
    EXPECT_EQ(counter->textView->text, "$" + FormatNumber(target, "n0"));
  }
}

TEST_F(ResultsTest, TheVideoDoublesTheDayOnce) {
  CampaignFinish* finish = OpenResults();
  EXPECT_TRUE(finish->rewardButton->interactable);
  // The button offers the doubled day, 850 × 2, not the extra 850.
  EXPECT_EQ(finish->rewardButtonText->text,
            Localization::Global().Localize("SuperRewardButton", {{"AMOUNT", "1,700"}}));
  // The first count has to finish before the video, because the reward starts a second one with
  // its own end state.
  CountToEnd(finish->counter.get());
  EXPECT_TRUE(finish->counter->gameObject()->GetComponent<Animator>()->IsInState("CounterDone"));

  finish->VideoSuperReward();
  // A reference to the live model, so the checks after the second call see any further payment.
  const CampaignModel& c = DO::Campaign();
  EXPECT_EQ(c.dayIncomeRewarded, 850);
  EXPECT_EQ(c.balance, 2850);
  EXPECT_EQ(c.totalIncome, 1700);
  EXPECT_EQ(Stored().dayIncomeRewarded, 850);
  EXPECT_FALSE(Visible(finish->rewardButton.get()));
  EXPECT_FLOAT_EQ(finish->counter->number, 1700);
  EXPECT_EQ(CountToEnd(finish->counter.get()), 10);  // 0.2 s of 0.02 s steps
  EXPECT_EQ(finish->counter->textView->text, "$1,700");
  EXPECT_TRUE(finish->counter->gameObject()->GetComponent<Animator>()->IsInState("CounterDoneSuper"));
  EXPECT_EQ(GameObject::FindByName("Title")->GetComponent<Text>()->text, L("SuperReward"));

  finish->VideoSuperReward();  // a second completed view pays nothing more
  EXPECT_EQ(c.balance, 2850);
  EXPECT_EQ(c.dayIncomeRewarded, 850);
}

TEST_F(ResultsTest, AnAdFreePlayerIsPaidAtOnce) {
  // Set before opening, so the reward is expected without a button press or a frame run by this
  // test.
  DO::Player().adFree = true;
  CampaignFinish* finish = OpenResults();
  EXPECT_EQ(DO::Campaign().dayIncomeRewarded, 850);
  EXPECT_EQ(DO::Campaign().balance, 2850);
  EXPECT_FLOAT_EQ(finish->counter->number, 1700);
  EXPECT_FALSE(Visible(finish->rewardButton.get()));
  loop.Frame(1.0f / 60);
  EXPECT_FALSE(Visible(finish->rewardButton.get()));
  EXPECT_EQ(DO::Campaign().balance, 2850);  // once
  // Paid at once or by the video, the screen's title says so.
  EXPECT_EQ(GameObject::FindByName("Title")->GetComponent<Text>()->text, L("SuperReward"));
}

TEST_F(ResultsTest, TheAdFreeStatusArrivingWhileOpenPaysOnce) {
  CampaignFinish* finish = OpenResults();
  // Here the screen is already open, so a frame has to pick the status up; the second frame would
  // expose a repeated payment.
  DO::Player().adFree = true;
  loop.Frame(1.0f / 60);
  loop.Frame(1.0f / 60);
  EXPECT_TRUE(finish->playerAdFreeRewarded);
  EXPECT_EQ(DO::Campaign().balance, 2850);
  EXPECT_FALSE(Visible(finish->rewardButton.get()));
  EXPECT_FALSE(finish->adFree->activeSelf());
}

TEST_F(ResultsTest, NoSuperRewardGrantsNothing) {
  CampaignFinish* finish = OpenResults();
  // The flag must block both routes to the reward, the video call and the ad-free check made
  // during a frame.
  finish->noSuperReward = true;
  finish->VideoSuperReward();
  DO::Player().adFree = true;
  loop.Frame(1.0f / 60);
  EXPECT_EQ(DO::Campaign().dayIncomeRewarded, 0);
  EXPECT_EQ(DO::Campaign().balance, 2000);
  EXPECT_FALSE(finish->playerAdFreeRewarded);
}

TEST_F(ResultsTest, ContinueFadesToTheShop) {
  CampaignFinish* finish = OpenResults();
  finish->RewardBtnNotReady();
  EXPECT_FALSE(finish->rewardButton->interactable);
  EXPECT_EQ(finish->rewardButtonText->text, L("SuperRewardUnavailable"));
  finish->Continue();
  // Allows two seconds of frames for the fade and stops as soon as the shop is active.
  for (int i = 0; i < 120 && loop.screens().activeScreen() != "CampaignShop"; ++i) loop.Frame(1.0f / 60);
  EXPECT_EQ(loop.screens().activeScreen(), "CampaignShop");
}

TEST_F(ResultsTest, TheStatusBarShowsHealthMoneyAndGoldAndPaysItsVideos) {
  CampaignModel& c = DO::Campaign();
  c.playerHealth = 87.5f;
  c.balance = 12345;
  DO::Player().gold = 1200;
  Open("CampaignShop");
  StatusBar* bar = Find<StatusBar>();
  bar->Refresh();
  EXPECT_EQ(bar->healthView->text, "87.5%");
  EXPECT_EQ(bar->balanceView->text, "$12,345");
  EXPECT_EQ(bar->goldView->text, "1,200");
  // The videos pay 1000 money and 200 gold: 12345 becomes 13345 and 1200 becomes 1400.
  bar->WatchVidoBalanceAward();
  bar->WatchVidoGoldAward();
  EXPECT_EQ(Stored().balance, 13345);
  EXPECT_NE(prefs->GetString("Player").find("\"gold\":1400"), std::string::npos);
  // The test does not call Refresh again, so the award itself must update the text.
  EXPECT_EQ(bar->balanceView->text, "$13,345");
}

TEST_F(ResultsTest, TheLoadingScreenShowsTheDayWhileTheGameLoads) {
  DO::Campaign().day = 3;
  Open("LoadCampaignGame");
  LoadCampaignGame* loading = Find<LoadCampaignGame>();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->dayTextView->text, "Day 3");
  // Asserted first because the next line dereferences the result.
  ASSERT_TRUE(loading->load());
  EXPECT_EQ(loading->load()->screen, "CampaignGame");
  for (int i = 0; i < 60 && loop.screens().activeScreen() != "CampaignGame"; ++i) loop.Frame(1.0f / 60);
  EXPECT_EQ(loop.screens().activeScreen(), "CampaignGame");
}

}  // namespace
