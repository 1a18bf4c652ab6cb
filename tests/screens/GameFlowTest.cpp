#include <gtest/gtest.h>

#include <algorithm>

#include "GameFixture.h"
#include "campaign/CampaignGame.h"
#include "campaign/ItemBar.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "player/Player.h"
#include "screens/TouchControls.h"
#include "state/DO.h"
#include "tools/Tool.h"
#include "world/BackgroundMusic.h"

using namespace engine;

namespace {

// The game screen as a player meets it: open panels, banners and the first wave.
class GameFlowTest : public GameFixture {
 protected:
  CampaignGame* Start(const std::string& screen = "CampaignGame") {
    engine.screens().Load(screen);
    engine.RunFrames(3);
    return CampaignGame::Find();
  }
  // A click at the middle of a widget, where the player would put the mouse.
  void ClickOn(GameObject* widget) {
    ASSERT_NE(widget, nullptr);
    const Vec2 at = widget->GetComponent<RectTransform>()->screenRect().center();
    Input::Feed(InputEvent::PointerDownEvent(kMousePointer, at));
    engine.Frame(1.0f / 60);
    Input::Feed(InputEvent::PointerUpEvent(kMousePointer, at));
    engine.Frame(1.0f / 60);
  }
  static bool Shown(const char* path) {
    GameObject* game = GameObject::FindByName("Game");
    GameObject* o = game ? game->Find(path) : nullptr;
    return o && o->activeInHierarchy();
  }
  int Owned(const std::string& item) const {
    const auto& owned = DO::Campaign().availableItems;
    return static_cast<int>(std::count(owned.begin(), owned.end(), item));
  }
};

// The screens' own music: the menu loop plays and rises to its 0.6, and a day
// fades it out under the street's own loop.
TEST_F(GameFlowTest, MusicPlaysOnTheMenuAndThroughADay) {
  engine.screens().Load("Main");
  engine.RunGameSeconds(1);
  GameObject* music = GameObject::FindByName("BackgroundMusic");
  ASSERT_NE(music, nullptr);
  auto* menuSource = music->GetComponent<AudioSource>();
  auto* fader = music->GetComponent<BackgroundMusic>();
  ASSERT_TRUE(menuSource && fader && menuSource->clip);
  EXPECT_TRUE(menuSource->isPlaying());
  EXPECT_EQ(menuSource->clip->name(), "Music/Menu");
  EXPECT_FLOAT_EQ(fader->defaultVolume, 0.6f);

  ASSERT_NE(Start(), nullptr);
  engine.RunGameSeconds(3);
  EXPECT_FALSE(fader->active);
  EXPECT_LT(menuSource->volume, 0.6f);  // fading out
  GameObject* day = GameObject::FindByName("DayMusic");
  ASSERT_NE(day, nullptr);
  auto* daySource = day->GetComponent<AudioSource>();
  ASSERT_TRUE(daySource && daySource->clip);
  EXPECT_TRUE(daySource->isPlaying());
  EXPECT_EQ(daySource->clip->name(), "Music/Game");
  EXPECT_GT(daySource->volume, 0.2f);
}

// The menu draws at 30; every other screen sets the game's 60 itself, whichever screen came before.
TEST_F(GameFlowTest, EachScreenSetsItsOwnFrameRate) {
  const struct {
    const char* screen;
    int fps;
  } cases[] = {{"Main", 30}, {"CampaignShop", 60},   {"Main", 30}, {"CampaignPrepare", 60},
               {"Main", 30}, {"CampaignFinish", 60}, {"Main", 30}, {"LoadCampaignGame", 60},
               {"Main", 30}, {"PlaygroundGame", 60}};
  for (const auto& c : cases) {
    engine.screens().Load(c.screen);
    engine.RunFrames(2);
    EXPECT_EQ(Time::targetFrameRate(), c.fps) << c.screen;
  }
}

// The mine chosen, Esc, then the mine's Place button and its hot key: the pause
// panel has the pointer and the keys, so nothing is placed under it.
TEST_F(GameFlowTest, NothingUnderThePausePanelTakesInput) {
  DO::Campaign().day = 2;
  DO::Campaign().availableItems = {"M686", "ClaymoreMine", "ClaymoreMine", "Grenade"};
  CampaignGame* game = Start();
  ASSERT_NE(game, nullptr);
  GameObject* mine = nullptr;
  for (GameObject* b : game->ItemBarView()->children())
    if (b->name() == "ClaymoreMine") mine = b;
  ASSERT_NE(mine, nullptr);
  const size_t staged = DO::Campaign().stageItems.size();
  game->ChoosePlaceTools(mine);
  engine.RunFrames(2);
  ASSERT_TRUE(game->Bar()->toolsConfirmView->activeInHierarchy());
  Press(Key::Escape);
  ASSERT_TRUE(game->isPaused());
  EXPECT_TRUE(UiSystem::ModalOpen());

  ClickOn(game->Bar()->toolsConfirmView->Find("Confirm"));
  Press(Key::Digit2);  // the grenade's hot key
  EXPECT_EQ(Owned("ClaymoreMine"), 2) << "the mine was placed under the pause panel";
  EXPECT_EQ(Owned("Grenade"), 1);
  EXPECT_FALSE(game->player->isPlacingItem);
  EXPECT_EQ(DO::Campaign().stageItems.size(), staged);

  // Esc closes the panel it reached, and the placing goes on where it was.
  Press(Key::Escape);
  EXPECT_FALSE(game->isPaused());
  EXPECT_FALSE(UiSystem::ModalOpen());
  ClickOn(game->Bar()->toolsConfirmView->Find("Confirm"));
  EXPECT_EQ(Owned("ClaymoreMine"), 1) << "once resumed, the Place button places";
}

// Each open panel is drawn over the item bar: it comes after it in the drawing order.
TEST_F(GameFlowTest, AnOpenPanelIsTheTopmostHit) {
  DO::Campaign().day = 2;
  CampaignGame* game = Start();
  ASSERT_NE(game, nullptr);
  for (GameObject* panel : {game->pauseCanvas.get(), game->introCanvas.get(), game->gameOverCanvas.get()}) {
    SCOPED_TRACE(panel->name());
    panel->SetActive(true);
    const Vec2 onBar = game->Bar()->toolsView->GetComponent<RectTransform>()->screenRect().center();
    GameObject* hit = UiSystem::Instance().Raycast(onBar);
    ASSERT_NE(hit, nullptr);
    bool underPanel = false;
    for (GameObject* o = hit; o; o = o->parent()) underPanel = underPanel || o == panel;
    EXPECT_TRUE(underPanel) << hit->name() << " took a press over the bar";
    panel->SetActive(false);
  }
}

// Day 2 and the playground open on their banner, not on "wave cleared".
TEST_F(GameFlowTest, TheDayOpensOnItsBanner) {
  struct Case {
    const char* screen;
    int day;
  };
  for (Case c : {Case{"CampaignGame", 2}, Case{"CampaignGame", 7}, Case{"PlaygroundGame", 1}}) {
    SCOPED_TRACE(std::string(c.screen) + " day " + std::to_string(c.day));
    DO::Campaign().day = c.day;
    ASSERT_NE(Start(c.screen), nullptr);
    engine.RunGameSeconds(1.0);
    EXPECT_TRUE(Shown("HUD/StartBanner"));
    EXPECT_FALSE(Shown("HUD/RestBanner"));
  }
}

// A new player's first day waits for the answer to the offer of help.
TEST_F(GameFlowTest, TheOfferOfHelpHoldsTheFirstWave) {
  prefs->SetInt("IntroShown", 0);
  DO::NewCampaign();
  CampaignGame* game = Start();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->IntroOffered());
  engine.RunGameSeconds(12);
  EXPECT_EQ(game->waveCount, 0);
  EXPECT_TRUE(game->zombies.empty());
  Press(Key::Escape);  // "No thanks"
  EXPECT_FALSE(game->IntroOffered());
  engine.RunGameSeconds(0.5);
  EXPECT_EQ(game->waveCount, 1) << "answered: day 1 starts fighting at once";
}

