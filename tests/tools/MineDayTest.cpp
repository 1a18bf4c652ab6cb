#include <gtest/gtest.h>

#include "FreshProcessTest.h"
#include "bodies/Body.h"
#include "campaign/CampaignGame.h"
#include "creatures/Zombie.h"
#include "engine/base/Prefs.h"
#include "engine/base/Random.h"
#include "engine/scene/Engine.h"
#include "player/Player.h"
#include "screens/GameScreens.h"
#include "state/DO.h"
#include "state/ItemCache.h"
#include "tools/Explosion.h"
#include "tools/ExplosiveDevice.h"

using namespace engine;

namespace {

// A fresh campaign's first day: the starting mine behind the player blows up
// the first zombie that walks over it, and the day's save no longer lists it.
class MineDayTest : public FreshProcessTest {};

TEST_F(MineDayTest, TheStartingMineKillsTheFirstWalkerAndLeavesTheRecord) {
  Engine engine;
  prefs->SetInt("IntroShown", 1);  // no offer of help holding the first wave
  prefs->SetInt("StoryShown", 1);  // nor the opening story
  Random::Global().Seed(5);
  GameScreens::RegisterGame();
  DO::NewCampaign();
  ASSERT_EQ(DO::Campaign().stageItems.size(), 1u);
  EXPECT_EQ(DO::Campaign().stageItems[0].name, "ClaymoreMine");
  engine.screens().Load("CampaignGame");
  engine.RunFrames(2);
  CampaignGame* game = CampaignGame::Find();
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(GameObject::FindObjectsOfType<ExplosiveDevice>().size(), 1u);
  Player* player = game->player.get();

  // The player waits behind the mine, so the horde has to cross it.
  Ref<Zombie> first;
  bool blown = false;
  for (int frame = 0; frame < 60 * 90 && !blown; ++frame) {
    player->transform().SetPosition(Vec3{-7, player->transform().position().y, 0});
    engine.Frame(1.0f / 60);
    // The first zombie whose root reaches the mine's sensor (0.6 wide at x -2).
    if (!first)
      for (auto& z : game->zombies)
        if (z && z->transform().position().x < -1.4f) first = z;
    blown = GameObject::FindObjectsOfType<ExplosiveDevice>().empty();
  }
  ASSERT_TRUE(blown) << "no zombie set the mine off";
  engine.RunFrames(2);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->dead);
  EXPECT_FALSE(GameObject::FindObjectsOfType<Explosion>().empty());  // the blast is still on show
  EXPECT_TRUE(DO::Campaign().stageItems.empty());

  // The day ends (as when its last wave is killed): its save no longer holds the mine.
  game->Finish();
  engine.RunFrames(2);
  CampaignModel saved;
  ASSERT_TRUE(DO::Parse(prefs->GetString("Campaign", ""), saved, nullptr));
  EXPECT_TRUE(saved.dayFinish);
  EXPECT_TRUE(saved.stageItems.empty());
}

}  // namespace
