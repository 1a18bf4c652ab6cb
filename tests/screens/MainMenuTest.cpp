/*
 * Runs the main menu in a live engine and checks what it shows and does: links, platform buttons,
 * the player's name, a new campaign, rewarded videos and the walkers behind it. Most tests set
 * records or hooks first, load "Main", then call the menu's methods or let engine time pass; the
 * order matters, because the expectations are read from the screen just loaded. The DO records,
 * the store, the advert host, the URL launcher and the display hooks are shared by the whole
 * process. Tests that point a hook at their own locals clear it once they are done with it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "FreshProcessTest.h"
#include "creatures/Zombie.h"
#include "engine/base/AppServices.h"
#include "engine/base/Localization.h"
#include "engine/base/Log.h"
#include "engine/base/Prefs.h"
#include "engine/render/DisplaySettings.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "screens/AdvertPanel.h"
#include "screens/GameScreens.h"
#include "screens/MainMenu.h"
#include "screens/MenuSettings.h"
#include "state/DO.h"
#include "state/SaveLoad.h"
#include "world/OpenAD.h"
#include "world/SceneDressing.h"

using namespace engine;

namespace {

class MainMenuTest : public FreshProcessTest {
 protected:
  void SetUp() override { GameScreens::RegisterGame(); }
  // Loads the screen anew each time, so a test that changes a record or the language calls it
  // again and goes on with the pointer it returns.
  MainMenu* OpenMenu() {
    engine.screens().Load("Main");
    engine.RunFrames(2);
    return MainMenu::Instance;
  }
  Engine engine;
};

TEST_F(MainMenuTest, ContinueFollowsTheCampaignFlags) {
  struct Case {
    bool dayFinish, shopped;
    const char* screen;
  };
  // Only a finished day that has not been shopped for leads to the shop; the other three
  // combinations go to the preparation screen.
  for (Case c : {Case{false, false, "CampaignPrepare"},
                 {false, true, "CampaignPrepare"},
                 {true, false, "CampaignShop"},
                 {true, true, "CampaignPrepare"}}) {
    EXPECT_STREQ(MainMenu::ContinueScreen(c.dayFinish, c.shopped), c.screen);
  }
}

// The shipped links file configures no address: no link button shows. A
// packager's address (here through the environment, which overrides the file)
// brings its button, which opens it; an address that is no web link stays hidden.
TEST_F(MainMenuTest, OnlyConfiguredLinksShowAndOpenTheirAddress) {
  // A null address unsets the variable, which leaves the links file to decide. In the last row one
  // address is refused while the other still shows, so each link is judged by itself.
  struct Case {
    const char* howToPlay;
    const char* chat;
    bool howToPlayShown, chatShown;
  };
  std::vector<std::string> opened;
  // Records the address in place of opening a browser. It holds a reference to the local list, so
  // the launcher is cleared at the end of the test.
  AppServices::SetUrlLauncher([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  for (Case c : {Case{nullptr, nullptr, false, false},
                 {"https://video.test/how", nullptr, true, false},
                 {nullptr, "https://chat.test/join", false, true},
                 {"file:///etc/passwd", "https://chat.test/join", false, true}}) {
    SCOPED_TRACE(std::string(c.howToPlay ? c.howToPlay : "-") + " " + (c.chat ? c.chat : "-"));
    c.howToPlay ? setenv("DEADLANES_URL_HOW_TO_PLAY", c.howToPlay, 1) : unsetenv("DEADLANES_URL_HOW_TO_PLAY");
    c.chat ? setenv("DEADLANES_URL_CHAT", c.chat, 1) : unsetenv("DEADLANES_URL_CHAT");
    MainMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    GameObject* howToPlay = menu->menuView->Find("HowToPlay");
    GameObject* chat = menu->menuView->Find("Discord");
    EXPECT_EQ(howToPlay != nullptr, c.howToPlayShown);
    EXPECT_EQ(chat != nullptr, c.chatShown);
    opened.clear();
    // Both methods are called even when their button is absent: a hidden link must open nothing
    // either. In the last row only the chat address may arrive.
    menu->HowToPlay();
    menu->Discord();
    std::vector<std::string> expected;
    if (c.howToPlayShown) expected.push_back(c.howToPlay);
    if (c.chatShown) expected.push_back(c.chat);
    EXPECT_EQ(opened, expected);
  }
  unsetenv("DEADLANES_URL_HOW_TO_PLAY");
  unsetenv("DEADLANES_URL_CHAT");
  AppServices::SetUrlLauncher({});
}

TEST_F(MainMenuTest, FreshInstallHidesContinueAndMarksThePlayer) {
  // Nothing is saved beforehand, so opening the menu must by itself mark the player and write the
  // "Player" record.
  MainMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->continueView->activeSelf());
  EXPECT_TRUE(DO::Player().initialized);
  EXPECT_TRUE(SaveLoad::LoadString("Player").has_value());
}

// The desktop quits; a page cannot close its tab, and fills the screen instead (at a tap).
TEST_F(MainMenuTest, QuitOnTheDesktopFullscreenInTheBrowser) {
  struct Case {
    Platform platform;
    bool quit, fullscreen;
  };
  for (Case c : {Case{Platform::Standalone, true, false}, Case{Platform::WebGL, false, true}}) {
    // The platform and both hooks are set before the menu loads. The hooks stand in for a window:
    // the setter writes the flag the getter reads, which lets the second press find fullscreen on
    // and turn it off.
    BuildPlatformHandler::current = c.platform;
    bool on = false;
    DisplaySettings::setFullscreen = [&on](bool v) { on = v; };
    DisplaySettings::fullscreen = [&on] { return on; };
    OpenMenu();
    GameObject* menuView = GameObject::FindByName("MenuView");
    ASSERT_NE(menuView, nullptr);
    GameObject* quit = menuView->Find("Quit");
    GameObject* fullscreen = menuView->Find("Fullscreen");
    // Both buttons exist on either platform; only whether they are active differs.
    ASSERT_TRUE(quit && fullscreen);
    EXPECT_EQ(quit->activeInHierarchy(), c.quit) << int(c.platform);
    EXPECT_EQ(fullscreen->activeInHierarchy(), c.fullscreen) << int(c.platform);
    if (c.fullscreen) {
      fullscreen->GetComponent<Button>()->Press();
      EXPECT_TRUE(on);
      fullscreen->GetComponent<Button>()->Press();
      EXPECT_FALSE(on) << "the button leaves fullscreen again";
    }
    DisplaySettings::Clear();
  }
}

TEST_F(MainMenuTest, AnEmptyNameIsRefusedAndTheOldNameStays) {
  DO::Player().playerName = "Ada";
  DO::SavePlayer();
  MainMenu* menu = OpenMenu();
  menu->Naming();
  // Fills the field without raising its change notification, so ChangeName is what acts on the
  // text.
  menu->namingInput->SetTextWithoutNotify("");
  menu->ChangeName();
  EXPECT_EQ(DO::Player().playerName, "Ada");
  EXPECT_EQ(menu->namingInput->placeholder->text, "A name cannot be empty");
  EXPECT_TRUE(menu->namingView->activeSelf());
  menu->namingInput->SetTextWithoutNotify("Bo");
  menu->ChangeName();
  EXPECT_EQ(DO::Player().playerName, "Bo");
  EXPECT_FALSE(menu->namingView->activeSelf());
  EXPECT_EQ(menu->nameText->text, "Bo");
}

// The stored default name stays as saved; the menu shows it in the player's language,
// and confirming it as shown keeps the stored default.
TEST_F(MainMenuTest, TheDefaultNameShowsInThePlayersLanguage) {
  struct Case {
    const char* language;
    const char* shown;
  };
  for (Case c : {Case{"en", "Player"}, Case{"zh", "玩家"}}) {
    DO::Player().playerName = std::string(PlayerModel::kDefaultName);
    DO::SavePlayer();
    OpenMenu();  // loads the texts
    // The language is switched between two loads: the first brings the texts, the second builds
    // the menu whose labels are checked.
    ASSERT_TRUE(Localization::Global().SetLanguage(c.language));
    MainMenu* menu = OpenMenu();
    EXPECT_EQ(menu->nameText->text, c.shown) << c.language;
    menu->Naming();
    EXPECT_EQ(menu->namingInput->text(), c.shown) << c.language;
    // For "zh" the field holds 玩家, yet the stored name must remain the default and not become that
    // translation.
    menu->ChangeName();
    EXPECT_EQ(DO::Player().playerName, PlayerModel::kDefaultName) << c.language;
    EXPECT_EQ(PlayerModel::ShownName("Ada"), "Ada");
  }
}

TEST_F(MainMenuTest, ANewCampaignOverOneWithIncomeAsksFirstAndShowsTheDay) {
  DO::Campaign().totalIncome = 500;
  DO::Campaign().day = 6;
  DO::SaveCampaign();
  MainMenu* menu = OpenMenu();
  menu->NewCampaign();
  ASSERT_TRUE(menu->confirmNewCampaignView->activeSelf());
  EXPECT_NE(menu->confirmNewCampaignView->Find("Text")->GetComponent<Text>()->text.find("day 6"),
            std::string::npos);
  // Asking alone changes nothing; the old campaign is replaced only on confirmation.
  EXPECT_EQ(DO::Campaign().day, 6);
  menu->NewCampaignConfirmed();
  EXPECT_EQ(DO::Campaign().day, 1);
  // After confirming, day 1 exists in memory only: the old record is gone from the store and no
  // new one has been written.
  EXPECT_FALSE(SaveLoad::LoadString("Campaign").has_value());
}

TEST(MenuSettingsTest, OverlayTextAndFontSize) {
  EXPECT_EQ(Framerate::FontSize(1080), 43);
  // The frame time is given in seconds: 0.0166667 s is 16.7 ms, and 1 / 0.0166667 gives 60 fps.
  EXPECT_EQ(Framerate::Label(0.0166667f, false), "16.7 ms (60 fps)");
  EXPECT_EQ(Framerate::Label(0.02f, true), "20.0 ms (50 fps) Low Memory");
}

// A host that reports views as the test says.
class ScriptedHost : public AdHost {
 public:
  void Event(const std::string& name) override { events.push_back(name); }
  // Keeps the callback instead of playing anything, so a reward can run only when the test calls
  // it.
  void Video(const std::string&, std::function<void()> done) override { pending = std::move(done); }
  std::vector<std::string> events;
  std::function<void()> pending;
};

TEST(OpenADTest, RewardRunsOnceForACompletedViewOnly) {
  ScriptedHost host;
  OpenAD::SetHost(&host);
  Log::Capture log;
  OpenAD::AdEvent("HomePage");
  EXPECT_TRUE(log.Contains("HomePage 播放广告"));
  int rewards = 0;
  OpenAD::ADVideo("WatchVidoGetGold2", [&] { ++rewards; });
  ASSERT_TRUE(host.pending);
  host.pending();
  host.pending();  // a host that reports twice still pays once
  EXPECT_EQ(rewards, 1);
  OpenAD::ADVideo("WatchVidoGetGold2", [&] { ++rewards; });
  host.pending = nullptr;  // skipped: never reported
  EXPECT_EQ(rewards, 1);
  // The host lives on this test's stack, so it is taken out before it goes.
  OpenAD::SetHost(nullptr);
}

}  // namespace

namespace {

TEST_F(MainMenuTest, TheAdvertPanelPaysOnlyWhenWatchedToTheEnd) {
  OpenMenu();  // the game's host is installed by the registration
  int rewards = 0;
  OpenAD::ADVideo("WatchVidoSuperReward", [&] { ++rewards; });
  // Stops one second short of the end, where nothing may be paid yet; the two seconds that follow
  // carry the view past it.
  engine.RunGameSeconds(PanelAdHost::videoSeconds - 1);
  EXPECT_EQ(rewards, 0);
  engine.RunGameSeconds(2);
  EXPECT_EQ(rewards, 1);
  OpenAD::ADVideo("WatchVidoSuperReward", [&] { ++rewards; });
  // One frame lets the panel appear before it is looked up.
  engine.Frame(1.0f / 60);
  AdvertPanel* panel = GameObject::FindObjectOfType<AdvertPanel>();
  ASSERT_NE(panel, nullptr);
  panel->Skip();
  // Runs longer than a whole video, so a reward that a skipped view had merely delayed would show
  // here.
  engine.RunGameSeconds(PanelAdHost::videoSeconds + 1);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(GameObject::FindObjectOfType<AdvertPanel>(), nullptr);
}

TEST_F(MainMenuTest, MoneyAndGoldVideosPayOncePerCampaignDay) {
  OpenMenu();
  // Plays one view to a second past its end and returns how often it paid. A panel still open then
  // is closed, and a frame is run, so that the next view starts without it.
  const auto watch = [&](const std::string& placement) {
    int paid = 0;
    OpenAD::ADVideo(placement, [&] { ++paid; });
    engine.RunGameSeconds(PanelAdHost::videoSeconds + 1);
    if (AdvertPanel* notice = GameObject::FindObjectOfType<AdvertPanel>()) notice->Skip();
    engine.Frame(1.0f / 60);
    return paid;
  };
  DO::Campaign().day = 3;
  // All three are watched on the same day and each pays once, so a payment for one placement does
  // not use up another's.
  for (const char* placement : {"WatchVidoGetBalance", "WatchVidoGetGold", "WatchVidoGetGold2"}) {
    SCOPED_TRACE(placement);
    EXPECT_EQ(watch(placement), 1);
    // Starts after the paid view, so the line it finds comes from the second one.
    Log::Capture log;
    EXPECT_EQ(watch(placement), 0);  // the second view of the day pays nothing
    EXPECT_TRUE(log.Contains("already paid today"));
  }
  // The count is kept in the store: a restart on the same day does not reset it.
  prefs->Save();
  EXPECT_EQ(watch("WatchVidoGetBalance"), 0);
  DO::Campaign().day = 4;  // the next day pays again
  EXPECT_EQ(watch("WatchVidoGetBalance"), 1);
  // The day stays 4, already paid for this placement, so only the changed campaign id can explain
  // the new payment.
  DO::Campaign().campaignGuid = "another-run";  // and so does a new campaign
  EXPECT_EQ(watch("WatchVidoGetBalance"), 1);
  // The super reward keeps its own rule.
  EXPECT_EQ(watch("WatchVidoSuperReward"), 1);
  EXPECT_EQ(watch("WatchVidoSuperReward"), 1);
  // A hand-edited record that does not read counts as none paid, with a log line.
  Prefs::Global().SetString("RewardedVideos", "{not json");
  Log::Capture log;
  EXPECT_EQ(watch("WatchVidoGetGold"), 1);
  EXPECT_TRUE(log.Contains("does not read"));
}

}  // namespace

namespace {

TEST_F(MainMenuTest, WalkersGoLeftAndVanishAtTheEdge) {
  MainMenu* menu = OpenMenu();
  ASSERT_EQ(menu->zombies.size(), 4u);
  // A Ref reads as false once its object is destroyed, which lets the test ask about the walker
  // after it has vanished.
  Ref<Zombie> first = menu->zombies[0];
  float x0 = first->transform().position().x;
  engine.RunGameSeconds(1);
  EXPECT_LT(first->transform().position().x, x0 - 0.5f);  // walking left at its own speed
  engine.RunGameSeconds(40);
  EXPECT_FALSE(first);  // reached the edge trigger
  // Others may have reached the edge by now too, so the exact number left is not checked.
  EXPECT_LT(menu->zombies.size(), 4u);
}

}  // namespace
