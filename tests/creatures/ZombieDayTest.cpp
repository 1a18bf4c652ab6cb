#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "GameFixture.h"
#include "bodies/Body.h"
#include "bodies/BodyPart.h"
#include "campaign/CampaignGame.h"
#include "creatures/Zombie.h"
#include "engine/base/JsonUtil.h"
#include "engine/base/Prefs.h"
#include "engine/base/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "player/Player.h"
#include "screens/GameScreens.h"
#include "state/DO.h"
#include "state/GameEvents.h"
#include "weapons/Weapon.h"

using namespace engine;

namespace {

// A whole campaign day against the real zombie kinds: they walk in from the
// right, and a marksman shoots each one in the head once it comes within range.
class ZombieDayTest : public GameFixture {
 protected:
  ZombieDayTest() : GameFixture(3) {}
  void SetUp() override { GameFixture::SetUp(); }
  // Shoots every zombie closer than `range` to the player in the head (or the chest once the head is gone).
  int ShootWithin(float range) {
    CampaignGame* game = CampaignGame::Find();
    Player* p = game ? game->player.get() : nullptr;
    if (!p) return 0;
    int shots = 0;
    const auto zombies = game->zombies;
    for (const Ref<Zombie>& ref : zombies) {
      Zombie* z = ref.get();
      if (!z || !z->body || z->body->isDead) continue;
      const float dx = z->transform().position().x - p->transform().position().x;
      closest = std::min(closest, std::fabs(dx));
      if (std::fabs(dx) > range) continue;
      GameObject* limb = z->gameObject()->FindDeep("HeadRb");
      if (!limb) limb = z->gameObject()->FindDeep("ChestRb");
      BodyPart* part = limb ? limb->GetComponent<BodyPart>() : nullptr;
      if (!part) continue;
      part->Struck(&rifle, Vec3{1, 0, 0}, limb->transform().position().xy());
      ++shots;
    }
    return shots;
  }

  Weapon rifle;
  float closest = 1e9f;
};

TEST_F(ZombieDayTest, RealZombiesWalkInDieToShotsAndPayTheirBountiesUntilTheDayEnds) {
  rifle.damage = 60;
  rifle.stoppingPower = 40;
  engine.screens().Load("CampaignGame");
  engine.RunFrames(2);
  ASSERT_NE(CampaignGame::Find(), nullptr);
  ASSERT_EQ(DO::Campaign().day, 1);

  const double end = engine.clock().time + 900;
  int shots = 0;
  while (engine.clock().time < end && engine.screens().activeScreen() == "CampaignGame") {
    engine.Frame(1.0f / 60);
    shots += ShootWithin(4);
  }
  ASSERT_EQ(engine.screens().activeScreen(), "CampaignFinish");
  EXPECT_LT(closest, 4.5f);  // they came to us: deployed about 9 units ahead
  const auto deployed = Events("zombieDeployed");
  const auto died = Events("zombieDied");
  ASSERT_EQ(deployed.size(), 9u);  // day 1: three waves of three
  ASSERT_EQ(died.size(), deployed.size());
  EXPECT_GE(shots, int(died.size()));
  int bounty = 0;
  std::set<std::string> kinds;
  for (const Json& d : died) {
    bounty += d["money"].get<int>();
    kinds.insert(d["kind"].get<std::string>());
  }
  for (const std::string& kind : kinds) EXPECT_EQ(kind.rfind("Zombie", 0), 0u) << kind;
  const auto finished = Events("dayFinished");
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0]["rawIncome"].get<int>(), bounty);
  EXPECT_EQ(DO::Campaign().killCount, 9);
}

}  // namespace
