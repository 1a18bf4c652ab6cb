/*
 * Exercises three ways objects enter the world: a pool that holds 400 copies per template, a tap
 * counter that spawns once, and a deployer that releases zombies on a timer. Each test builds an
 * Engine before anything else, then checks results by counting or searching the objects in that
 * world. The pool is reached through static calls rather than through the Engine, so its test
 * clears it before use.
 */
#include <gtest/gtest.h>

#include "creatures/Zombie.h"
#include "creatures/ZombieKinds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Templates.h"
#include "player/Player.h"
#include "screens/TapToAdd.h"
#include "screens/ZombieDeployer.h"
#include "world/Ground.h"
#include "world/ProjectLayers.h"
#include "world/StreetScene.h"
#include "world/SwapPool.h"

using namespace engine;

namespace {

TEST(SwapPoolTest, TheFourHundredAndFirstAddMovesTheOldest) {
  Engine engine;
  SwapPool::Clear();
  // Detached templates stay out of the world's count, which is why 400 adds give exactly 400
  // objects below.
  auto stain = GameObject::CreateDetached("Stain");
  auto other = GameObject::CreateDetached("Other");
  std::vector<GameObject*> made;
  // Keeps the copies in the order they were added, so made[0] is the oldest and the first to be
  // moved.
  for (int i = 0; i < 400; ++i) made.push_back(SwapPool::Add(stain.get(), Vec3{float(i), 0, 0}));
  EXPECT_EQ(World::Current().ObjectCount(), 400u);
  GameObject* reused = SwapPool::Add(stain.get(), Vec3{-5, 1, 0});
  EXPECT_EQ(reused, made[0]);
  EXPECT_FLOAT_EQ(reused->transform().position().x, -5);
  EXPECT_EQ(World::Current().ObjectCount(), 400u);
  EXPECT_EQ(SwapPool::Add(stain.get(), Vec3{}), made[1]);  // order is now second … first
  // Another template has its own list and cap.
  EXPECT_NE(SwapPool::Add(other.get(), Vec3{}), nullptr);
  EXPECT_EQ(SwapPool::CountOf(other.get()), 1u);
  // A copy destroyed elsewhere is free again.
  World::Current().DestroyImmediate(made[5]);
  // The two reuses above left made[2] as the oldest. Losing made[5] brings the list to 399, so
  // this add must not move made[2].
  GameObject* fresh = SwapPool::Add(stain.get(), Vec3{});
  EXPECT_NE(fresh, made[2]);
  // After Clear the next add creates, even for a full template.
  SwapPool::Clear();
  // Counted after Clear, so the check holds whatever Clear does with the old copies.
  size_t before = World::Current().ObjectCount();
  SwapPool::Add(stain.get(), Vec3{});
  EXPECT_EQ(World::Current().ObjectCount(), before + 1);
}

TEST(TapToAddTest, SpawnsOnTheFifthTapOnly) {
  Engine engine;
  Templates::Register("Test/Gift", [] { return GameObject::CreateDetached("Gift"); });
  auto* tap = GameObject::Create("Box")->AddComponent<TapToAdd>();
  tap->addObjects = {"Test/Gift"};
  int fired = 0;
  tap->onFire.Add([&] { ++fired; });
  // Four taps past the fifth: firing on each tap from the fifth on would count 5, not 1.
  for (int i = 0; i < 9; ++i) tap->Tap();
  EXPECT_EQ(fired, 1);
  EXPECT_NE(GameObject::FindByName("Gift(Clone)"), nullptr);
  // The box and one gift.
  EXPECT_EQ(World::Current().ObjectCount(), 2u);
}

}  // namespace

namespace {

TEST(ZombieDeployerTest, ReleasesInOrderAfterThePlayerEnters) {
  Engine engine;
  ProjectLayers::Install();
  StreetScene::RegisterTemplates();
  ZombieKinds::Register();
  GameObject::Create("Ground")->AddComponent<Ground>();
  GameObject* player = GameObject::Create("Player");
  player->SetTag("Player");
  player->AddComponent<Player>();
  auto* playerCollider = player->AddComponent<BoxCollider>();
  auto* deployer = GameObject::Create("Deployer")->AddComponent<ZombieDeployer>();
  deployer->zombies = {"Zombies/ZombieWalking", "Zombies/ZombieWalking", "Zombies/ZombieWalking"};
  deployer->interval = 2;
  engine.RunGameSeconds(1);
  EXPECT_EQ(deployer->deployedCount, 0);  // idle until the player walks in
  // Calls the handler directly, so the test needs no physics overlap.
  deployer->OnTriggerEnter(playerCollider);
  // The first release comes within two frames and does not wait for the interval.
  engine.RunFrames(2);
  EXPECT_EQ(deployer->deployedCount, 1);
  // 1.9 s falls short of the 2 s interval, and the 0.2 s that follow carry it past.
  engine.RunGameSeconds(1.9);
  EXPECT_EQ(deployer->deployedCount, 1);
  engine.RunGameSeconds(0.2);
  EXPECT_EQ(deployer->deployedCount, 2);
  deployer->OnTriggerEnter(playerCollider);  // a second entry changes nothing
  engine.RunGameSeconds(2.1);
  EXPECT_EQ(deployer->deployedCount, 3);
  EXPECT_TRUE(deployer->deployed);
  // Longer than one interval, so a fourth release would show here.
  engine.RunGameSeconds(3);
  EXPECT_EQ(deployer->deployedCount, 3);
  EXPECT_EQ(GameObject::FindObjectsOfType<Zombie>().size(), 3u);
}

}  // namespace
