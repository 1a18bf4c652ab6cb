#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "GameFixture.h"
#include "bodies/Body.h"
#include "campaign/CampaignGame.h"
#include "campaign/EnvironmentStyle.h"
#include "campaign/GameHud.h"
#include "campaign/MoneyPopup.h"
#include "creatures/Zombie.h"
#include "engine/base/JsonUtil.h"
#include "engine/base/Localization.h"
#include "engine/base/Log.h"
#include "engine/base/Prefs.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/Player.h"
#include "screens/GameScreens.h"
#include "screens/MainMenu.h"
#include "state/DO.h"
#include "state/GameEvents.h"
#include "state/SaveLoad.h"
#include "world/SmoothFollow.h"

using namespace engine;

namespace {

// A whole game in memory: the real screens, an empty preference store.
class CampaignDayTest : public GameFixture {
 protected:
  CampaignDayTest() : GameFixture(7) {}
  void SetUp() override { GameFixture::SetUp(); }
  // Runs frames, killing every zombie that has been put into the world, until
  // `screen` is shown or `seconds` of game time pass.
  bool PlayUntil(const std::string& screen, double seconds, bool kill) {
    double end = engine.clock().time + seconds;
    while (engine.clock().time < end) {
      engine.Frame(1.0f / 60);
      if (engine.screens().activeScreen() == screen) return true;
      if (kill && CampaignGame::Find()) {
        auto zombies = CampaignGame::Find()->zombies;
        for (auto& z : zombies)
          if (z && z->body) z->body->Die();
      }
    }
    return false;
  }
};

TEST_F(CampaignDayTest, NewCampaignFromTheMenuPlaysDayOneToItsEnd) {
  engine.screens().Load("Main");
  engine.Frame(1.0f / 60);
  ASSERT_NE(MainMenu::Instance, nullptr);
  MainMenu::Instance->NewCampaign();
  ASSERT_TRUE(PlayUntil("CampaignGame", 2, false));
  EXPECT_EQ(DO::Player().playerName, "玩家");

  // Zombies appear ahead of the player on random lanes, one per physics step.
  ASSERT_TRUE(PlayUntil("CampaignFinish", 600, true));
  auto waves = Events("waveStarted");
  ASSERT_EQ(waves.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(waves[i]["wave"], i + 1);
    EXPECT_EQ(waves[i]["waveTotal"], 3);
  }
  // Day 1: three a wave (w ÷ 10 adds nothing), no last-wave raise.
  EXPECT_EQ(waves[2]["zombieTotal"], 9);
  auto deployed = Events("zombieDeployed");
  ASSERT_EQ(deployed.size(), 9u);
  std::set<int> lanes;
  for (auto& d : deployed) {
    EXPECT_GE(d["x"].get<double>(), 8.9);  // ahead of the player at x = 0
    lanes.insert(d["lane"].get<int>());
  }
  EXPECT_GT(lanes.size(), 1u);

  // The bounties are the kinds' designer values: the day pays what the nine were worth.
  int bounty = 0;
  for (auto& d : Events("zombieDied")) bounty += d["money"].get<int>();
  EXPECT_GT(bounty, 0);
  const int income = bounty * 3 / 4 + 100;  // × 0.75, rounded down, + 100
  auto finished = Events("dayFinished");
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0]["rawIncome"], bounty);
  EXPECT_EQ(finished[0]["income"], income);
  CampaignModel saved;
  ASSERT_TRUE(DO::Parse(*SaveLoad::LoadString("Campaign"), saved, nullptr));
  EXPECT_TRUE(saved.dayFinish);
  EXPECT_FALSE(saved.dayShoppingFinish);
  EXPECT_EQ(saved.dayIncome, income);
  EXPECT_EQ(saved.balance, 1200 + income);
  EXPECT_EQ(saved.killCount, 9);
  EXPECT_GT(saved.playTime, 0);
}

TEST_F(CampaignDayTest, NextWaveWaitsForTheLivingAndTheRestStartsWhenCleared) {
  engine.screens().Load("CampaignGame");
  engine.RunFrames(2);  // loaded at the end of the first frame, started in the second
  CampaignGame* game = CampaignGame::Find();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->waveCount, 1);  // day 1 starts fighting at once
  engine.RunGameSeconds(1);
  // The day's banner stays up over a first wave that starts at once.
  EXPECT_TRUE(game->gameObject()->Find("HUD/StartBanner")->activeSelf());
  EXPECT_FALSE(game->gameObject()->Find("HUD/WaveBanner")->activeSelf());
  game->NextWave();  // zombies alive: nothing happens
  EXPECT_EQ(game->waveCount, 1);
  EXPECT_FALSE(game->isWaveCleared);
  PlayUntil("never", 1, true);
  EXPECT_TRUE(game->isWaveCleared);
  EXPECT_EQ(game->waveCount, 1);
  // The rest (5 s, never below 2 at set-up) runs before wave 2.
  PlayUntil("never", 3, false);
  EXPECT_EQ(game->waveCount, 1);
  PlayUntil("never", 3, false);
  EXPECT_EQ(game->waveCount, 2);
}

