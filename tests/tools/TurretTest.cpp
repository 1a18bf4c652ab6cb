/*
 * Runs the turret and the drone in a live lane with zombies that stand still and hardly wear down.
 * Armed mounts a gun on a turret and places it, Dummy supplies the target, and the tests then step
 * time and read heat, aim, ammunition and rest times off the objects. Timing checks are set well
 * to either side of the expected moment, or allow one fixed step, because state changes only on
 * frames. The shell layer is the exception: it is a plain static calculation and needs no world.
 */
#include <cmath>

#include "DefenceFixture.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Time.h"
#include "tools/Drone.h"
#include "tools/Turret.h"
#include "weapons/Weapon.h"

using namespace engine;

namespace {

class TurretTest : public DefenceFixture {
 protected:
  // A placed turret on lane 4 at x 0 carrying an MP5 whose one shot does `damage`.
  Turret* Armed(float damage = 25) {
    GameObject* o = Templates::Instantiate("Tools/Turret", Vec3{0, LaneY(4) + 0.1f, 0});
    Turret* turret = o->GetComponentInChildren<Turret>(true);
    GameObject* gun = Templates::Instantiate("Weapons/MP5", Vec3{0, 0, 0});
    turret->AddWeapon(gun->GetComponent<Weapon>());
    // Set on the mounted gun, before the turret is placed. The overheating test relies on this
    // number twice over, since the gun's damage is also the length of the rest in seconds.
    turret->weapon->damage = damage;
    o->GetComponent<Tool>()->Placed();
    Frame();
    return turret;
  }
  // A zombie that stands still in front of the turret and takes many hits.
  Zombie* Dummy(float x) {
    Zombie* z = Spawn(x, 4);
    z->player = nullptr;
    z->body->health = 100000;
    Frame();
    return z;
  }
};

TEST_F(TurretTest, OverheatsRestsForTheGunsDamageInSecondsAndFiresAgain) {
  Turret* turret = Armed(2);
  EXPECT_TRUE(turret->fireTrigger->enabled());
  Dummy(4);
  Run(0.5);
  ASSERT_TRUE(turret->weapon->onFire);
  // Just short of full heat, so that the shots of the next second tip it over instead of the test
  // having to fire long enough to warm it up.
  turret->overheat = 0.995f;
  double restStart = -1;
  for (int i = 0; i < 50 && restStart < 0; ++i) {
    Frame();
    if (turret->restUntil > Now()) restStart = Now();
  }
  ASSERT_GT(restStart, 0) << "never overheated";
  EXPECT_NEAR(turret->restUntil - restStart, 2, Clock::kFixedStep + 1e-6);
  EXPECT_FALSE(turret->weapon->onFire);
  EXPECT_FLOAT_EQ(turret->joint->transform().localRotation(), Turret::kRestAngle);
  const int ammo = turret->weapon->ammo;
  // The rest lasts 2 s. This stops at 1.8 s, still inside it, and the further 0.5 s below reaches
  // 2.3 s, when firing must have resumed.
  Run(1.8);
  EXPECT_EQ(turret->weapon->ammo, ammo) << "fired while resting";
  EXPECT_LT(turret->overheat, 0.95f);  // it cools while it rests
  Run(0.5);
  EXPECT_LT(turret->weapon->ammo, ammo) << "did not fire again after its rest";
}

TEST_F(TurretTest, SmokeShowsOnlyAboveHalfHeat) {
  Turret* turret = Armed();
  // Half heat itself counts as no smoke. The cool cases come after the hot ones, so they also show
  // that smoke already running is shut off again.
  const struct { float heat, rate; } cases[] = {{0.51f, 6}, {1.0f, 10}, {0.5f, 0}, {0.2f, 0}};
  for (const auto& c : cases) {
    turret->overheat = c.heat;
    Frame();
    EXPECT_EQ(turret->overheatPs->rateOverTime, c.rate) << "heat " << c.heat;
  }
}

TEST_F(TurretTest, AimsAtTheFirstTargetAndTurnsToTheNextWhenItDies) {
  Turret* turret = Armed(1);
  Zombie* first = Dummy(3);
  Zombie* second = Dummy(6);
  Run(0.3);
  ASSERT_EQ(turret->targets.size(), 2u);
  EXPECT_EQ(turret->targets.front().get(), first);
  // The expected angle from the joint to the zombie's chest, turned from radians into degrees.
  // Recoil kicks the joint off this line, hence the tolerance that grows with the gun's recoil.
  auto aim = [&](Zombie* z) {
    const Vec2 d = z->body->chest->transform().position().xy() - turret->joint->transform().position().xy();
    return std::atan2(d.y, d.x) * 57.29578f;
  };
  EXPECT_NEAR(turret->joint->transform().rotation(), aim(first), turret->weapon->recoil / 5 + 0.01f);
  // Only the body dies here and the zombie object is not destroyed by the test, so the turret has
  // to drop the corpse from the front of its list by itself.
  first->body->Die();
  Run(0.2);
  ASSERT_FALSE(turret->targets.empty());
  EXPECT_EQ(turret->targets.front().get(), second) << "still aiming at a corpse";
  EXPECT_NEAR(turret->joint->transform().rotation(), aim(second), turret->weapon->recoil / 5 + 0.01f);
}

TEST_F(TurretTest, CasesLandOnTheTurretsLaneAndTheLayerStopsAt31) {
  // The layer is 16, plus 7 and the lane number, plus the offset: lane 1 gives 16 + 8 + 2 = 26,
  // lane 6 gives 16 + 13 + 1 = 30, and lane 8 would give 16 + 15 + 2 = 33.
  const struct {
    float y;
    int offset, layer;
  } cases[] = {
      {LaneY(1) + 0.1f, 2, 16 + 8 + 2},
      {LaneY(6) + 0.1f, 1, 30},  // 30 itself is kept
      {LaneY(8) + 0.1f, 2, 31},  // 33 is capped
      {LaneY(8) - 1, 0, 31},     // no lane at or below
  };
  for (const auto& c : cases) EXPECT_EQ(Turret::ShellLayer(c.y, c.offset), c.layer) << c.y;
}

// Ten shots a second apart, away one interval after the last, back reloadTime plus a tenth
// of the player's x later with a full magazine.
TEST_F(TurretTest, TheDroneEmptiesItsMagazineFliesOffAndComesBackFull) {
  player->transform().SetPosition(Vec3{20, LaneY(4), 0});
  GameObject* o = Templates::Instantiate("Pets/Drone", Vec3{19, LaneY(4) + 0.3f, 0});
  Drone* drone = o->GetComponent<Drone>();
  ASSERT_TRUE(drone->weapon);
  EXPECT_EQ(drone->weapon->capacity, 10);
  Zombie* target = Spawn(25, 4);
  target->player = nullptr;
  target->body->health = 100000;
  // Halfway between the tenth shot at about 10 s and the departure at 11 s: the magazine is empty
  // but the drone is still here.
  Run(10.5);
  EXPECT_EQ(drone->weapon->ammo, 0);
  EXPECT_FALSE(drone->isLeave);
  EXPECT_EQ(target->body->lastHitBy, "Drone");
  Run(1);  // 11.5: it left at 11
  EXPECT_TRUE(drone->isLeave);
  Run(6);  // 17.5: away for 5 + 20 / 10
  EXPECT_TRUE(drone->isLeave);
  // It started at x 19, one unit behind the player, so a position below 16 shows that it really
  // moved away and did not just set its flag.
  EXPECT_LT(drone->transform().position().x, 16.0f);  // flown off behind the player
  Run(1);                                             // 18.5: back
  EXPECT_FALSE(drone->isLeave);
  EXPECT_EQ(drone->weapon->ammo, 10);
}

}  // namespace
