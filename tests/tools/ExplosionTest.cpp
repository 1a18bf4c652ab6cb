/*
 * Checks blasts, stuns, the thrown duck, burning ground and flamethrower flames against zombies
 * made of a root, a body and limbs. Many cases pass a collider straight to OnTriggerEnter, or a
 * limb to Touch, so distance and physics stay out of the result; others run the engine to test
 * time windows, contact or removal. Blast, Duck and Ground fill in an object while it is inactive
 * and activate it last. The duck and fire fixtures build on the blast fixture and register the
 * templates that their helpers fetch by name.
 */
#include <cmath>

#include "ToolFixture.h"
#include "bodies/BodyPartFire.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Time.h"
#include "tools/BurningArea.h"
#include "tools/DuckGrenade.h"
#include "tools/Explosion.h"
#include "tools/StunExplosion.h"
#include "weapons/FlamethowerFire.h"
#include "weapons/Weapon.h"

using namespace engine;

namespace {

class ExplosionTest : public ToolFixture {
 protected:
  // A default blast (damage 10, force 1000) going off at `x` now.
  Explosion* Blast(float x, float damage = 10) {
    // Nothing can run on the object before killzone and damage are set, because it is activated
    // last.
    GameObject* o = GameObject::Create("Explosion");
    o->SetActive(false);
    o->transform().SetPosition(Vec3{x, 0, 0});
    auto* zone = o->AddComponent<BoxCollider>();
    zone->SetSize({2, 2});
    zone->SetTrigger(true);
    // No test switches this zone on, so BlastAreaCatchesZombiesThroughPhysics passes only if the
    // blast enables it itself.
    zone->SetEnabled(false);
    auto* blast = o->AddComponent<Explosion>();
    blast->killzone = Ref<Collider>(zone);
    blast->damage = damage;
    o->SetActive(true);
    return blast;
  }
  // Blast and stun are given the root's collider, which stands for the whole zombie; fire works
  // limb by limb and uses Limb instead.
  static Collider* RootCollider(Zombie* z) { return z->gameObject()->GetComponent<Collider>(); }
};

// Damage is 10, so health 10 falls to exactly 0 and counts as dead, while 10.5 leaves 0.5.
// MakeZombie runs two frames, so both zombies are made before the blast; no frame runs afterwards,
// and the direct calls are the only hits.
TEST_F(ExplosionTest, TenHealthDiesAndTenAndAHalfSurvivesWithShares) {
  Zombie* dies = MakeZombie(1, 10);
  Zombie* lives = MakeZombie(1, 10.5f);
  Explosion* blast = Blast(0);
  blast->OnTriggerEnter(RootCollider(dies));
  blast->OnTriggerEnter(RootCollider(lives));
  EXPECT_TRUE(dies->body->isDead);
  for (auto& part : dies->body->bodyParts) {
    EXPECT_GE(part->damageShare, 0.2f);
    EXPECT_LE(part->damageShare, 1.0f);
  }
  EXPECT_FALSE(lives->body->isDead);
  EXPECT_NEAR(lives->body->health, 0.5f, 1e-5);
  EXPECT_TRUE(lives->isResting);  // knocked down by the blast
  for (auto& part : lives->body->bodyParts) {
    EXPECT_GE(part->damageShare, 0.1f);
    EXPECT_LE(part->damageShare, 0.5f);
  }
  // Each zombie is hit once per blast, however often its collider comes back.
  blast->OnTriggerEnter(RootCollider(lives));
  EXPECT_NEAR(lives->body->health, 0.5f, 1e-5);
}

TEST_F(ExplosionTest, SurvivorsReactByTheBlastsSideAndStrength) {
  struct Case {
    float blastX, damage, baseHealth;
    float power;
    const char* animation;
  } cases[] = {
      {2, 10, 100, 0, "fallDownFront"},  // blast to its right: on its face, no push
      {-2, 10, 100, 2000, "knockback"},    {-2, 7, 11, 2000, "knockback"},     // 7 < 0.7 x 11
      {-2, 7, 10, 2000, "fallDownBack"},                                       // 7 is not below 0.7 x 10
      {-2, 7, 9, 2000, "fallDownBack"},    {-2, 8, 10, 2000, "fallDownBack"},  // 8 is well past 0.7 x 10
      {0.5f, 10, 100, 0, "fallDownFront"},  // any blast to its right, however near
      {0, 10, 100, 2000, "knockback"},      // level with it: pushed back
  };
  // The victim stands at 0 and the force is 1000. A blast level with it or to its left gives a
  // power of 2000, twice the force; one to its right gives 0. Damage against 0.7 of base health
  // then picks the animation: for base 11 the limit is 7.7, so 7 knocks back, while for base 9 it
  // is 6.3, so 7 makes it fall.
  for (const Case& c : cases) {
    Explosion::Reaction r = Explosion::ReactionFor(c.blastX, 0, c.damage, c.baseHealth, 1000);
    EXPECT_EQ(r.power, c.power) << c.blastX << " " << c.damage << " " << c.baseHealth;
    EXPECT_EQ(r.animation, c.animation) << c.blastX << " " << c.damage << " " << c.baseHealth;
  }
}

TEST_F(ExplosionTest, KillZoneWorksOnlyForItsFirstFifthOfASecond) {
  // Both stand far off; their colliders are handed to the blast as if they entered.
  Zombie* early = MakeZombie(5, 50);
  // Made before the blast as well, because the two frames MakeZombie runs would otherwise use up
  // part of the kill zone's short life.
  Zombie* late = MakeZombie(5, 50);
  Explosion* blast = Blast(0);
  Ref<GameObject> blastObject(blast->gameObject());
  engine.RunFrames(2);
  blast->OnTriggerEnter(RootCollider(early));
  EXPECT_NEAR(early->body->health, 40, 1e-5);
  // Takes the blast past 0.2 s, so the second zombie keeps its 50 while the first dropped to 40.
  engine.RunGameSeconds(0.25);
  ASSERT_TRUE(blastObject);
  blast->OnTriggerEnter(RootCollider(late));
  EXPECT_NEAR(late->body->health, 50, 1e-5);
  engine.RunGameSeconds(6);
  EXPECT_FALSE(blastObject);  // the blast object is gone after its 6 s
}

TEST_F(ExplosionTest, BlastAreaCatchesZombiesThroughPhysics) {
  // The root box is 0.5 wide, so at 0.3 it spans 0.05 to 0.55, inside the zone's -1 to 1. Damage
  // 25 exceeds health 20, and 0.1 s lies within the kill zone's life.
  Ref<Zombie> z(MakeZombie(0.3f, 20));
  Blast(0, 25);
  engine.RunGameSeconds(0.1);
  ASSERT_TRUE(z);
  EXPECT_TRUE(z->dead);  // the brain has been told (its body went into the scenery)
}

TEST_F(ExplosionTest, LaunchHeightComesFromForceYUnlessARangeIsSet) {
  Explosion* blast = Blast(0);
  EXPECT_EQ(blast->AimHeight(), 1);
  blast->forceY = 3;
  EXPECT_EQ(blast->AimHeight(), 3);
  blast->randomForceY = {0.5f, 2};
  // Both start outside the range, so the first draw replaces them. If forceY were still used, hi
  // would be 3 and fail the upper bound.
  float lo = 10, hi = -10;
  for (int i = 0; i < 200; ++i) {
    float h = blast->AimHeight();
    lo = std::min(lo, h);
    hi = std::max(hi, h);
  }
  EXPECT_GE(lo, 0.5f);
  EXPECT_LE(hi, 2.0f);
  // The draws must also spread over the range: an even draw lands below 0.7 about 13% of the time,
  // so 200 of them missing it is practically impossible.
  EXPECT_LT(lo, 0.7f);
  EXPECT_GT(hi, 1.8f);
}

TEST_F(ExplosionTest, StunLastsARandomTimeAndTheAreaStopsAfterAFifthOfASecond) {
  Zombie* z = MakeZombie(0);
  GameObject* o = GameObject::Create("Stun");
  auto* stun = o->AddComponent<StunExplosion>();
  stun->minStunTime = 2;
  stun->maxStunTime = 3;
  engine.RunFrames(1);
  z->flummoxUntil = 1000;  // a longer stun is replaced
  stun->OnTriggerEnter(RootCollider(z));
  // flummoxUntil is a point in game time, not a length, so the bounds are counted from now.
  const float now = static_cast<float>(Time::time());
  EXPECT_GE(z->flummoxUntil, now + 2 - 1e-3);
  EXPECT_LE(z->flummoxUntil, now + 3 + 1e-3);
  engine.RunGameSeconds(0.25);
  // Just the component is expected to go. The test reads it through the raw pointer o, so the
  // object itself has to outlive it.
  EXPECT_EQ(o->GetComponent<StunExplosion>(), nullptr);
}

class DuckGrenadeTest : public ExplosionTest {
 protected:
  void SetUp() override {
    ExplosionTest::SetUp();
    Templates::Register("Test/DuckBlast", [] {
      auto o = GameObject::CreateDetached("DuckBlast");
      o->AddComponent<Explosion>();
      return o;
    });
  }
  // Builds a parent with the rigid body and a child with the collider and the grenade, and returns
  // the child. With mayRest false the body cannot sleep, so the grenade does not go off during a
  // test.
  DuckGrenade* Duck(bool mayRest, float x = 0) {
    GameObject* thrown = GameObject::Create("Thrown");
    thrown->SetActive(false);
    thrown->transform().SetPosition(Vec3{x, 0, 0});
    auto* rb = thrown->AddComponent<Rigidbody>();
    rb->SetSleepingAllowed(mayRest);
    rb->SetGravityScale(0);
    GameObject* child = GameObject::Create("Duck", thrown);
    child->AddComponent<CircleCollider>()->SetRadius(0.1f);
    auto* duck = child->AddComponent<DuckGrenade>();
    duck->rigidBody = Ref<Rigidbody>(rb);
    duck->explosion = Ref<GameObject>(const_cast<GameObject*>(Templates::Get("Test/DuckBlast")));
    // One different clip in each list, so the clip returned tells a hard bounce from a soft one.
    duck->bounceHardAudioClips = {AudioLibrary::Get("UI/Click")};
    duck->bounceSoftAudioClips = {AudioLibrary::Get("UI/Tick")};
    thrown->SetActive(true);
    return duck;
  }
};

TEST_F(DuckGrenadeTest, GoesOffOnlyAtRest) {
  // The parent is watched, since the whole thrown object must vanish and not just the child.
  Ref<GameObject> resting(Duck(true, -5)->gameObject()->parent());
  Ref<GameObject> restless(Duck(false, 5)->gameObject()->parent());
  engine.RunGameSeconds(3);
  EXPECT_FALSE(resting);
  EXPECT_TRUE(restless);  // never at rest, never goes off
  // A blast lasts 6 s, so the one set off within these 3 s is still there to be counted.
  EXPECT_EQ(GameObject::FindObjectsOfType<Explosion>().size(), 1u);
}

TEST_F(DuckGrenadeTest, BounceSoundsNeedTimeAndDistance) {
  DuckGrenade* duck = Duck(false);
  engine.RunGameSeconds(1);
  duck->transform().SetPosition(Vec3{1, 0, 0});
  ClipPtr first = duck->PlayBounceSound();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, AudioLibrary::Get("UI/Click"));  // moved more than 0.5: a hard bounce
  engine.RunGameSeconds(0.1);
  duck->transform().SetPosition(Vec3{2, 0, 0});
  EXPECT_EQ(duck->PlayBounceSound(), nullptr);  // only 0.1 s later
  engine.RunGameSeconds(0.2);
  // Distance is measured from x 1, where the last sound played. The refused call at x 2 must not
  // move that point, or 1.04 would be 0.96 away and sound like a hard bounce.
  duck->transform().SetPosition(Vec3{1.04f, 0, 0});
  EXPECT_EQ(duck->PlayBounceSound(), nullptr);  // 0.04 from the last sound
  duck->transform().SetPosition(Vec3{1.3f, 0, 0});
  EXPECT_EQ(duck->PlayBounceSound(), AudioLibrary::Get("UI/Tick"));  // a soft bounce
}

