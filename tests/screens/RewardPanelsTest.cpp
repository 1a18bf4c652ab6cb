/*
 * Drives the reward panels, the interstitial timer and the stored video count through a running
 * engine, with a host that records placement names instead of showing adverts. The panel tests
 * build a canvas through RewardPanels, call the methods behind its buttons, step frames or game
 * seconds, and then read gold, active flags and the recorded names. Panels are registered and the
 * host is set before anything is built. Two follow-up counters, `closed` and the caller's
 * `finished`, tell whether a panel went on, and how often.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FreshProcessTest.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "screens/Add30AD.h"
#include "screens/AddADManager.h"
#include "screens/BoxUI.h"
#include "screens/CrazyBox.h"
#include "screens/CrazyBoxManager.h"
#include "screens/NineBoxCanvas.h"
#include "screens/NineBoxPanel.h"
#include "screens/RewardPanels.h"
#include "screens/RewardedVideoCap.h"
#include "state/DO.h"
#include "world/OpenAD.h"

using namespace engine;

namespace {

// Records the placements the game asks the host for.
class RecordingHost : public AdHost {
 public:
  void Event(const std::string& name) override { events.push_back(name); }
  // The callback is dropped, so nothing that waits for it runs; the test that needs more keys
  // calls OnGetKey itself.
  void Video(const std::string& name, std::function<void()>) override { events.push_back(name); }
  std::vector<std::string> events;
};

class RewardPanelsTest : public FreshProcessTest {
 protected:
  void SetUp() override {
    OpenAD::SetHost(&host);
    RewardPanels::Register();
  }
  // OpenAD was given the address of a fixture member, so the pointer is cleared before that member
  // is destroyed.
  void TearDown() override { OpenAD::SetHost(nullptr); }
  // Shows the panel with a follow-up that counts closings, and runs one frame before handing the
  // panel over, so tests read it after its first step.
  NineBoxPanel* OpenNineBox() {
    NineBoxCanvas* canvas = RewardPanels::BuildNineBox(nullptr);
    canvas->ShowNineBoxPanel([this] { ++closed; });
    engine.RunFrames(1);
    return canvas->nineBoxPanel->GetComponent<NineBoxPanel>();
  }
  // A tap-to-fill box as the results screen builds it, shown; `finished` counts its follow-ups.
  CrazyBox* OpenCrazyBox(int* finished) {
    CrazyBoxManager* manager = RewardPanels::BuildCrazyBox(nullptr);
    // Without a counter the nullptr becomes an empty std::function, so the box is shown with no
    // follow-up at all.
    manager->ShowCarzyBox(finished ? std::function<void()>([finished] { ++*finished; }) : nullptr);
    engine.RunFrames(1);
    return manager->carzyBoxPanel->GetComponent<CrazyBox>();
  }
  Engine engine;
  RecordingHost host;
  int closed = 0;
};

TEST_F(RewardPanelsTest, EachKeyOpensOneBoxThenTheRestWaitForAnAdvert) {
  NineBoxPanel* panel = OpenNineBox();
  ASSERT_EQ(panel->keyList.size(), 3u);
  ASSERT_EQ(panel->boxs.size(), 9u);
  int paid = 0;
  for (int i = 0; i < 3; ++i) {
    BoxUI* box = panel->boxs[static_cast<size_t>(i)].get();
    EXPECT_GE(box->reward, 10);
    EXPECT_LE(box->reward, 35);
    EXPECT_EQ(box->reward % 5, 0);
    paid += box->reward;
    box->OpenBox();
    // Gold starts at zero here, so it must equal the running sum after every box: rewards of 10,
    // 25 and 35 would give 10, 35 and 70.
    EXPECT_EQ(DO::Player().gold, paid);
  }
  EXPECT_EQ(panel->keyCount, 0);
  // An open box pays nothing again; an unopened one is now an advert box.
  panel->boxs[0]->OpenBox();
  EXPECT_EQ(DO::Player().gold, paid);
  Log::Capture log;
  BoxUI* fourth = panel->boxs[3].get();
  EXPECT_TRUE(fourth->isADBox);
  // With no key left the box logs its advert line and pays nothing, because the host does not call
  // back.
  fourth->OpenBox();
  EXPECT_TRUE(log.Contains("广告宝箱"));
  EXPECT_EQ(DO::Player().gold, paid);
  // A new set of keys makes the unopened boxes plain again.
  panel->OnGetKey();
  EXPECT_EQ(panel->keyCount, 3);
  EXPECT_FALSE(fourth->isADBox);
  fourth->OpenBox();
  EXPECT_EQ(DO::Player().gold, paid + fourth->reward);
}

TEST_F(RewardPanelsTest, TheCloseButtonComesShowDelayAfterTheLastKey) {
  NineBoxPanel* panel = OpenNineBox();
  for (int i = 0; i < 3; ++i) panel->boxs[static_cast<size_t>(i)]->OpenBox();
  EXPECT_FALSE(panel->closeButton->activeSelf());
  EXPECT_TRUE(panel->nextButton->activeSelf());
  // The steps of 0.8 and 0.4 add up to 1.2 delays, so the two checks lie clearly on either side of
  // the moment without depending on the exact frame.
  engine.RunGameSeconds(panel->showDelay * 0.8f);
  EXPECT_FALSE(panel->closeButton->activeSelf());
  engine.RunGameSeconds(panel->showDelay * 0.4f);
  EXPECT_TRUE(panel->closeButton->activeSelf());
  panel->CloseNineBoxPanel();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(RewardPanelsTest, TheNextButtonWatchesForKeysOrGoesOn) {
  NineBoxPanel* panel = OpenNineBox();
  panel->OnNextBtnClick();  // the video is on: it asks for the keys video
  // Calling back() on an empty vector is undefined, so the test stops here if nothing was
  // recorded.
  ASSERT_FALSE(host.events.empty());
  EXPECT_EQ(host.events.back(), NineBoxPanel::kKeysVideo);
  EXPECT_EQ(closed, 0);
  panel->OnClickIsVideo();  // off: the button closes the panel
  panel->OnNextBtnClick();
  EXPECT_EQ(closed, 1);
}

TEST_F(RewardPanelsTest, TheTapBoxFinishesOnceAndLaterTapsScheduleNothing) {
  int finished = 0;
  CrazyBox* box = OpenCrazyBox(&finished);
  // Fixed values make the sum exact enough to follow: with no drain, four taps give 0.3, 0.6, 0.9
  // and 1.2, and only the fourth passes the target.
  box->hitValue = 0.3f;
  box->decrease = 0;
  for (int i = 0; i < 4; ++i) box->OnClickBox();  // 1.2 ≥ target: finished
  EXPECT_FALSE(box->isClick);
  box->OnClickBox();  // past the target again, while isClick is off
  // The wait is longer than delayTime, so a second follow-up scheduled by the fifth tap would have
  // run by now and made the count 2.
  engine.RunGameSeconds(box->delayTime + 0.5f);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(box->gameObject()->activeSelf());
}

TEST_F(RewardPanelsTest, TheTapBoxDrainsBetweenTaps) {
  CrazyBox* box = OpenCrazyBox(nullptr);
  box->OnClickBox();
  const float after = box->progressBar->fillAmount;
  engine.RunGameSeconds(0.2f);
  EXPECT_LT(box->progressBar->fillAmount, after);
  EXPECT_GE(box->progressBar->fillAmount, 0);
}

// The box as the results screen builds it: two calm taps a second fill it, and the
// issue's 25 quick clicks (about five a second) fill it too.
TEST_F(RewardPanelsTest, TheTapBoxFillsAtACalmTappingPace) {
  for (float tapsPerSecond : {2.0f, 5.0f}) {
    int finished = 0;
    CrazyBox* box = OpenCrazyBox(&finished);
    int taps = 0;
    // isClick goes off when the box is full, which ends the loop; the cap of 40 taps keeps a box
    // that does not fill from looping forever.
    for (; taps < 40 && box->isClick; ++taps) {
      box->OnClickBox();
      engine.RunGameSeconds(1 / tapsPerSecond);
    }
    EXPECT_FALSE(box->isClick) << tapsPerSecond << " taps a second";
    // Taps over pace is the time spent: at two a second 16 taps take the full 8 seconds, at five a
    // second 40 do.
    EXPECT_LE(static_cast<float>(taps) / tapsPerSecond, 8.0f) << tapsPerSecond << " taps a second";
    engine.RunGameSeconds(box->delayTime + 0.1f);
    EXPECT_EQ(finished, 1);
    // The full box is removed and a frame run before the next pace builds its own, so the rounds
    // do not share a canvas.
    Destroy(box->gameObject()->parent());  // the box's canvas
    engine.RunFrames(1);
  }
}

TEST_F(RewardPanelsTest, TheTapBoxOffersAClosePastItsDelayThatPaysNothing) {
  int finished = 0;
  CrazyBox* box = OpenCrazyBox(&finished);
  ASSERT_TRUE(box->closeButton);
  EXPECT_FALSE(box->closeButton->activeInHierarchy());
  engine.RunGameSeconds(box->closeDelay * 0.8f);
  EXPECT_FALSE(box->closeButton->activeInHierarchy());
  engine.RunGameSeconds(box->closeDelay * 0.4f);
  EXPECT_TRUE(box->closeButton->activeInHierarchy());
  box->closeButton->GetComponent<Button>()->Press();
  EXPECT_FALSE(box->gameObject()->activeSelf());
  // A follow-up may come with a delay, so the count is read only after two more seconds.
  engine.RunGameSeconds(2);
  EXPECT_EQ(finished, 0);
}

TEST_F(RewardPanelsTest, EachTapPopsTheChest) {
  Log::Capture log;
  CrazyBox* box = OpenCrazyBox(nullptr);
  Animator* chest = box->icon->GetComponent<Animator>();
  ASSERT_NE(chest, nullptr);
  box->OnClickBox();
  engine.RunFrames(1);
  EXPECT_TRUE(chest->IsInState("Tap"));
  EXPECT_TRUE(box->icon->Find("Pop")->activeSelf());
  engine.RunGameSeconds(0.5f);
  EXPECT_TRUE(chest->IsInState("Idle"));
  EXPECT_TRUE(box->icon->Find("Rest")->activeSelf());
  // The message is evaluated only when the check fails, and then the log holds at least one line,
  // so front() is valid.
  EXPECT_FALSE(log.Contains("Play(")) << log.lines().front();
}

TEST_F(RewardPanelsTest, InterstitialsComeOnTheFirstFramePastThirtySeconds) {
  auto* timer = GameObject::Create("Timer")->AddComponent<Add30AD>();
  int requests = 0;
  // 60 * 61 frames are 61 seconds, enough for two waits of thirty seconds with some frames to
  // spare for rounding, and far short of a third.
  for (int frame = 0; frame < 60 * 61; ++frame) {
    engine.Frame(1.0f / 60);
    if (!host.events.empty() && host.events.back() == "Show30s") {
      ++requests;
      // Clearing the list keeps the same request from being counted again on the next frame.
      host.events.clear();
      EXPECT_FLOAT_EQ(timer->addAD, 0);
    }
  }
  EXPECT_EQ(requests, 2);
}

TEST_F(RewardPanelsTest, TheAdvertObjectIsMadeOnceAndFoundAfterwards) {
  GameObject::Create("Menu")->AddComponent<AddADManager>();
  ASSERT_NE(GameObject::FindByName("ADManager"), nullptr);
  EXPECT_TRUE(GameObject::FindByName("ADManager")->surviveScreens());
  EXPECT_EQ(host.events.back(), "HomePage");
  engine.RunGameSeconds(2);
  EXPECT_TRUE(AddADManager::Await());
  GameObject::Create("Menu2")->AddComponent<AddADManager>();
  // The second component finds the object made by the first, so the host hears of a return and not
  // of a first visit.
  EXPECT_EQ(host.events.back(), "ReturnHomePage");
  EXPECT_EQ(GameObject::FindObjectsOfType<AddADManager>().size(), 2u);
}

TEST_F(RewardPanelsTest, EveryFifthDayWonOffersTheNineBoxes) {
  NineBoxCanvas* nine = RewardPanels::BuildNineBox(nullptr);
  CrazyBoxManager* crazy = RewardPanels::BuildCrazyBox(nullptr);
  for (int day : {4, 5, 10}) {
    // Hidden again each round, so that an active panel can only come from this round's offer.
    nine->nineBoxPanel->SetActive(false);
    DO::Campaign().day = day;
    RewardPanels::OfferAfterResults(nine, crazy);
    EXPECT_EQ(nine->nineBoxPanel->activeSelf(), day % 5 == 0) << "day " << day;
  }
}

// The stored count is outside input: at the largest int, or nested too deep to
// read, the next view neither overflows nor crashes.
TEST_F(RewardPanelsTest, AStoredVideoCountOfAnySizeOrShapeIsCountedOnSafely) {
  // The guid and day of the running campaign go into the stored text, so the first three records
  // belong to the day being played.
  const CampaignModel& c = DO::Campaign();
  const std::string head = R"({"campaign":")" + c.campaignGuid + R"(","day":)" + std::to_string(c.day);
  const std::string cases[] = {
      head + R"(,"paid":{"WatchVidoGetGold":2147483647}})",
      head + R"(,"paid":{"WatchVidoGetGold":99999999999999999999}})",
      head + R"(,"paid":{"WatchVidoGetGold":-5}})",
      std::string(100000, '[') + std::string(100000, ']'),
  };
  for (const std::string& stored : cases) {
    engine::Prefs::Global().SetString("RewardedVideos", stored);
    RewardedVideoCap::Record("WatchVidoGetGold");
    EXPECT_FALSE(RewardedVideoCap::Allows("WatchVidoGetGold")) << stored.substr(0, 80);
    const std::string after = engine::Prefs::Global().GetString("RewardedVideos");
    // Two outcomes are accepted: the count stays at the largest int, or the stored value is passed
    // over and counting starts again at 1.
    EXPECT_TRUE(after.find(":2147483647}") != std::string::npos || after.find(":1}") != std::string::npos)
        << after;
  }
}

}  // namespace