// On a later day the offer holds nothing: the first wave comes after the day's
// rest and two seconds (7 s), answered or not.
TEST_F(GameFlowTest, OnLaterDaysTheFirstWaveKeepsItsTimeUnderTheOffer) {
  prefs->SetInt("IntroShown", 0);
  for (bool answer : {false, true}) {
    SCOPED_TRACE(answer ? "answered" : "left open");
    DO::Campaign().day = 3;
    CampaignGame* game = Start();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->IntroOffered());
    engine.RunGameSeconds(0.5);
    if (answer) Press(Key::Escape);  // "No thanks"
    const auto since = [&] { return engine.clock().time - game->startTime; };
    engine.RunGameSeconds(6.8 - since());
    EXPECT_EQ(game->waveCount, 0);
    engine.RunGameSeconds(7.3 - since());
    EXPECT_EQ(game->waveCount, 1);
  }
}

// The stick and the buttons come with a finger and go with the keyboard or the mouse.
TEST_F(GameFlowTest, TouchControlsFollowTheLastInput) {
  DO::Campaign().day = 2;
  ASSERT_NE(Start(), nullptr);
  GameObject* stick = GameObject::FindByName("TouchControls")->Find("Joystick");
  EXPECT_FALSE(stick->activeSelf()) << "a desktop game starts without them";
  const Vec2 street{900, 300};
  Input::Feed(InputEvent::PointerDownEvent(0, street));
  engine.Frame(1.0f / 60);
  Input::Feed(InputEvent::PointerUpEvent(0, street));
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(stick->activeSelf());
  Press(Key::A);
  EXPECT_FALSE(stick->activeSelf());
  Input::Feed(InputEvent::PointerDownEvent(1, street));
  engine.Frame(1.0f / 60);
  Input::Feed(InputEvent::PointerMoveEvent(kMousePointer, street));
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(stick->activeSelf()) << "the mouse moved last";
}

// Losing the window's focus pauses a running fight, not the game-over panel.
TEST_F(GameFlowTest, FocusLossPausesOnlyARunningFight) {
  DO::Campaign().day = 2;
  CampaignGame* game = Start();
  ASSERT_NE(game, nullptr);
  GameScreens::OnFocusLost();
  EXPECT_TRUE(game->isPaused());
  game->Resume();
  game->player->isDead = true;
  game->gameOverCanvas->SetActive(true);
  GameScreens::OnFocusLost();
  EXPECT_FALSE(game->isPaused());
  EXPECT_FALSE(game->pauseCanvas->activeSelf());
}

}  // namespace
