#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "campaign/CampaignGame.h"
#include "campaign/Story.h"
#include "creatures/Bus.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "player/Player.h"
#include "state/SaveLoad.h"

using namespace engine;

namespace {

class StoryTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    prefs->DeleteKey(Story::kShownKey);  // a first-time player
  }
  // Runs the day, pressing Continue on each waiting line, until `event` or `seconds` pass.
  bool RunUntil(const std::string& event, double seconds) {
    const double end = engine.clock().time + seconds;
    while (engine.clock().time < end) {
      engine.Frame(1.0f / 60);
      if (CampaignGame* game = CampaignGame::Find())
        if (GameObject* next = game->dialogueButton.get(); next && next->activeInHierarchy())
          next->GetComponent<Button>()->Press();
      if (!Events(event).empty()) return true;
    }
    return false;
  }
  static std::vector<int> Steps() {
    std::vector<int> out;
    for (const Json& e : Events("storyStep")) out.push_back(e["state"].get<int>());
    return out;
  }
};

// A first campaign opens on the story: the steps in order, the waves waiting, then the
// day afresh with its first wave; the record remembers it, and the next campaign skips it.
TEST_F(StoryTest, AFirstCampaignPlaysTheOpeningOnceThenTheDay) {
  DO::NewCampaign();
  engine.screens().Load("CampaignGame");
  ASSERT_TRUE(RunUntil("storyEnded", 60)) << [] {
    std::string all;
    for (const std::string& l : GameEvents::lines()) all += l + "\n";
    return all;
  }();
  EXPECT_TRUE(Events("waveStarted").empty()) << "the waves wait while the story runs";
  const std::vector<int> steps = Steps();
  for (int s : {1, 2, 3, 100, 101, 102, 103, 200, 201})
    EXPECT_NE(std::find(steps.begin(), steps.end(), s), steps.end()) << "step " << s;
  EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
  ASSERT_TRUE(RunUntil("waveStarted", 10));
  EXPECT_EQ(DO::Campaign().storyDone, 1);
  EXPECT_NE(SaveLoad::LoadString("Campaign")->find("\"storyDone\":1"), std::string::npos);
  EXPECT_EQ(Prefs::Global().GetInt(Story::kShownKey, 0), 1);

  GameEvents::CaptureInMemory(true);  // a fresh log for the second run
  DO::NewCampaign();
  engine.screens().Load("CampaignGame");
  ASSERT_TRUE(RunUntil("waveStarted", 10));
  EXPECT_TRUE(Steps().empty());
}

// The story's kills are a prologue: the day starts afresh after it, so they pay nothing
// and pop no "+$" (the game-over total would never hold it).
TEST_F(StoryTest, KillsInTheStoryPayNothingAndShowNoMoney) {
  DO::NewCampaign();
  engine.screens().Load("CampaignGame");
  engine.RunFrames(2);
  CampaignGame* game = CampaignGame::Find();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->playStory);
  game->Income(24);
  engine.RunFrames(1);
  EXPECT_EQ(game->dayIncome, 0);
  EXPECT_EQ(GameObject::FindByName("MoneyPopup"), nullptr);
}

TEST_F(StoryTest, APadAloneReadsThroughTheLines) {
  DO::NewCampaign();
  engine.screens().Load("CampaignGame");
  const double end = engine.clock().time + 60;
  bool down = false;
  while (engine.clock().time < end && Events("storyEnded").empty()) {
    // South whenever a line waits for Continue, as a player with only a pad would.
    CampaignGame* game = CampaignGame::Find();
    GameObject* next = game ? game->dialogueButton.get() : nullptr;
    const bool press = !down && next && next->activeInHierarchy();
    if (press || down) Input::Feed(InputEvent::GamepadButtonEvent(0, GamepadButton::South, press));
    down = press;
    engine.Frame(1.0f / 60);
  }
  EXPECT_FALSE(Events("storyEnded").empty()) << "South pressed each waiting line's Continue";
  EXPECT_FALSE(Steps().empty());
}

TEST_F(StoryTest, SkipEndsItAtOnce) {
  DO::NewCampaign();
  engine.screens().Load("CampaignGame");
  engine.RunGameSeconds(1);
  CampaignGame* game = CampaignGame::Find();
  ASSERT_NE(game, nullptr);
  ASSERT_GT(game->storyState, 0);
  GameObject* skip = game->gameObject()->FindDeep("SkipStory");
  ASSERT_NE(skip, nullptr);
  skip->GetComponent<Button>()->Press();
  skip->GetComponent<Button>()->Press();  // twice: one end, one fade
  EXPECT_EQ(Events("storyEnded").size(), 1u);
  EXPECT_EQ(DO::Campaign().storyDone, 1);
}

// The bus drives in until it is closer than 5 units to the player, then the story goes on.
TEST_F(StoryTest, TheBusStepEndsOnlyCloserThanFiveUnits) {
  DO::NewCampaign();
  engine.screens().Load("CampaignGame");
  engine.RunGameSeconds(0.5);
  CampaignGame* game = CampaignGame::Find();
  Story* story = GameObject::FindObjectOfType<Story>();
  ASSERT_NE(story, nullptr);
  ASSERT_TRUE(story->bus);
  game->StopStory();  // the steps below by hand
  game->SetStoryState(100);
  game->StopStory();
  Player* player = game->player.get();
  player->transform().SetPosition(Vec3{-2, -1.5f, 0});
  float closest = 1e9f;
  for (int f = 0; f < 600 && game->storyState != 102; ++f) {
    engine.Frame(1.0f / 60);
    if (game->storyState == 101)
      closest = std::min(closest, story->bus->transform().position().x - player->transform().position().x);
  }
  EXPECT_EQ(game->storyState, 102);
  // While 101 it came no closer than one physics step's drive past the mark.
  EXPECT_GE(closest, Story::kBusStopDistance - 2 * Story::kBusSpeed / 60);
  EXPECT_LT(story->bus->transform().position().x - player->transform().position().x, Story::kBusStopDistance);
  EXPECT_TRUE(story->busZombies->activeSelf());  // its riders stepped out
}

}  // namespace