// Kills in quick succession: each "+$N" has a place of its own, even after an
// earlier one has gone, and none lies over the wave counter or the item bar.
TEST_F(CampaignDayTest, MoneyPopUpsKeepClearOfEachOtherAndOfTheHud) {
  engine.screens().Load("CampaignGame");
  engine.RunFrames(2);
  CampaignGame* game = CampaignGame::Find();
  ASSERT_NE(game, nullptr);
  GameHud* hud = game->hud.get();
  ASSERT_NE(hud, nullptr);
  GameObject* canvas = game->gameObject()->Find("HUD");
  ASSERT_NE(canvas, nullptr);
  auto overlaps = [](const UiRect& a, const UiRect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
  };
  auto popups = [&] {
    std::vector<GameObject*> out;
    for (GameObject* c : canvas->children())
      if (c->GetComponent<MoneyPopup>() && !c->destroyPending()) out.push_back(c);
    return out;
  };
  hud->PopMoney(24);
  hud->PopMoney(24);
  hud->PopMoney(1250);
  std::vector<GameObject*> shown = popups();
  ASSERT_EQ(shown.size(), 3u);
  shown.front()->GetComponent<MoneyPopup>()->age = MoneyPopup::kSeconds;  // the first is done
  engine.RunFrames(2);
  hud->PopMoney(30);
  hud->PopMoney(31);
  const UiRect counter = canvas->Find("DeployButton")->GetComponent<RectTransform>()->rect();
  const UiRect bar = canvas->Find("ToolsView")->GetComponent<RectTransform>()->rect();
  for (int frame = 0; frame < 40; ++frame) {  // through their rise
    shown = popups();
    ASSERT_EQ(shown.size(), 4u);
    for (size_t i = 0; i < shown.size(); ++i) {
      const UiRect r = shown[i]->GetComponent<RectTransform>()->rect();
      EXPECT_FALSE(overlaps(r, counter)) << "over the wave counter";
      EXPECT_FALSE(overlaps(r, bar)) << "over the item bar";
      for (size_t j = i + 1; j < shown.size(); ++j)
        EXPECT_FALSE(overlaps(r, shown[j]->GetComponent<RectTransform>()->rect())) << "on another pop-up";
    }
    engine.Frame(1.0f / 120);
  }
}

TEST_F(CampaignDayTest, CampaignKeepsAtMostTwentyAlive) {
  engine.screens().Load("CampaignGame");
  engine.RunFrames(2);
  ASSERT_NE(CampaignGame::Find(), nullptr);
  CampaignGame::Find()->zombieTotal = 45;  // a huge wave
  PlayUntil("never", 10, false);
  EXPECT_EQ(CampaignGame::Find()->zombies.size(), 20u);
  EXPECT_EQ(CampaignGame::Find()->zombieCount, 20);
}