class FireAreaTest : public ExplosionTest {
 protected:
  void SetUp() override {
    ExplosionTest::SetUp();
    Templates::Register("Test/Fire", [] {
      auto fire = GameObject::CreateDetached("Fire");
      fire->AddComponent<BodyPartFire>();
      return fire;
    });
  }
  Ref<GameObject> FireTemplate() {
    return Ref<GameObject>(const_cast<GameObject*>(Templates::Get("Test/Fire")));
  }
  // The chance picks what is tested: 1 makes lighting certain, so an unlit limb was refused, and 0
  // leaves the push alone.
  BurningArea* Ground(float fireChance) {
    GameObject* o = GameObject::Create("BurningGround");
    o->SetActive(false);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize({2, 1});
    box->SetTrigger(true);
    auto* area = o->AddComponent<BurningArea>();
    area->fireCollider = Ref<Collider>(box);
    area->fire = FireTemplate();
    area->fireChance = fireChance;
    area->damage = 3;
    area->burstForce = 100;
    area->duration = 1;
    o->SetActive(true);
    return area;
  }
  static Collider* Limb(Zombie* z, int i) {
    return z->body->bodyParts[size_t(i)]->gameObject()->GetComponent<Collider>();
  }
};

TEST_F(FireAreaTest, LightsOnlyStrongUnburntLimbsWithinItsHeight) {
  Zombie* z = MakeZombie(0);
  BurningArea* area = Ground(1);
  BodyPart* strong = z->body->bodyParts[0].get();
  BodyPart* weak = z->body->bodyParts[1].get();
  weak->damageRatio = 0.5f;
  area->OnTriggerEnter(Limb(z, 0));
  area->OnTriggerEnter(Limb(z, 1));
  ASSERT_TRUE(strong->onFire);
  EXPECT_FALSE(weak->onFire);
  EXPECT_EQ(strong->onFire->damage, 3);
  // A burning limb is never lit again.
  BodyPartFire* first = strong->onFire.get();
  area->OnTriggerEnter(Limb(z, 0));
  // The same fire object and a count of one show that the fire was neither replaced nor doubled.
  EXPECT_EQ(strong->onFire.get(), first);
  EXPECT_EQ(strong->gameObject()->GetComponentsInChildren<BodyPartFire>().size(), 1u);

  // Built away from the area (physics would light them first), then handed to it.
  Zombie* far = MakeZombie(10);
  far->transform().SetPosition(Vec3{10, 1.5f, 0});  // further above the area than its 1 unit of height
  area->OnTriggerEnter(Limb(far, 0));
  EXPECT_FALSE(far->body->bodyParts[0]->onFire);
  // This one stays at ground height, so height cannot be what spares it.
  Zombie* proof = MakeZombie(10);
  proof->body->bodyParts[0]->isFireproof = true;
  area->OnTriggerEnter(Limb(proof, 0));
  EXPECT_FALSE(proof->body->bodyParts[0]->onFire);
}

