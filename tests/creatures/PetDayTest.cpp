// The pets on the real street: its eight lanes run from -1.18 down to -3.12.
#include "StreetDayFixture.h"
#include "bodies/StrollController.h"
#include "creatures/Chicken.h"
#include "creatures/Dog.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

class PetDayTest : public StreetDayFixture {};

// The dog goes for a walker on the player's lane and knocks it down, on the
// highest lane as on the lowest two.
TEST_F(PetDayTest, TheDogAttacksOnEveryLane) {
  for (int lane : {1, 4, 7, 8}) {
    ASSERT_NE(OpenDay(2, "Dog"), nullptr);
    HoldWaves();
    StandAt(0, lane);
    Dog* dog = GameObject::FindObjectOfType<Dog>();
    ASSERT_NE(dog, nullptr);
    const size_t before = Events("petAttack").size();
    Zombie* z = Deploy("ZombieWalking", 7, lane);
    ASSERT_NE(z, nullptr);
    z->vomitChance = 0;
    Run(12);
    EXPECT_GT(Events("petAttack").size(), before) << "no attack on lane " << lane;
  }
}

// The hen strolls after the player down to the lowest lane.
TEST_F(PetDayTest, TheHenStrollsOnTheLowestLanes) {
  ASSERT_NE(OpenDay(2, "Chicken"), nullptr);
  HoldWaves();
  StandAt(0, 8);
  Chicken* hen = GameObject::FindObjectOfType<Chicken>();
  ASSERT_NE(hen, nullptr);
  float lowest = 0;
  for (int i = 0; i < 60 * 20; ++i) {
    engine.Frame(1.0f / 60);
    lowest = std::min(lowest, hen->transform().position().y);
  }
  EXPECT_LT(lowest, LaneY(7)) << "never below lane 7";
}

}  // namespace