TEST_F(CampaignDayTest, ADayWithoutDeployableZombiesStillEnds) {
  // A pool that no kind's curve fills (as on day 0, which the loader now raises
  // to 1), and a pool whose kind cannot be made.
  struct Case {
    const char* name;
    std::function<void(CampaignGame&)> spoil;
  };
  const Case cases[] = {
      {"empty pool", [](CampaignGame& g) { g.zombieSeed.clear(); }},
      {"unknown kind", [](CampaignGame& g) { g.zombieSeed = {"Zombies/NoSuchKind"}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameEvents::CaptureInMemory(true);
    DO::NewCampaign();
    engine.screens().Load("CampaignGame");
    engine.RunFrames(2);
    ASSERT_NE(CampaignGame::Find(), nullptr);
    c.spoil(*CampaignGame::Find());
    Log::Capture log;
    EXPECT_TRUE(PlayUntil("CampaignFinish", 120, true));
    EXPECT_TRUE(log.Contains("zombies still to come are dropped"));
    EXPECT_EQ(Events("dayFinished").size(), 1u);
  }
}

TEST_F(CampaignDayTest, GameOverWithAndWithoutAClone) {
  DO::Campaign().day = 2;
  DO::Campaign().availableItems.push_back("Clone");
  DO::SaveCampaign();
  engine.screens().Load("CampaignGame");
  engine.Frame(1.0f / 60);
  CampaignGame* game = CampaignGame::Find();
  game->Gameover();
  EXPECT_FLOAT_EQ(game->camFollower->offsetX, 1);
  EXPECT_TRUE(SaveLoad::LoadString("Campaign").has_value());  // the run stays for the clone
  EXPECT_TRUE(game->gameOverCanvas->Find("Clone")->activeSelf());
  EXPECT_FALSE(game->gameOverCanvas->Find("Layout")->activeSelf());

  DO::Campaign().availableItems.pop_back();
  game->Gameover();
  EXPECT_FALSE(SaveLoad::LoadString("Campaign").has_value());  // deleted at once
  EXPECT_EQ(game->retryGold, 10);
  EXPECT_EQ(DO::Campaign().day, 1);  // a fresh run in memory
  EXPECT_NE(game->campaignDataCacheJson.find("\"day\":2"), std::string::npos);
}

// Esc on the help panel closes the help: the day goes on, nothing stays paused under it.
TEST_F(CampaignDayTest, EscapeClosesTheHelpPanelInsteadOfResumingUnderIt) {
  engine.screens().Load("CampaignGame");
  engine.RunFrames(2);
  CampaignGame* game = CampaignGame::Find();
  game->ShowIntro();
  engine.RunFrames(1);
  ASSERT_TRUE(game->introCanvas->activeSelf());
  ASSERT_TRUE(game->isPaused());
  Input::Feed(InputEvent::KeyDownEvent(Key::Escape));
  engine.RunFrames(1);
  Input::Feed(InputEvent::KeyUpEvent(Key::Escape));
  engine.RunFrames(1);
  EXPECT_FALSE(game->introCanvas->activeSelf());
  EXPECT_FALSE(game->isPaused());
  EXPECT_FALSE(game->pauseCanvas->activeSelf());
}

// A run that spent gold is ranked among the gold runs, and the header says so in the
// player's language once the panel is on screen (its localised title must not write over it).
TEST_F(CampaignDayTest, AGoldRunKeepsItsGoldHeaderOnTheGameOverPanel) {
  DO::Campaign().day = 3;
  DO::Campaign().goldUsed = 20;
  DO::SaveCampaign();
  engine.screens().Load("CampaignGame");
  engine.Frame(1.0f / 60);
  CampaignGame* game = CampaignGame::Find();
  game->Gameover();
  engine.RunFrames(3);
  GameObject* head = game->gameOverCanvas->Find("RowHead/Ranking");
  ASSERT_NE(head, nullptr);
  const std::string& title = head->GetComponent<Text>()->text;
  EXPECT_EQ(title, "Best survivors (gold)");
  ASSERT_TRUE(Localization::Global().SetLanguage("zh"));
  engine.RunFrames(1);
  EXPECT_EQ(title, "最佳幸存者 (金币)");
}

}  // namespace

namespace {

TEST_F(CampaignDayTest, PlaygroundWavesFollowEachOtherFromItsMix) {
  DO::Playground().zombiesWeight = {"ZombieWalking,2", "NoSuchKind,5", "ZombieWalking,x"};
  EXPECT_EQ(CampaignGame::BuildPlaygroundSeed(DO::Playground().zombiesWeight).size(), 2u);
  DO::Playground().waveInterval = 1;
  engine.screens().Load("PlaygroundGame");
  PlayUntil("never", 30, true);
  CampaignGame* game = CampaignGame::Find();
  ASSERT_NE(game, nullptr);
  EXPECT_GE(game->waveCount, 4);  // never finishes; a wave after each rest
  EXPECT_EQ(game->zombieTotal, game->waveCount * 3);
  game->Gameover();  // ignored in the playground
  game->Finish();
  EXPECT_FALSE(game->gameOverCanvas->activeSelf());
  EXPECT_EQ(engine.screens().activeScreen(), "PlaygroundGame");
}

}  // namespace

namespace {

TEST_F(CampaignDayTest, ThePoolWeighsKindsByTheirCurveRoundingHalvesToEven) {
  auto kind = [](const char* name, float weight) {
    Templates::Register(std::string("Zombies/") + name, [name, weight] {
      auto root = GameObject::CreateDetached(name);
      root->AddComponent<Zombie>()->deployPriority = Curve::Constant(weight);
      return root;
    });
  };
  kind("TestHalfLow", 2.5f);   // → 2
  kind("TestHalfHigh", 3.5f);  // → 4
  kind("TestNone", -1.0f);     // never drawn
  std::vector<std::string> seed = CampaignGame::BuildZombieSeed(5);
  auto count = [&](const char* path) { return std::count(seed.begin(), seed.end(), std::string(path)); };
  EXPECT_EQ(count("Zombies/TestHalfLow"), 2);
  EXPECT_EQ(count("Zombies/TestHalfHigh"), 4);
  EXPECT_EQ(count("Zombies/TestNone"), 0);
  // The shipped walker keeps its own weight for the day, rounded the same way.
  const float walker =
      Templates::Get("Zombies/ZombieWalking")->GetComponent<Zombie>()->deployPriority.Evaluate(5);
  EXPECT_EQ(count("Zombies/ZombieWalking"), static_cast<long>(std::nearbyint(walker)));
}

}  // namespace

namespace {

// The last zombie falls, and in the two seconds before the day's end the player
// dies (a dead zombie's vomit still hurts): game over wins, the day never finishes.
TEST_F(CampaignDayTest, ADeathBeforeTheDayEndsIsGameOverNotAWonDay) {
  DO::Campaign().day = 3;
  DO::Campaign().balance = 1200;
  DO::SaveCampaign();
  engine.screens().Load("CampaignGame");
  engine.RunFrames(2);
  CampaignGame* game = CampaignGame::Find();
  ASSERT_NE(game, nullptr);
  double end = engine.clock().time + 600;
  while (!game->finished && engine.clock().time < end) {
    engine.Frame(1.0f / 60);
    game->NextWave();  // no rests: the next wave as soon as the last is dead
    auto zombies = game->zombies;
    for (auto& z : zombies)
      if (z && z->body) z->body->Die();
  }
  ASSERT_TRUE(game->finished);
  engine.RunGameSeconds(1);
  game->player->Hurt(1000);
  engine.RunGameSeconds(3);
  ASSERT_EQ(engine.screens().activeScreen(), "CampaignGame");
  EXPECT_TRUE(game->player->isDead);
  EXPECT_TRUE(game->gameOverCanvas->activeSelf());
  EXPECT_TRUE(Events("dayFinished").empty());
  // The stored run is the new campaign game over started, untouched by a day's end.
  EXPECT_FALSE(SaveLoad::LoadString("Campaign").has_value());
  EXPECT_EQ(DO::Campaign().day, 1);
  EXPECT_FALSE(DO::Campaign().dayFinish);
  EXPECT_EQ(DO::Campaign().balance, CampaignModel{}.balance);
  // The retry with gold brings back the run as it was at the death: day 3, not finished.
  EXPECT_NE(game->campaignDataCacheJson.find("\"day\":3"), std::string::npos);
  EXPECT_NE(game->campaignDataCacheJson.find("\"dayFinish\":false"), std::string::npos);
}

}  // namespace

namespace {

// The street's colours follow the campaign: the sky at t, the street's shared
// material (buildings, lamps, road) at 0.8 t of the light's gradient.
TEST_F(CampaignDayTest, TheStreetTakesTheDaysColours) {
  const auto near = [](Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
  };
  for (const auto& [day, t] : {std::pair{1, 0.5f}, std::pair{2, 1.0f}, std::pair{6, 1.0f}}) {
    SCOPED_TRACE("day " + std::to_string(day));
    DO::Campaign().day = day;
    engine.screens().Load("CampaignGame");
    engine.RunFrames(2);
    GameObject* game = GameObject::FindByName("Game");
    ASSERT_NE(game, nullptr);
    auto* style = game->GetComponent<EnvironmentStyle>();
    ASSERT_NE(style, nullptr);
    const Color street = style->envLightColor.Evaluate(0.8f * t);
    EXPECT_FALSE(near(street, Color::White)) << "the street keeps its day-one colours";
    for (const char* piece : {"SkylineFar", "SkylineNear", "Lamp", "Road"}) {
      GameObject* o = GameObject::FindByName(piece);
      ASSERT_NE(o, nullptr) << piece;
      EXPECT_TRUE(near(o->GetComponent<SpriteRenderer>()->materialColor(), street)) << piece;
    }
    EXPECT_TRUE(near(GameObject::FindByName("Sky")->GetComponent<SpriteRenderer>()->color,
                     style->envSkyColor.Evaluate(t)));
  }
}

}  // namespace
