/*
 * Runs real zombie kinds through their life on a street with one player: start-up scaling,
 * walking, bites, vomit, knock-downs, broken limbs and death. Most tests spawn a zombie, which
 * brings it past its first frame, then call a method such as Struck, Knockback or Attack directly
 * and step the clock with Frame or Run. Results are read from the zombie, its body, the player's
 * health or the shared game's counters. As day, mode, player and game outlive a zombie, tests that
 * loop over cases set them anew and usually destroy the zombie and run a frame before the next
 * case.
 */
#include <cmath>

#include "creatures/Vomit.h"
#include "creatures/ZombieAttractor.h"
#include "engine/base/Log.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Time.h"
#include "player/PlayerBody.h"
#include "tests/creatures/ZombieFixture.h"
#include "tools/Tool.h"
#include "world/SwapPool.h"

using namespace engine;

namespace {

class ZombieTest : public ZombieFixture {};

TEST_F(ZombieTest, StartUpScalesHealthBiteAndSpeedByTheDay) {
  // The rows above 1 lie on straight lines: health is 1 + (day - 30) / 150 and the bite 1 + (day -
  // 60) / 200. Day 78 gives 1 + 48 / 150 = 1.32 and 1 + 18 / 200 = 1.09. The playground row scales
  // both the same way but gets no extra speed.
  struct Case {
    int day;
    bool playground;
    float healthFactor, damageFactor, extraSpeed;
  } cases[] = {
      {1, false, 1, 1, 0},           {19, false, 1, 1, 0},     {20, false, 1, 1, 0.2f},
      {78, false, 1.32f, 1.09f, 6},  {180, false, 2, 1.6f, 6}, {260, false, 2.5333f, 2, 6},
      {100, true, 1.4667f, 1.2f, 0},
  };
  for (const Case& c : cases) {
    // Day and mode must be set before Spawn, since the start-up scaling is done by the time it
    // returns.
    SetDay(c.day);
    game->isPlayground = c.playground;
    Zombie* z = Spawn("ZombieWalking");
    ASSERT_NE(z, nullptr);
    const float base = z->speed;
    EXPECT_NEAR(z->body->health, 100 * c.healthFactor, 0.01f) << "day " << c.day;
    EXPECT_NEAR(z->damage, 20 * c.damageFactor, 0.01f) << "day " << c.day;
    const float drawn = z->realSpeed - c.extraSpeed;  // the start-up draw: base × [1, deviation]
    EXPECT_GE(drawn, base - 1e-4f) << "day " << c.day;
    EXPECT_LE(drawn, base * z->speedDeviation + 1e-4f) << "day " << c.day;
    EXPECT_FLOAT_EQ(z->body->speed, z->realSpeed);
    Destroy(z->gameObject());
    Frame();
  }
}

// A stain needs ground for the drops to land on, so the test lays a wide lane and puts each
// zombie's colliders on that lane's layer.
TEST_F(ZombieTest, EveryKindBleedsOntoItsOwnLane) {
  GameObject* lane = GameObject::Create("Lane");
  lane->SetTag("Ground");
  lane->SetLayer(ProjectLayers::kFirstGround + 2);
  lane->AddComponent<BoxCollider>()->SetSize({100, 0.1f});
  SwapPool::Clear();
  // Every template is built before any bleeds: building one must not cost the others their effects.
  for (const ZombieKind& kind : ZombieKinds::All())
    ASSERT_NE(Templates::Get("Zombies/" + kind.name), nullptr);
  for (const ZombieKind& kind : ZombieKinds::All()) {
    Zombie* z = Spawn(kind.name);
    ASSERT_NE(z, nullptr) << kind.name;
    z->body->SetColliderLayer(ProjectLayers::kFirstGround + 2);
    // Plenty of health, so that the shot only wounds and the zombie is still there to bleed.
    z->body->health = 1000;
    GameObject* chest = z->body->chest.get();
    ASSERT_NE(chest, nullptr) << kind.name;
    const Weapon gun = Gun(1, 1);
    chest->GetComponent<BodyPart>()->Struck(&gun, right, chest->transform().position().xy() + Vec2{0, 0.3f});
    GameObject* spray = GameObject::FindByName("ZombieBlood(Clone)");
    ASSERT_NE(spray, nullptr) << kind.name;
    // The mask must be exactly this one bit; a second bit would let the blood land on another lane
    // as well.
    EXPECT_EQ(
        spray->FindDeep("BulletHitBodyBlooding")->GetComponent<ParticleEmitter>()->collision.collidesWith,
        1u << (ProjectLayers::kFirstGround + 2))
        << kind.name;
    // Stains of earlier kinds may still be in the pool, so only the increase tells whether this
    // kind left one.
    const size_t before = SwapPool::CountOf(Templates::Get("Effects/BloodStain"));
    Run(2.5);
    EXPECT_GT(SwapPool::CountOf(Templates::Get("Effects/BloodStain")), before)
        << kind.name << " left no stain";
    EXPECT_EQ(GameObject::FindByName("ZombieBlood(Clone)"), nullptr) << "the spray goes after its life";
    Destroy(z->gameObject());
    Frame();
  }
}

TEST_F(ZombieTest, WalksTowardsThePlayerAndFacesIt) {
  player->transform().SetPosition(Vec2{-3, 0});
  Zombie* z = Spawn("ZombieWalking", 4);
  const float x0 = z->transform().position().x;
  Run(1);
  EXPECT_LT(z->transform().position().x, x0 - 0.5f);
  // A zombie faces left with a positive scale, the other way round from the dog in the pet tests.
  EXPECT_GT(z->transform().localScale().x, 0);  // faces left
  EXPECT_NEAR(z->playerDistance, std::fabs(z->transform().position().x + 3), 0.05f);
  player->transform().SetPosition(Vec2{20, 0});
  Run(0.5);
  EXPECT_LT(z->transform().localScale().x, 0);  // turned to the right
  EXPECT_EQ(game->zombies.size(), 1u);
}

// Day 11 is the first on which a knocked-down zombie is up again at once, and the playground keeps
// the long rest even on day 40.
TEST_F(ZombieTest, KnockdownWakesAtOnceFromDayElevenAndRestsBefore) {
  struct Case {
    int day;
    bool playground;
    bool awakeNextFrame;
  } cases[] = {{10, false, false}, {11, false, true}, {40, false, true}, {40, true, false}};
  for (const Case& c : cases) {
    SetDay(c.day);
    game->isPlayground = c.playground;
    int restingAfterAFrame = 0;
    // Ten zombies for each row, as a single one could pass by luck.
    for (int i = 0; i < 10; ++i) {
      Zombie* z = Spawn("ZombieWalking");
      z->Knockback(10, "kneelDown");
      EXPECT_TRUE(z->isResting);
      EXPECT_FALSE(z->isMoveable);
      EXPECT_EQ(z->gameObject()->layer(), ProjectLayers::kZombieStill);
      Frame();
      Frame();
      if (z->isResting) ++restingAfterAFrame;
      Destroy(z->gameObject());
    }
    // From day 11 none may still be resting after two frames. Before that, two of the ten may have
    // woken early.
    if (c.awakeNextFrame)
      EXPECT_EQ(restingAfterAFrame, 0) << "day " << c.day;
    else
      EXPECT_GE(restingAfterAFrame, 8) << "day " << c.day << (c.playground ? " playground" : "");
  }
}

TEST_F(ZombieTest, KnockbackWithoutAnimationOnlyPushesAndAKnockdownIgnoresHitsFor03s) {
  Zombie* z = Spawn("ZombieWalking");
  // An empty animation name asks for the push alone, so the zombie neither rests nor loses its
  // ability to move.
  z->Knockback(2000, "");
  EXPECT_FALSE(z->isResting);
  EXPECT_TRUE(z->isMoveable);
  Frame();
  // Walking towards the player at x = 0 would give a clearly negative velocity.
  EXPECT_GT(z->rb->velocity().x, -0.01f);  // pushed to +x

  BodyPart* chest = Limb(z, "ChestRb");
  const Weapon heavy = Gun(1, 5000);  // any roll succeeds
  chest->Struck(&heavy, right, Vec2{4, 1.2f});
  EXPECT_TRUE(z->isResting);
  const float restUntil = z->knockbackRestTime;
  // This is the moment up to which further hits knock nothing down, 0.3 s after the first one.
  EXPECT_NEAR(restUntil, Time::time() + 0.3, 1e-4);
  chest->Struck(&heavy, right, Vec2{4, 1.2f});
  EXPECT_FLOAT_EQ(z->knockbackRestTime, restUntil);  // the second hit within 0.3 s knocked nothing
}

TEST_F(ZombieTest, HeavyZombiesOnlyStaggerAndNeverLoseTheirLegsFromARoll) {
  Zombie* z = Spawn("ZombieFat");
  ASSERT_GT(z->health, 500);
  const Weapon heavy = Gun(1, 5000);
  for (const char* limb : {"CalfRb", "HeadRb", "ChestRb", "LeftThighRb"}) {
    Limb(z, limb)->damageShare = 0.5f;
    // Clears the immunity left by the previous limb's hit, which would otherwise swallow this one.
    z->knockbackRestTime = 0;
    Limb(z, limb)->Struck(&heavy, right, Vec2{4, 1});
    // Refilled each round so that the four hits cannot add up to a death.
    z->body->health = 1000;
    Run(0.3);  // a cross-fade under way finishes first
    EXPECT_EQ(State(z), "Knockback") << limb;
    EXPECT_TRUE(z->isStandable) << limb;
  }
}

TEST_F(ZombieTest, ACalfHitCripplesOnlyAboveAShareOfOneTenth) {
  struct Case {
    float share;
    bool crawls;
  } cases[] = {{0.1f, false}, {0.11f, true}};
  for (const Case& c : cases) {
    Zombie* z = Spawn("ZombieWalking");
    BodyPart* calf = Limb(z, "CalfRb");
    // With a health of 100 this books 10 damage in the first row and 11 in the second, just on and
    // just above the limit.
    calf->damageCount = c.share * z->health;  // the share is refreshed from the booked damage
    const Weapon heavy = Gun(0.01f, 5000);
    calf->Struck(&heavy, right, Vec2{4, 0.3f});
    Run(0.3);  // a cross-fade under way finishes first
    // Both rows fall on their front; only the second one also loses the ability to stand.
    EXPECT_EQ(State(z), "FallDownFront") << c.share;
    EXPECT_EQ(!z->isStandable, c.crawls) << c.share;
    if (c.crawls) {
      // A crawler is held to a speed of 0.5 at most, and the body's copy of the speed must follow.
      EXPECT_LE(z->realSpeed, 0.5f);
      EXPECT_FLOAT_EQ(z->body->speed, z->realSpeed);
      Run(1.5);
      EXPECT_EQ(State(z), "Crawl");
    }
    Destroy(z->gameObject());
    Frame();
  }
}

TEST_F(ZombieTest, BitesAreAtLeastTheirPauseApartAndMissUnplacedTools) {
  Zombie* z = Spawn("ZombieWalking");
  GameObject* target = player->gameObject();
  z->OnTriggerEnter(nullptr);  // nothing touched: ignored
  auto* area = target->AddComponent<BoxCollider>();
  z->OnTriggerEnter(area);
  EXPECT_TRUE(z->isTouchPlayer);
  EXPECT_TRUE(z->isAttackable);
  EXPECT_EQ(player->zombieContactCount, 1);
  const float start = DO::Campaign().playerHealth;
  int bites = 0;
  for (int i = 0; i < 50; ++i) {  // one attack event every physics step for a second
    const float before = DO::Campaign().playerHealth;
    // Called far more often than a bite is allowed. A call within the pause does nothing, so bites
    // are counted by the health they take.
    z->Attack();
    if (DO::Campaign().playerHealth < before) ++bites;
    Frame();
  }
  EXPECT_GE(bites, 1);
  EXPECT_LE(bites, 2);  // 1 s at one bite per 0.5 s at most
  EXPECT_LT(DO::Campaign().playerHealth, start);
  // Ends the contact with the player, so that the attacks below can only concern the barrier.
  z->OnTriggerExit(area);
  EXPECT_FALSE(z->isTouchPlayer);
  EXPECT_EQ(player->zombieContactCount, 0);

  // A tool that is not placed yet takes no bite.
  GameObject* barrier = GameObject::Create("Barrier");
  barrier->SetTag("Player");
  Tool* tool = barrier->AddComponent<Tool>();
  tool->health = 50;
  auto* toolArea = barrier->AddComponent<BoxCollider>();
  z->OnTriggerEnter(toolArea);
  // Longer than the pause between bites, so the barrier is spared for not being placed and not
  // because the zombie is still waiting.
  Run(1);
  z->Attack();
  EXPECT_FLOAT_EQ(tool->health, 50);
  // The barrier is already the target; only the damage is held back.
  EXPECT_EQ(z->attackTarget.get(), barrier);
  // Once placed it bears the bite.
  tool->damageable = true;
  tool->Placed();
  Run(0.6);
  z->Attack();
  EXPECT_LT(tool->health, 50);
}

// The chances are 0 and 1, so the outcome does not hang on a random draw. The second suit answers
// the bite with 30 damage, booked as a hit on the zombie's chest: 100 - 30 = 70.
TEST_F(ZombieTest, ASuitBitesBackAndArmourKeepsTheBloodIn) {
  struct Case {
    float armor, backlashChance;
    bool splash, backlash;
  } cases[] = {{0, 0, true, false}, {50, 1, false, true}};
  Frame();  // the player dresses in its own suit at its start; ours goes on after
  for (const Case& c : cases) {
    GameObject* suit = GameObject::Create("Suit", player->gameObject());
    PlayerBody* pb = suit->AddComponent<PlayerBody>();
    pb->armor = c.armor;
    pb->backlashChance = c.backlashChance;
    pb->backlashDamage = 30;
    player->body = Ref<PlayerBody>(pb);
    Zombie* z = Spawn("ZombieWalking");
    z->body->health = 100;
    z->OnTriggerEnter(player->gameObject()->AddComponent<BoxCollider>());
    // Lets the pause between bites run out, so that the attack below is a real bite.
    Run(0.6);
    z->Attack();
    BodyPart* chest = Limb(z, "ChestRb");
    EXPECT_EQ(GameObject::FindByName("ZombieBite(Clone)") != nullptr, c.splash) << "armour " << c.armor;
    EXPECT_EQ(chest->hitCount, c.backlash ? 1 : 0) << "armour " << c.armor;
    EXPECT_FLOAT_EQ(z->body->health, c.backlash ? 70 : 100) << "armour " << c.armor;
    if (c.armor > 0) {
      EXPECT_LT(pb->armor, c.armor);  // the armour took the bite
    }
    Destroy(z->gameObject());
    Destroy(suit);
    // Each round adds a collider to the player, and those left over would still be there for the
    // next zombie.
    for (BoxCollider* area : player->gameObject()->GetComponents<BoxCollider>()) Destroy(area);
    // Gives the first round's bite splash time to go, since the second round searches for it by
    // name and must find none.
    Run(3.1);
  }
}

TEST_F(ZombieTest, VomitHurtsThePlayerOnlyOnItsOwnLane) {
  Zombie* z = Spawn("ZombieWalking");
  ParticleEmitter* ps = z->body->vomitPs.get();
  ASSERT_NE(ps, nullptr);
  auto* vomit = ps->gameObject()->GetComponent<Vomit>();
  ASSERT_NE(vomit, nullptr);
  EXPECT_EQ(vomit->body.get(), z->body.get());
  // The event is made by hand with three particles entering at once, so the damage is three times
  // that of one particle and no spray has to be simulated.
  ParticleTriggerEvent event;
  event.emitter = ps;
  event.entered.resize(3);
  struct Case {
    float playerHeight;
    int hurts;
  } cases[] = {{0.2f, 3}, {0.5f, 0}};
  // The zombie stays at height 0: a player 0.2 higher is still in its lane, one 0.5 higher is not.
  for (const Case& c : cases) {
    player->transform().SetPosition(Vec2{0, c.playerHeight});
    const float before = DO::Campaign().playerHealth;
    vomit->OnParticleTrigger(event);
    EXPECT_NEAR(before - DO::Campaign().playerHealth, float(c.hurts) * Vomit::kParticleDamage, 1e-3f)
        << c.playerHeight;
  }
}

TEST_F(ZombieTest, BrokenLimbsDangleUnanimatedWithWhatHangsFromThem) {
  int broken = 0;
  for (int i = 0; i < 12; ++i) {
    Zombie* z = Spawn("ZombieCrippled");
    for (GameObject* arm :
         {z->gameObject()->FindDeep("LeftArmRbBroken"), z->gameObject()->FindDeep("RightArmRbBroken")}) {
      // An arm that did not break keeps its usual name, so the search returns null for it.
      if (!arm) continue;
      ++broken;
      EXPECT_EQ(arm->GetComponent<Rigidbody>()->bodyType(), BodyType::Dynamic);
      GameObject* forearm = arm->FindDeep("ForeArmRbBroken");
      ASSERT_NE(forearm, nullptr) << "the forearm hangs from the broken arm";
      EXPECT_EQ(forearm->GetComponent<Rigidbody>()->bodyType(), BodyType::Dynamic);
      // The animator must not drive the broken arm, or it would fight the physics that now moves
      // it. The head, checked below, is still animated.
      EXPECT_FALSE(z->animator->IsBound("Hips/ChestRb/" + arm->name()));
    }
    EXPECT_TRUE(z->animator->IsBound("Hips/ChestRb/HeadRb"));
    Destroy(z->gameObject());
    Frame();
  }
  // About 14 broken arms are expected from 24, so 6 is a wide lower bound that still shows the
  // loop tested something.
  EXPECT_GE(broken, 6);  // 0.6 per arm, 24 arms
}

TEST_F(ZombieTest, ADogThatLosesALegDiesInTheNextStep) {
  Zombie* dog = Spawn("ZombieDog");
  ASSERT_TRUE(dog->isDog);
  BodyPart* calf = Limb(dog, "CalfRb");
  ASSERT_NE(calf, nullptr);
  calf->damageCount = 1000;  // far above its break share
  const Weapon gun = Gun(1, 10);
  // Enough health to outlast the shot, so that the death can only come from the lost leg.
  dog->body->health = 1000;
  calf->Struck(&gun, right, Vec2{4, 0.2f});
  EXPECT_FALSE(dog->isStandable);
  // The leg is lost within the hit itself, but the dog dies only when the next frame runs.
  EXPECT_FALSE(dog->body->isDead);
  Frame();
  EXPECT_TRUE(dog->dead);
  EXPECT_EQ(game->zombieKillCount, 1);
}

TEST_F(ZombieTest, DyingPaysOnceAndTheCorpseGoesAfter15Seconds) {
  Zombie* z = Spawn("ZombieShield");
  // These references turn false once their object is destroyed, which is how the test sees the
  // corpse go.
  Ref<GameObject> root(z->gameObject());
  Ref<GameObject> shield(z->gameObject()->FindDeep("Shield"));
  ASSERT_TRUE(shield);
  EXPECT_EQ(game->zombies.size(), 1u);
  // Death is reported twice, through the body and through the zombie, and must be counted and paid
  // once.
  z->body->Die();
  z->Die();
  EXPECT_EQ(game->zombieKillCount, 1);
  EXPECT_EQ(game->dayIncome, z->money);
  EXPECT_TRUE(game->zombies.empty());
  ASSERT_TRUE(shield);
  EXPECT_EQ(shield->parent(), nullptr);  // the worn shield fell off
  // 14.9 s is just before the corpse's end, and the next 0.2 s carry the clock to 15.1.
  Run(14.9);
  EXPECT_TRUE(root);
  Run(0.2);
  EXPECT_FALSE(root);
}

TEST_F(ZombieTest, VomitComesEveryTenSecondsAndStopsForGoodFacingRight) {
  Zombie* z = Spawn("ZombieWalking");
  ASSERT_TRUE(z->body->vomitPs);
  player->transform().SetPosition(Vec2{1, 0});
  int vomits = 0;
  std::string last;
  for (int i = 0; i < int(25 / Clock::kFixedStep); ++i) {
    Frame();
    const std::string now = State(z);
    // Counts only the step in which the state is entered, as one vomit lasts for many steps.
    if (now == "ZombieVomit" && last != now) ++vomits;
    last = now;
    z->transform().SetPosition(Vec2{4, 0});  // keep it in range, facing the player
  }
  EXPECT_EQ(vomits, 2);  // at 10 s and 20 s

  // Out of range it does not vomit, but keeps its schedule.
  EXPECT_TRUE(z->IsInvoking("Vomit"));
  player->transform().SetPosition(Vec2{-20, 0});
  // Eleven seconds contain one due time of the ten-second cycle, so a vomit was really passed
  // over.
  Run(11);
  EXPECT_NE(State(z), "ZombieVomit");
  EXPECT_TRUE(z->IsInvoking("Vomit"));

  // Facing right when it comes due ends the cycle.
  player->transform().SetPosition(Vec2{z->transform().position().x + 3, 0});
  // Again long enough for one due time, now with the player on the right. The zombie turns round,
  // and the cycle ends.
  Run(11);
  EXPECT_FALSE(z->IsInvoking("Vomit"));
}

TEST_F(ZombieTest, AVomitDuringTheGetUpNoLongerLeavesItUnableToMove) {
  // The vomit used to cut the get-up clip short, and with it the CanMove at its end.
  SetDay(11);  // wakes at once
  Zombie* z = Spawn("ZombieWalking");
  player->transform().SetPosition(Vec2{1, 0});
  z->Knockback(10, "fallDownFront");
  Run(1.2);  // fallen and getting up
  // Makes sure that the vomit really falls into the get-up; with a zombie already up the test
  // would prove nothing.
  ASSERT_FALSE(z->isMoveable);
  // Called directly, since the regular schedule would come much too late for the get-up.
  z->Vomit();
  Run(3);
  EXPECT_TRUE(z->isMoveable) << State(z);
}

TEST_F(ZombieTest, AZombieLeftUnableToMoveIsGotUpByTheWatchdog) {
  struct Case {
    const char* name;
    bool byARule;  // a rule that never lets it go again, or a knock-down that ends by itself
  };
  for (const Case c :
       {Case{"left unable to move by a rule", true}, Case{"knocked down (rests up to 10 s)", false}}) {
    SCOPED_TRACE(c.name);
    Zombie* z = Spawn("ZombieWalking");
    player->transform().SetPosition(Vec2{-30, 0});  // far: nothing touches it
    // A new capture for each case, so that the first case's message cannot count for the second.
    Log::Capture log;
    if (c.byARule) {
      // No clip runs that would end this state, so only the watchdog can. It must still wait at 14
      // s and have acted by 30 s.
      z->CannotMove();
      Run(14);
      EXPECT_FALSE(z->isMoveable) << "the watchdog waits";
    } else {
      z->Knockback(10, "fallDownFront");
    }
    Run(16);
    EXPECT_TRUE(z->isMoveable);
    EXPECT_EQ(log.Contains("the watchdog gets it up"), c.byARule) << "a knock-down gets up by its own clips";
    Destroy(z->gameObject());
  }
}

TEST_F(ZombieTest, KindsWithoutVomitLoseTheirEmitter) {
  Zombie* z = Spawn("ZombieWalking");
  // Set after the start, so it changes nothing: this zombie keeps its schedule, as the last check
  // shows. The runner has no emitter and no schedule from its start.
  z->vomitChance = 0;  // as a kind with chance 0 starts
  Zombie* runner = Spawn("ZombieRunner");
  EXPECT_FALSE(runner->body->vomitPs);
  EXPECT_FALSE(runner->IsInvoking("Vomit"));
  EXPECT_TRUE(z->IsInvoking("Vomit"));
}

// An attractor for both kinds draws the dog but not the human, as the third row shows.
TEST_F(ZombieTest, AttractorsDrawTheirShareOfDogsOrHumans) {
  struct Case {
    bool forHuman, forDog;
    bool drawsHuman, drawsDog;
  } cases[] = {{true, false, true, false},
               {false, true, false, true},
               {true, true, false, true},
               {false, false, false, false}};
  for (const Case& c : cases) {
    Zombie* human = Spawn("ZombieWalking", 6);
    Zombie* dog = Spawn("ZombieDog", 6);
    // The seed decides whether a zombie can be drawn at all: 0.05 lies within the share, while the
    // 0.5 given to the third zombie lies outside it.
    human->randomSeed = dog->randomSeed = 0.05f;
    Zombie* unlucky = Spawn("ZombieWalking", 6);
    unlucky->randomSeed = 0.5f;
    GameObject* bait = GameObject::Create("Bait");
    bait->transform().SetPosition(Vec2{-4, 0});
    auto* attractor = bait->AddComponent<ZombieAttractor>();
    attractor->forHuman = c.forHuman;
    attractor->forDog = c.forDog;
    Run(1.05);
    EXPECT_EQ(human->tmpTarget.get() == bait, c.drawsHuman) << c.forHuman << c.forDog;
    EXPECT_EQ(dog->tmpTarget.get() == bait, c.drawsDog) << c.forHuman << c.forDog;
    EXPECT_FALSE(unlucky->tmpTarget);
    Destroy(bait);
    // The target must be dropped soon after the bait is gone, without waiting another second.
    Run(0.1);
    EXPECT_FALSE(human->tmpTarget);  // heads for the player again
    for (Zombie* z : {human, dog, unlucky}) Destroy(z->gameObject());
    Frame();
  }
}

TEST_F(ZombieTest, StunStopsSteeringUntilItRunsOut) {
  Zombie* z = Spawn("ZombieWalking", 6);
  z->Stun(1);
  const float x0 = z->transform().position().x;
  // Takes away the speed left from walking, which could carry the zombie on while it is stunned.
  z->rb->SetVelocity({0, 0});
  Run(0.8);
  EXPECT_NEAR(z->transform().position().x, x0, 0.05f);
  EXPECT_EQ(State(z), "Stunned");
  // The stun ends after 1 s, so about 0.8 s of this run are left for walking at least 0.2 units.
  Run(1);
  EXPECT_LT(z->transform().position().x, x0 - 0.2f);
}

}  // namespace