TEST_F(FireAreaTest, PushesOnlyInItsFirstTenthOfASecond) {
  Zombie* early = MakeZombie(10);
  Zombie* steady = MakeZombie(10);
  steady->isWeaponKnockbackable = false;
  // All three zombies exist before the area does, as the frames each MakeZombie runs would eat
  // into the 0.1 s push.
  Zombie* late = MakeZombie(10);
  BurningArea* area = Ground(0);
  EXPECT_EQ(area->burstForce, 100);
  area->OnTriggerEnter(Limb(early, 0));
  area->OnTriggerEnter(Limb(steady, 0));
  EXPECT_TRUE(early->isResting);    // thrown down
  EXPECT_FALSE(steady->isResting);  // weapons cannot knock it back, nor can the burst
  engine.RunGameSeconds(0.15);
  EXPECT_EQ(area->burstForce, 0);
  area->OnTriggerEnter(Limb(late, 0));
  EXPECT_FALSE(late->isResting);  // later arrivals are not pushed
  // Brings the area to about 1.15 s, past its duration of 1. The collider is off by then, but the
  // object lingers and is gone only after the next wait.
  engine.RunGameSeconds(1);
  EXPECT_FALSE(area->fireCollider->enabled());  // the ground stops lighting fires after `duration`
  Ref<GameObject> o(area->gameObject());
  engine.RunGameSeconds(3);
  EXPECT_FALSE(o);
}

