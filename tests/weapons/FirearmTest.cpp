/*
 * Drives guns through the same calls the game makes, mainly OpenFire, Fire, Stop, Reload and
 * SendDamage, and reads back ammunition, flags, limb hits and the objects left in the scene.
 * Trigger tests need frames to pass after OpenFire, because the gun spends its rounds as the clock
 * advances. Ray tests call SendDamage directly and so leave trigger, rate and ammunition out of
 * it. Reload tests either let time run or call the animation's steps by hand in their order. Tests
 * that loop over cases destroy their guns and bodies and then run a frame, so one case cannot be
 * hit by the next.
 */
#include <algorithm>
#include <cmath>

#include "WeaponFixture.h"
#include "campaign/CampaignGame.h"
#include "engine/fx/ParticleEmitter.h"
#include "weapons/M1911CM.h"

namespace weapons_test {
namespace {

class FirearmTest : public WeaponFixture {
 protected:
  // Four limbs in a row in front of the muzzle, 1 unit apart.
  Body* Row() {
    // The first limb stands nearest the muzzle, so a ray to the right meets ChestRb first and
    // CalfRb last. Tests use that order to tell how deep a shot went.
    return Ragdoll(
        {2, 0}, {{"ChestRb", {0, 0}}, {"LeftThighRb", {1, 0}}, {"RightThighRb", {2, 0}}, {"CalfRb", {3, 0}}});
  }
  static int Struck(Body* body) {
    int n = 0;
    // Entries of bodyParts can be empty, hence the check before hitCount is read. A limb hit
    // several times still counts once.
    for (auto& part : body->bodyParts)
      if (part && part->hitCount > 0) ++n;
    return n;
  }
};

TEST_F(FirearmTest, RateLimitsShotsHoweverOftenFireIsCalled) {
  Weapon* gun = HeldGun([](Weapon& w) {
    w.automatic = true;
    w.autoCocking = true;
    w.rpm = 600;
    w.capacity = 100;
  });
  gun->OpenFire();
  std::vector<double> shots;
  // Sixty frames make one second and Fire is called 300 times in it. At 600 rounds a minute shots
  // are 60 / 600 = 0.1 s apart, so about ten may leave; the bounds of 9 and 11 allow for shots
  // that can only fall on frame boundaries.
  for (int frame = 0; frame < 60; ++frame) {
    const int before = gun->ammo;
    for (int i = 0; i < 5; ++i) gun->Fire();
    engine.Frame(1.0f / 60);
    // The time is read right after the frame in which ammunition dropped, before another shot can
    // overwrite lastFireAt.
    if (gun->ammo < before) shots.push_back(gun->lastFireAt);
    EXPECT_GE(before - gun->ammo, 0);
    EXPECT_LE(before - gun->ammo, 1);
  }
  ASSERT_GE(shots.size(), 9u);
  EXPECT_LE(shots.size(), 11u);
  for (size_t i = 1; i < shots.size(); ++i) EXPECT_GE(shots[i] - shots[i - 1], 0.1 - 1e-6);
}

TEST_F(FirearmTest, SemiAutomaticFiresOncePerPress) {
  Weapon* gun = HeldGun([](Weapon& w) {
    w.autoCocking = true;
    w.capacity = 10;
  });
  EXPECT_EQ(gun->FireMode(), "SemiAuto");
  gun->OpenFire();
  // A full second passes on one press, yet only one round goes. The next round needs a new
  // OpenFire.
  Run(1);
  EXPECT_EQ(gun->ammo, 9);
  EXPECT_FALSE(gun->onFire);  // the shot released the trigger
  gun->OpenFire();
  Run(1);
  EXPECT_EQ(gun->ammo, 8);
}

TEST_F(FirearmTest, ManualGunCocksAfterEachShotButNotAfterTheLast) {
  struct Case {
    int ammo;
    bool cocksAgain;
  };
  // With two rounds one is left after the shot, so the cocking animation starts and the gun is not
  // cocked meanwhile. With one round nothing is left to chamber, so no animation starts and cocked
  // stays true.
  for (const Case& c : {Case{2, true}, Case{1, false}}) {
    SCOPED_TRACE(c.ammo);
    Weapon* gun = HeldGun([](Weapon& w) { w.capacity = 6; }, "M686");
    EXPECT_EQ(gun->FireMode(), "Manual");
    gun->ammo = c.ammo;
    gun->OpenFire();
    engine.Frame(1.0f / 60);
    EXPECT_EQ(gun->ammo, c.ammo - 1);
    EXPECT_EQ(gun->animator->IsInState("CockM686"), c.cocksAgain);
    EXPECT_EQ(gun->cocked, !c.cocksAgain);
    // Destruction is only marked here and carried out as the engine moves on, so a frame runs
    // before the next case creates its gun.
    Destroy(gun->gameObject());
    engine.Frame(1.0f / 60);
  }
}

TEST_F(FirearmTest, ReleasingAnEmptyManualGunStartsTheReload) {
  Weapon* gun = HeldGun([](Weapon& w) { w.capacity = 6; }, "M686");
  gun->ammo = 1;
  player->StartAttack();
  engine.Frame(1.0f / 60);
  ASSERT_EQ(gun->ammo, 0);
  // The reload starts inside StopAttack itself: no frame runs between this call and the checks.
  player->StopAttack();
  EXPECT_TRUE(gun->onReload);
  EXPECT_TRUE(gun->animator->IsInState("MagazineM686"));
}

TEST_F(FirearmTest, UnlimitedAmmunitionOnlyForThePlaygroundGunInHand) {
  CampaignGame game;
  // Three things must hold for free rounds: the playground setting, a game marked as playground,
  // and the gun being the one in the player's hand. The mounted gun fails the last and the second
  // half of the test takes away the middle one.
  game.isPlayground = true;
  player->campaignGame = Ref<CampaignGame>(&game);
  DO::Playground().unlimitedAmmo = true;
  auto automatic = [](Weapon& w) {
    w.automatic = w.autoCocking = true;
    w.rpm = 600;
    w.capacity = 30;
  };
  Weapon* held = HeldGun(automatic);
  Weapon* turret = MountedGun(automatic);
  held->OpenFire();
  for (int i = 0; i < 60; ++i) {
    // The turret has no trigger held and is fired by hand each frame. At 600 rounds a minute it
    // spends about ten of its 30 in this second, well below the limit of 25.
    turret->Fire();
    engine.Frame(1.0f / 60);
  }
  EXPECT_EQ(held->ammo, 30);
  EXPECT_LT(turret->ammo, 25);

  game.isPlayground = false;  // the same setting does nothing in a campaign day
  // The trigger has been down since OpenFire, so half a second now costs about five rounds.
  Run(0.5);
  EXPECT_LT(held->ammo, 30);
}

TEST_F(FirearmTest, ChargeGunFiresOnReleaseWithTheStageReached) {
  struct Case {
    double hold;  // seconds the trigger is held (or until the gun fires itself)
    bool release;
    float expected;  // health the shot takes
  };
  // The stages are reached at 0.5 s and 1.5 s. Letting go at 0.3 s is too early and does no harm,
  // at 1.0 s only the weak stage is reached and takes 10, and at 1.5 s the last stage fires
  // without a release and takes 40.
  for (const Case& c : {Case{0.3, true, 0}, Case{1.0, true, 10}, Case{1.6, false, 40}}) {
    SCOPED_TRACE(c.hold);
    Body* target = Row();
    Weapon* gun = HeldGun([&](Weapon& w) {
      w.automatic = true;
      w.autoCocking = true;
      w.capacity = 1000;
      w.fireLoopAudio = loop;
      // With no damage of its own, whatever the target loses comes from the charge stage. Each
      // stage's penetration of 100 is spent on one limb, so the loss equals the stage's damage.
      w.damage = 0;
      Weapon::ChargeConfig weak, full;
      weak.duration = 0.5f;
      weak.damage = 10;
      weak.penetration = 100;
      full.duration = 1.5f;
      full.damage = 40;
      full.penetration = 100;
      w.chargeConfigs = {weak, full};
    });
    // An automatic, self-cocking gun would otherwise read FullAuto; the charge setup makes it
    // SemiAuto.
    EXPECT_EQ(gun->FireMode(), "SemiAuto");
    gun->OpenFire();
    Run(c.hold);
    if (c.release) gun->Stop();
    EXPECT_FLOAT_EQ(10000 - target->health, c.expected);
    EXPECT_FALSE(gun->onFire);
    Destroy(gun->gameObject());
    Destroy(target->gameObject());
    engine.Frame(1.0f / 60);
  }
}

TEST_F(FirearmTest, PelletsFanOutAtWholeOffsetsAroundTheAim) {
  struct Case {
    int pellets;
    std::vector<float> heights;  // limb heights hit at distance 10 (offset / 20 x 10)
  };
  const float all[] = {-1.5f, -1, -0.5f, 0, 0.5f, 1, 1.5f};
  // Offsets start at minus half the pellet count, rounded down. Four pellets take -2 to 1 and so
  // lean below the aim, five take -2 to 2 evenly, and a single pellet flies straight.
  for (const Case& c : {Case{4, {-1, -0.5f, 0, 0.5f}}, Case{5, {-1, -0.5f, 0, 0.5f, 1}}, Case{1, {0}}}) {
    SCOPED_TRACE(c.pellets);
    std::vector<LimbDef> limbs;
    // Doubling the height gives each limb a whole number for its name, from Pellet-3 to Pellet3.
    // Limbs are 0.1 high and 0.5 apart, so a ray that strikes one cannot touch its neighbour.
    for (float y : all) limbs.push_back({"Pellet" + std::to_string(int(y * 2)), {0, y}, {0.1f, 0.1f}});
    // The muzzle sits at x 0.3: the column stands 10 units ahead of it.
    Body* column = Ragdoll({10.3f, 0}, limbs);
    Weapon* gun = HeldGun([&](Weapon& w) {
      w.burstCount = c.pellets;
      w.penetration = 1000;
      w.autoCocking = true;
    });
    gun->SendDamage();
    for (float y : all) {
      // Comparing floats exactly works here because multiples of one half have an exact binary
      // form.
      const bool expected = std::find(c.heights.begin(), c.heights.end(), y) != c.heights.end();
      EXPECT_EQ(Part(column, "Pellet" + std::to_string(int(y * 2)))->hitCount > 0, expected)
          << "height " << y;
    }
    Destroy(gun->gameObject());
    Destroy(column->gameObject());
    engine.Frame(1.0f / 60);
  }
}

TEST_F(FirearmTest, PenetrationBudgetDecidesHowManyLimbsARayHits) {
  struct Case {
    float penetration;
    int struck;
  };
  // A limb takes 100 from the budget, and the ray strikes the next one as long as anything is
  // left. With 250 the third limb is hit on the remaining 50; 300 is used up exactly at the third,
  // while 301 leaves 1 and reaches the fourth. Even 50 strikes the first.
  for (const Case& c : {Case{100, 1}, Case{250, 3}, Case{300, 3}, Case{301, 4}, Case{50, 1}}) {
    SCOPED_TRACE(c.penetration);
    Body* row = Row();
    Weapon* gun = HeldGun([&](Weapon& w) { w.penetration = c.penetration; });
    gun->SendDamage();
    EXPECT_EQ(Struck(row), c.struck);
    Destroy(gun->gameObject());
    Destroy(row->gameObject());
    engine.Frame(1.0f / 60);
  }
}

TEST_F(FirearmTest, LimbsOfADeadBodyNoLongerStopRays) {
  // One point of health makes the first shot of 50 fatal. The second body then shows whether the
  // corpse still blocks: it keeps 10000 after the first shot and drops to 9950 after the second.
  Body* dead = Ragdoll({2, 0}, {{"ChestRb", {0, 0}}}, false, 1);
  Body* behind = Ragdoll({4, 0}, {{"ChestRb", {0, 0}}});
  Weapon* gun = HeldGun([](Weapon& w) { w.damage = 50; });
  gun->SendDamage();  // kills the first body, stops in it
  EXPECT_TRUE(dead->isDead);
  EXPECT_FLOAT_EQ(behind->health, 10000);
  gun->SendDamage();
  EXPECT_FLOAT_EQ(behind->health, 9950);
}

TEST_F(FirearmTest, WatchdogForcesAStuckReloadThroughAndStartsAgain) {
  magazineHolder->transform().SetLocalPosition({500, 0, 0});  // the hand can never reach it
  Weapon* gun = HeldGun([](Weapon& w) { w.capacity = 12; });
  gun->ammo = 0;
  gun->Reload();
  const double began = gun->lastRealodAt;
  // The two waits straddle the four-second limit. At 3.9 s the gun is still empty, and at 4.1 s it
  // has been filled by force.
  Run(3.9);
  EXPECT_EQ(gun->ammo, 0);
  EXPECT_FALSE(gun->newMagazinePickedUp);
  Run(0.2);
  EXPECT_EQ(gun->ammo, 12);
  EXPECT_TRUE(gun->onReload);  // a fresh reload began
  EXPECT_GT(gun->lastRealodAt, began + 4);
  // The new reload has cleared the progress flags of the one that was forced through.
  EXPECT_FALSE(gun->newMagazineChanged);
}

TEST_F(FirearmTest, ReloadFetchesTheMagazineAndTheAnimationFinishesIt) {
  magazineHolder->transform().SetLocalPosition({0, -0.5f, 0});
  Weapon* gun = HeldGun([](Weapon& w) { w.capacity = 12; });
  gun->ammo = 0;
  gun->Reload();
  ASSERT_TRUE(gun->dropMagazine);
  // This and the next call stand for animation events: the old magazine is let go, then the
  // animator pauses while the hand fetches the new one. MagazineChanged and Cocked follow below
  // once it is back.
  gun->MagazineReleased();
  gun->StopAnimator();
  // Two seconds is short of the watchdog's four, so the flags checked next can only have been set
  // by the hand's own work.
  Run(2);
  EXPECT_TRUE(gun->newMagazinePickedUp);
  EXPECT_TRUE(gun->newMagazineReady);
  EXPECT_TRUE(gun->animator->enabled());
  gun->MagazineChanged();
  gun->Cocked();
  EXPECT_EQ(gun->ammo, 12);
  EXPECT_FALSE(gun->onReload);
  EXPECT_EQ(gun->magazine->gameObject()->parent(), gun->magazinePos.get());
}

TEST_F(FirearmTest, CasesStayInTheGunUntilTheReloadEjectsThemAll) {
  struct Case {
    bool stay;
    bool dropsCopy;
    int casesOnReload;
  };
  // A gun that keeps its cases drops no magazine copy and throws out all six at once. The other
  // kind leaves one magazine in its seat and ejects a single case per BulletOut.
  for (const Case& c : {Case{true, false, 6}, Case{false, true, 1}}) {
    SCOPED_TRACE(c.stay);
    Weapon* gun = HeldGun([&](Weapon& w) {
      w.capacity = 6;
      w.isBulletStay = c.stay;
    });
    gun->ammo = 0;
    gun->Reload();
    EXPECT_EQ(bool(gun->dropMagazine), c.dropsCopy);
    EXPECT_EQ(int(gun->magazinePos->children().size()), c.dropsCopy ? 1 : 0);
    // Cases from the previous round of the loop may still lie in the scene, so only the increase
    // is compared.
    const int before = LiveCount("Shell(Clone)");
    gun->BulletOut();
    EXPECT_EQ(LiveCount("Shell(Clone)") - before, c.casesOnReload);
    Destroy(gun->gameObject());
    engine.Frame(1.0f / 60);
  }
}

TEST_F(FirearmTest, FireModesAsTheShopNamesThem) {
  struct Case {
    bool automatic, autoCocking;
    int capacity;
    const char* mode;
  };
  // Self-cocking alone is not enough for SemiAuto: with a capacity of 1 the gun must be reloaded
  // after each shot and counts as Manual.
  for (const Case& c : {Case{true, true, 30, "FullAuto"}, Case{false, true, 7, "SemiAuto"},
                        Case{false, true, 1, "Manual"}, Case{false, false, 6, "Manual"}}) {
    Weapon w;
    w.automatic = c.automatic;
    w.autoCocking = c.autoCocking;
    w.capacity = c.capacity;
    EXPECT_EQ(w.FireMode(), c.mode);
  }
}

TEST_F(FirearmTest, EmptyGunStopsFiringInsteadOfShooting) {
  Body* row = Row();
  Weapon* gun = HeldGun([](Weapon& w) {
    w.automatic = w.autoCocking = true;
    w.capacity = 3;
  });
  gun->OpenFire();
  Run(1);
  EXPECT_EQ(gun->ammo, 0);
  EXPECT_FALSE(gun->onFire);
  // The chest is nearest and takes every shot, so three hits for three rounds show that the dry
  // trigger did no damage.
  EXPECT_EQ(Part(row, "ChestRb")->hitCount, 3);
}

TEST_F(FirearmTest, LaserBeamEndsWhereItsOwnBudgetOf200RunsOut) {
  GameObject* muzzle = GameObject::Create("Laser");
  auto* fx = muzzle->AddComponent<BulletFire>();
  fx->laser = Ref<SpriteRenderer>(GameObject::Create("Beam", muzzle)->AddComponent<SpriteRenderer>());
  GameObject* mask = GameObject::Create("Mask", muzzle);
  fx->laserMask = Ref<GameObject>(mask);
  Run(0.05);
  EXPECT_FLOAT_EQ(mask->transform().localPosition().x, BulletFire::kLaserMaskRest);  // nothing in the way
  Row();  // limbs 0.2 wide at x 2, 3, 4, 5
  Run(0.05);
  // The near edge of the limb at x 3 is 3 - 0.1 = 2.9. The first limb takes 100 of the 200 and
  // this one the rest, so the beam ends on its front face.
  EXPECT_NEAR(mask->transform().localPosition().x, 2.9f, 1e-3);  // the second limb spends the budget
  EXPECT_NEAR(fx->laser->transform().localScale().x, 2.9f, 1e-3);
}

TEST_F(FirearmTest, StreamFollowsTheMuzzleAndGoesWithIt) {
  Weapon* gun = HeldGun([](Weapon& w) {
    w.automatic = w.autoCocking = true;
    w.capacity = 50;
  });
  BulletFire* fx = gun->bulletFire.get();
  fx->gameObject()->SetActive(true);
  GameObject* stream = GameObject::Create("Stream", fx->gameObject());
  fx->ps = Ref<ParticleEmitter>(stream->AddComponent<ParticleEmitter>());
  gun->muzzle = Weapon::MuzzleKind::Stream;
  engine.Frame(1.0f / 60);
  EXPECT_EQ(stream->parent(), nullptr);  // detached into the world
  // The gun moves after the stream was detached, so matching positions show that it is being moved
  // along and does not simply inherit the place from a parent.
  gun->transform().SetPosition(Vec2{2, 1});
  gun->OpenFire();
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(fx->ps->IsEmitting());
  EXPECT_NEAR(stream->transform().position().x, fx->transform().position().x, 1e-4);
  gun->Stop();
  EXPECT_FALSE(fx->ps->IsEmitting());
  Destroy(gun->gameObject());
  engine.Frame(1.0f / 60);
  // Having no parent any more, the stream would outlive the gun unless the muzzle took it away
  // explicitly.
  EXPECT_EQ(GameObject::FindByName("Stream"), nullptr);
}

TEST_F(FirearmTest, OnlyAFallingMagazineLands) {
  Weapon* gun = HeldGun([](Weapon&) {});
  Magazine* seated = gun->magazine.get();
  ASSERT_NE(seated, nullptr);
  // A kinematic body stands for the seated state. MagazineReleased makes the dropped one dynamic,
  // and only then does a collision count as landing and detach it.
  seated->gameObject()->AddComponent<Rigidbody>()->SetBodyType(BodyType::Kinematic);
  seated->rb = Ref<Rigidbody>(seated->gameObject()->GetComponent<Rigidbody>());
  seated->OnCollisionEnter(Collision{});  // a corpse brushes the gun
  EXPECT_FALSE(seated->onGround);
  EXPECT_EQ(seated->gameObject()->parent(), gun->magazinePos.get());

  gun->ammo = 0;
  gun->Reload();
  Magazine* dropped = gun->dropMagazine.get();
  ASSERT_NE(dropped, nullptr);
  gun->MagazineReleased();
  EXPECT_EQ(dropped->rb->bodyType(), BodyType::Dynamic);
  dropped->OnCollisionEnter(Collision{});
  EXPECT_TRUE(dropped->onGround);
  EXPECT_EQ(dropped->gameObject()->parent(), nullptr);
}

TEST_F(FirearmTest, EmptyM1911SetsOffItsDeviceMoreSurelyWhenHurt) {
  struct Case {
    float health, chance;
  };
  // The figures fit 0.5 plus the missing health divided by 100, held between 0.5 and 1: 80 health
  // gives 0.5 + 0.2 = 0.7.
  for (const Case& c : {Case{100, 0.5f}, Case{80, 0.7f}, Case{50, 1}, Case{10, 1}, Case{150, 0.5f}})
    EXPECT_FLOAT_EQ(M1911CM::TriggerChance(c.health), c.chance) << c.health;

  auto device = GameObject::CreateDetached("Device");
  // At 40 health the chance is 1, which takes the luck out of the rest of the test.
  DO::Campaign().playerHealth = 40;
  player->transform().SetPosition(Vec2{3, 1});
  Weapon* gun = HeldGun([](Weapon& w) {
    w.autoCocking = true;
    w.capacity = 2;
  });
  auto* addOn = gun->gameObject()->AddComponent<M1911CM>();
  addOn->weapon = Ref<Weapon>(gun);
  addOn->deployObject = Ref<GameObject>(device.get());
  gun->ammo = 0;
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(addOn->triggered);
  Run(0.1);
  EXPECT_EQ(LiveCount("Device(Clone)"), 0);  // it goes off 0.2 s after the last round
  Run(0.2);
  ASSERT_EQ(LiveCount("Device(Clone)"), 1);
  EXPECT_NEAR(GameObject::FindByName("Device(Clone)")->transform().position().x, 3, 1e-4);
  Run(1);
  EXPECT_EQ(LiveCount("Device(Clone)"), 1);  // once per empty magazine
  // Fresh rounds clear triggered, so the next empty magazine can set the device off again.
  gun->ammo = 2;
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(addOn->triggered);
}

}  // namespace
}  // namespace weapons_test
