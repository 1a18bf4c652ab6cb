// Barricades on the real street: the zombies of every lane close in on the
// player's row, so a barricade in front of the player must hold them all.
#include <algorithm>
#include <cmath>
#include <vector>

#include "StreetDayFixture.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

class BarricadeDayTest : public StreetDayFixture {
 protected:
  // Day `day` without waves, the player at x 0 on `lane` and a steel barrier in front of it
  // that no bite wears down.
  Tool* BarrierInFrontOnDay(int day, int lane) {
    if (!OpenDay(day)) return nullptr;
    HoldWaves();
    StandAt(0, lane);
    Tool* barrier = PlaceInFront("SteelBarrier");
    if (barrier) barrier->health = 1e6f;
    return barrier;
  }
  // Every zombie of `zombies` stands at the barricade's near side (it is 1.2 wide), off the player.
  void ExpectAllHeld(const std::vector<Ref<Zombie>>& zombies, const Tool& barricade) {
    const float nearSide = barricade.transform().position().x + 0.6f;
    for (size_t i = 0; i < zombies.size(); ++i) {
      ASSERT_TRUE(zombies[i]) << "lane " << i + 1;
      EXPECT_GT(zombies[i]->transform().position().x, nearSide)
          << "the walker of lane " << i + 1 << " walked in";
      EXPECT_FALSE(zombies[i]->isTouchPlayer) << "the walker of lane " << i + 1 << " reached the player";
    }
    // Nothing else hurt the player: the walkers do not vomit.
    EXPECT_EQ(player->lastHurtBy, "") << "bitten";
  }
};

// A barricade on lane 4 in front of the player there holds the walker of every
// lane: each comes to the player's row on its way and meets the barricade on it.
TEST_F(BarricadeDayTest, ABarricadeInFrontOfThePlayerHoldsTheWalkersOfEveryLane) {
  Tool* barrier = BarrierInFrontOnDay(2, 4);
  ASSERT_NE(barrier, nullptr);
  ASSERT_EQ(barrier->laneLayer, LaneLayer(4));
  const auto walkers = OneWalkerALane(4);
  Run(12);
  ExpectAllHeld(walkers, *barrier);
  EXPECT_LT(barrier->health, 1e6f) << "nobody bites the barricade";
}

// Barricades on every lane in front of the player hold every lane's walkers: no bite
// reaches the player while they stand.
TEST_F(BarricadeDayTest, BarricadesOnEveryLaneHoldEveryLanesWalkersOffThePlayer) {
  ASSERT_NE(OpenDay(4), nullptr);
  HoldWaves();
  std::vector<Tool*> barriers;
  for (int lane = 1; lane <= 8; ++lane) {
    StandAt(0, lane);
    barriers.push_back(PlaceInFront("SteelBarrier"));
    ASSERT_NE(barriers.back(), nullptr);
    barriers.back()->health = 1e6f;
  }
  StandAt(0, 5);
  const auto walkers = OneWalkerALane(6);
  Run(30);
  ExpectAllHeld(walkers, *barriers.front());
}

// Runners and dogs of a late day come at speed 8 to 9; stunned just before the
// barricade they steer no more, but the barricade still stops them.
TEST_F(BarricadeDayTest, StunnedFastZombiesDoNotCoastThroughABarricade) {
  Tool* barrier = BarrierInFrontOnDay(80, 4);
  ASSERT_NE(barrier, nullptr);
  const float nearSide = barrier->transform().position().x + 0.6f;
  for (const char* kind : {"ZombieRunner", "ZombieDog"}) {
    Ref<Zombie> z(Deploy(kind, 12, 4));
    ASSERT_TRUE(z) << kind;
    z->vomitChance = 0;
    for (int i = 0; i < 60 * 5 && z->transform().position().x > nearSide + 1.5f; ++i) engine.Frame(1.0f / 60);
    ASSERT_LT(z->rb->velocity().x, -7.0f) << kind << " is not running";
    z->Stun(3);
    Run(3);
    ASSERT_TRUE(z) << kind;
    EXPECT_GT(z->transform().position().x, nearSide - 0.2f) << kind << " coasted through";
    Destroy(z->gameObject());
    engine.Frame(1.0f / 60);
  }
}

// A zombie held at a barricade whose way leads back out (the player went round to
// its side) walks on: nothing keeps it inside the barricade's box.
TEST_F(BarricadeDayTest, AZombieWhoseWayLeadsBackOutOfABarricadeWalksOn) {
  Tool* barrier = BarrierInFrontOnDay(2, 4);
  ASSERT_NE(barrier, nullptr);
  Ref<Zombie> z(Deploy("ZombieWalking", 3, 4));
  ASSERT_TRUE(z);
  z->vomitChance = 0;
  Run(4);
  ASSERT_TRUE(z);
  const float heldAt = z->transform().position().x;
  ASSERT_LT(heldAt, barrier->transform().position().x + 1.2f) << "never reached the barricade";
  StandAt(4, 4);  // the player walks round to the zombie's side
  Run(3);
  EXPECT_GT(z->transform().position().x, heldAt + 1) << "stuck at the barricade";
}

// A spike strip in front of the player slows every walker that crosses it on its
// row, whatever lane the walker came on.
TEST_F(BarricadeDayTest, ASpikeStripInFrontOfThePlayerSlowsTheWalkersOfEveryLane) {
  ASSERT_NE(OpenDay(2), nullptr);
  HoldWaves();
  StandAt(0, 4);
  Tool* strip = PlaceInFront("SpikeBarrier");
  ASSERT_NE(strip, nullptr);
  strip->health = 1e6f;
  const auto walkers = OneWalkerALane(4);
  std::vector<float> slowest(walkers.size(), 1e9f);
  for (int i = 0; i < 60 * 10; ++i) {
    engine.Frame(1.0f / 60);
    for (size_t k = 0; k < walkers.size(); ++k)
      if (const Zombie* z = walkers[k].get())
        if (std::fabs(z->transform().position().x - strip->transform().position().x) < 0.6f)
          slowest[k] = std::min(slowest[k], z->body->speed / z->realSpeed);
  }
  for (size_t k = 0; k < walkers.size(); ++k)
    EXPECT_FLOAT_EQ(slowest[k], 0.5f) << "the walker of lane " << k + 1 << " was not slowed on the strip";
}

}  // namespace
