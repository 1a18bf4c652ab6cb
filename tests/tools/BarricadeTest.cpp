#include "DefenceFixture.h"

using namespace engine;

namespace {

using BarricadeTest = DefenceFixture;

// A steel barrier on lane 4 stops the walker of lane 4, which chews it down and
// walks on; the walker of lane 7 passes it without a bite.
TEST_F(BarricadeTest, HoldsAZombieOnItsLaneUntilChewedDownAndLetsAnotherLanePass) {
  Tool* barrier = PlaceTool("SteelBarrier", 0, 4);
  ASSERT_TRUE(barrier->blocksLane);
  EXPECT_EQ(barrier->laneLayer, LaneLayer(4));
  const auto placed = Events("toolPlaced");
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0]["name"], "SteelBarrier");
  EXPECT_EQ(placed[0]["lane"], 4);
  barrier->health = 100;  // five bites
  Ref<Zombie> held(Spawn(2.5f, 4));
  Ref<Zombie> passer(Spawn(2.5f, 7));
  Run(4);
  ASSERT_TRUE(held && passer);
  EXPECT_GT(held->transform().position().x, 0.2f) << "walked through the barrier";
  EXPECT_LT(held->transform().position().x, 1.2f) << "never reached it";
  EXPECT_LT(passer->transform().position().x, -1.0f) << "stopped at a barrier on another lane";
  EXPECT_LT(barrier->health, 100.0f) << "the held zombie does not bite";
  const Ref<GameObject> standing(barrier->gameObject());
  for (int i = 0; i < 60 * 20 && standing; ++i) Frame();
  EXPECT_FALSE(standing) << "never chewed down";
  ASSERT_EQ(Events("toolDestroyed").size(), 1u);
  Run(3);
  EXPECT_LT(held->transform().position().x, -0.5f) << "still held by a barrier that is gone";
}

}  // namespace