namespace {

// One input, one action: while a line waits for Continue, Escape only pauses
// (the line and the scene hold through the pause and after it), and the pad's
// South that presses Continue does not kick as well.
TEST_F(StoryTest, AWaitingLineHoldsThroughThePauseAndItsContinueIsNoKick) {
  DO::NewCampaign();
  engine.screens().Load("CampaignGame");
  CampaignGame* game = nullptr;
  GameObject* next = nullptr;
  auto bubble = [&] {
    for (GameObject* b : game->storyDialogueList->children())
      if (b->activeSelf()) return b->name();
    return std::string();
  };
  // A line that reads on by itself stops with the pause too.
  for (int i = 0; i < 60 * 30 && (!game || bubble().empty()); ++i) {
    engine.Frame(1.0f / 60);
    game = CampaignGame::Find();
  }
  ASSERT_FALSE(bubble().empty());
  const std::string first = bubble();
  Press(Key::Escape);
  ASSERT_TRUE(game->isPaused());
  engine.RunFrames(60 * 5);
  EXPECT_EQ(bubble(), first);
  Press(Key::Escape);
  ASSERT_FALSE(game->isPaused());

  for (int i = 0; i < 60 * 30 && !(next && next->activeInHierarchy()); ++i) {
    engine.Frame(1.0f / 60);
    game = CampaignGame::Find();
    next = game ? game->dialogueButton.get() : nullptr;
  }
  ASSERT_TRUE(next && next->activeInHierarchy()) << "no line waited for Continue";
  const std::string line = bubble();
  const int state = game->storyState;
  ASSERT_FALSE(line.empty());

  Press(Key::Escape);
  EXPECT_TRUE(game->isPaused());
  EXPECT_EQ(bubble(), line) << "Escape pauses, it does not read on";
  EXPECT_EQ(game->storyState, state);
  Press(Key::Escape);  // Resume
  EXPECT_FALSE(game->isPaused());
  engine.RunFrames(30);
  EXPECT_EQ(bubble(), line) << "after the pause the same line still waits";
  EXPECT_TRUE(next->activeInHierarchy());
  EXPECT_EQ(game->storyState, state);
  EXPECT_EQ(Time::timeScale(), 0) << "the scene holds while the line waits";

  Player* player = game->player.get();
  ASSERT_NE(player, nullptr);
  Input::Feed(InputEvent::GamepadButtonEvent(0, GamepadButton::South, true));
  engine.Frame(1.0f / 60);
  Input::Feed(InputEvent::GamepadButtonEvent(0, GamepadButton::South, false));
  bool kicked = false;
  for (int i = 0; i < 20; ++i) {
    engine.Frame(1.0f / 60);
    kicked = kicked || player->IsKicking();
  }
  EXPECT_FALSE(next->activeInHierarchy()) << "South pressed Continue";
  EXPECT_FALSE(kicked) << "and did not kick as well";
  // The next South is the player's again.
  Input::Feed(InputEvent::GamepadButtonEvent(0, GamepadButton::South, true));
  for (int i = 0; i < 20; ++i) {
    engine.Frame(1.0f / 60);
    kicked = kicked || player->IsKicking();
  }
  EXPECT_TRUE(kicked);
}

// Every line of the story is whole on the screen and leaves the item bar readable.
TEST_F(StoryTest, BubblesStayOnTheScreenAndOffTheItemBar) {
  DO::NewCampaign();
  engine.screens().Load("CampaignGame");
  std::vector<std::string> seen;
  const double end = engine.clock().time + 60;
  while (engine.clock().time < end && Events("storyEnded").empty()) {
    engine.Frame(1.0f / 60);
    CampaignGame* game = CampaignGame::Find();
    if (!game || !game->storyDialogueList) continue;
    GameObject* hud = game->storyDialogueList->parent();
    const UiRect bar = hud->Find("ToolsView")->GetComponent<RectTransform>()->rect();
    const UiRect screen = hud->GetComponent<RectTransform>()->rect();
    for (GameObject* b : game->storyDialogueList->children()) {
      if (!b->activeSelf()) continue;
      const UiRect r = b->GetComponent<RectTransform>()->rect();
      if (seen.empty() || seen.back() != b->name()) seen.push_back(b->name());
      SCOPED_TRACE(b->name());
      EXPECT_GE(r.y, bar.yMax());
      EXPECT_GE(r.x, screen.x);
      EXPECT_LE(r.xMax(), screen.xMax());
      EXPECT_LE(r.yMax(), screen.yMax());
    }
    if (HasFailure()) return;
    if (GameObject* next = game->dialogueButton.get(); next && next->activeInHierarchy())
      next->GetComponent<Button>()->Press();
  }
  EXPECT_GE(seen.size(), 4u) << "the lines were shown";
}

}  // namespace