TEST_F(FireAreaTest, FlameSparesFireproofAndBurningLimbs) {
  auto* profile = GameObject::Create("Flamethrower")->AddComponent<Weapon>();
  profile->damage = 4;
  Zombie* z = MakeZombie(0);
  // Far more than the flame's damage, so the zombie outlives the hit and its limbs can still be
  // checked.
  z->body->health = 1000;
  auto make = [&](float passChance) {
    GameObject* o = GameObject::Create("Flame");
    auto* flame = o->AddComponent<FlamethowerFire>();
    flame->weapon = Ref<Weapon>(profile);
    flame->fire = FireTemplate();
    flame->fireChance = 1;
    flame->passChance = passChance;
    return flame;
  };
  BodyPart* proof = z->body->bodyParts[1].get();
  proof->isFireproof = true;
  FlamethowerFire* flame = make(0);
  flame->Touch(proof);
  EXPECT_NEAR(z->body->health, 1000, 1e-4);  // no hit, no fire
  EXPECT_FALSE(proof->onFire);
  // Pass chance 0 would absorb the flame on a real hit, so its survival shows the fireproof limb
  // was skipped altogether.
  EXPECT_FALSE(flame->gameObject()->destroyPending());

  BodyPart* chest = z->body->bodyParts[0].get();
  flame->Touch(chest);
  EXPECT_LT(z->body->health, 1000);
  EXPECT_TRUE(chest->onFire);
  // No frame runs in between, so the flame is still readable and removal shows as pending.
  EXPECT_TRUE(flame->gameObject()->destroyPending());  // pass chance 0: absorbed

  FlamethowerFire* second = make(0);
  BodyPartFire* lit = chest->onFire.get();
  second->Touch(chest);
  EXPECT_EQ(chest->onFire.get(), lit);
  EXPECT_FALSE(second->gameObject()->destroyPending());  // a burning limb never absorbs a flame
}

}  // namespace
