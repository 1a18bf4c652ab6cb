// Days that cannot end: what could hold a zombie on the real street for ever,
// and the watchdog that frees it or sends it away.
#include <algorithm>

#include "StreetDayFixture.h"
#include "engine/physics/Collider.h"
#include "world/PlayerLink.h"

using namespace engine;

namespace {

class ZombieStuckDayTest : public StreetDayFixture {
 protected:
  // A walker that stands touching the player, inside the box of a roadblock it also touches.
  Zombie* WalkerUponThePlayer(Tool*& roadblock) {
    StandAt(0, 8);
    roadblock = PlaceInFront("Roadblock");
    roadblock->health = 1e6f;
    StandAt(0.5f, 8);  // the player stands inside the roadblock's box, as the pilot sometimes does
    Zombie* z = Deploy("ZombieWalking", 0.1f, 8);
    z->vomitChance = 0;
    Run(1);
    return z;
  }
};

// A zombie biting the player beside a roadblock keeps biting when the roadblock goes
// (it stood there for ever, neither biting nor bitten), and one that dies upon the
// player no longer counts among the zombies touching the player.
TEST_F(ZombieStuckDayTest, AZombieUponThePlayerBitesOnWhenARoadblockBesideItGoesAndCountsNoMoreOnceDead) {
  ASSERT_NE(OpenDay(2), nullptr);
  HoldWaves();
  Tool* roadblock = nullptr;
  Ref<Zombie> z(WalkerUponThePlayer(roadblock));
  ASSERT_TRUE(z);
  ASSERT_TRUE(z->isTouchPlayer) << "never reached the player";
  ASSERT_EQ(player->zombieContactCount, 1);
  roadblock->Die();
  Run(1);
  player->lastHurtBy.clear();
  Run(3);
  EXPECT_TRUE(z->isAttackable);
  EXPECT_EQ(player->lastHurtBy, "ZombieWalking") << "no bite once the roadblock went";
  z->body->Die();
  Run(0.5);
  EXPECT_EQ(player->zombieContactCount, 0) << "a dead zombie still counts as touching the player";
}

// A zombie that neither walks nor bites is freed after 30 s (here: a touch of the
// player with no contact behind it), and one that still cannot go on leaves the
// street after 60 s, counted for its wave.
TEST_F(ZombieStuckDayTest, AnIdleZombieIsFreedAndThenLeaves) {
  ASSERT_NE(OpenDay(2), nullptr);
  HoldWaves();
  StandAt(0, 4);
  Ref<Zombie> stale(Deploy("ZombieWalking", 6, 4));
  Ref<Zombie> still(Deploy("ZombieWalking", 8, 2));
  ASSERT_TRUE(stale && still);
  Run(0.1);
  stale->isTouchPlayer = true;  // a touch that no contact stands behind
  still->realSpeed = still->body->speed = 0;
  Run(1);  // what the stale one still had of its walk runs out
  const float staleAt = stale->transform().position().x;
  Run(Zombie::kIdleFree - 2);
  EXPECT_NEAR(stale->transform().position().x, staleAt, 0.1f);
  Run(3);
  EXPECT_FALSE(stale->isTouchPlayer);
  Run(1);
  EXPECT_LT(stale->transform().position().x, staleAt - 0.5f) << "not freed";
  stale->body->Die();  // before it bites the player to death
  ASSERT_TRUE(still);
  const int kills = game->zombieKillCount;
  Run(Zombie::kIdleLeave - Zombie::kIdleFree);
  EXPECT_FALSE(still) << "never left";
  EXPECT_EQ(Events("zombieLeft").size(), 1u);
  EXPECT_EQ(game->zombieKillCount, kills + 1);
  EXPECT_TRUE(std::none_of(game->zombies.begin(), game->zombies.end(),
                           [](const Ref<Zombie>& z) { return z && z->speed == 0 && z->realSpeed == 0; }));
}

}  // namespace
