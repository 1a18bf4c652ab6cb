/*
 * Checks how hits on single limbs add up to a zombie's damage, bleeding, dismemberment and death.
 * SetUp builds one detached ragdoll and Spawn clones it into the world, so a test that needs a
 * different limb changes the ragdoll first and spawns again. A hit goes in through
 * BodyPart::Struck, which books damage on the limb and takes health from the shared Body; the
 * tests then read both sides. Clean-up that takes time is checked after running frames on the
 * engine.
 */
#include <gtest/gtest.h>

#include <memory>

#include "FreshProcessTest.h"
#include "StubGameContext.h"
#include "bodies/Body.h"
#include "bodies/BodyPart.h"
#include "creatures/Zombie.h"
#include "engine/base/Random.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Templates.h"
#include "state/GameEvents.h"
#include "weapons/Weapon.h"

using namespace engine;

namespace {

// A small ragdoll: a zombie root with a chest, a head hinged to it and a thigh.
class BodyTest : public FreshProcessTest {
 protected:
  void SetUp() override {
    Random::Global().Seed(11);
    GameEvents::CaptureInMemory(true);
    game = StubGameContext::Create();
    auto root = GameObject::CreateDetached("Walker");
    root->AddComponent<Rigidbody>()->SetBodyType(BodyType::Kinematic);
    root->AddComponent<Body>();
    root->AddComponent<Zombie>()->health = 100;
    GameObject* chest = Limb(root.get(), "ChestRb", nullptr);
    Limb(chest, "HeadRb", chest);
    Limb(root.get(), "LeftThighRb", nullptr);
    ragdoll = std::move(root);
    gore = GameObject::CreateDetached("Gore");
    Spawn();
  }

  static GameObject* Limb(GameObject* parent, const char* name, GameObject* jointTo) {
    GameObject* o = GameObject::Create(name, parent);
    o->SetTag("Body");
    o->AddComponent<Rigidbody>()->SetBodyType(BodyType::Kinematic);
    o->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f});
    if (jointTo) o->AddComponent<HingeJoint>()->SetConnectedBody(jointTo->GetComponent<Rigidbody>());
    o->AddComponent<BodyPart>();
    return o;
  }

  // A fresh zombie in the world, with clean limbs (no random pre-bloodying).
  void Spawn() {
    // Limb pointers taken before this call belong to the old zombie, so tests fetch them again
    // with Part after spawning.
    if (zombie) Destroy(zombie);
    zombie = Templates::Instantiate(*ragdoll);
    body = zombie->GetComponent<Body>();
    body->bodyExplosionPs = Ref<GameObject>(gore.get());
    body->health = 100;
    for (auto& part : body->bodyParts) part->damageCount = part->damageShare = 0;
  }
  BodyPart* Part(const char* name) const { return zombie->FindDeep(name)->GetComponent<BodyPart>(); }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += Clock::kFixedStep) engine.Frame(Clock::kFixedStep);
  }
  static Weapon Gun(float damage, float stoppingPower) {
    Weapon w;
    w.damage = damage;
    w.stoppingPower = stoppingPower;
    w.muzzle = Weapon::MuzzleKind::Flash;
    return w;
  }

  Engine engine;
  StubGameContext* game = nullptr;
  // Declared after engine, so these templates are destroyed before it: members go in reverse
  // order. The plain pointers below own nothing and are replaced by each Spawn.
  std::unique_ptr<GameObject> ragdoll, gore;
  GameObject* zombie = nullptr;
  Body* body = nullptr;
  const Vec3 right{1, 0, 0};
  // Must not be the origin: a weapon hit at (0, 0) counts as having no position and cannot kill.
  const Vec2 at{0.5f, 1.5f};
};

TEST_F(BodyTest, WeaponDamageIsScaledByTheLimbAndTheShareShowsOnlyEarlierHits) {
  // Two hits of 33 × 2 = 66 leave 200 − 132 = 68, so the body outlives both. The share is 66 / 100
  // = 0.66, measured against the zombie's base health of 100 and not against this 200.
  body->health = 200;
  BodyPart* head = Part("HeadRb");
  head->damageRatio = 2;
  const Weapon gun = Gun(33, 10);
  head->Struck(&gun, right, at);
  EXPECT_FLOAT_EQ(body->health, 134);
  EXPECT_FLOAT_EQ(head->damageCount, 66);
  EXPECT_FLOAT_EQ(head->damageShare, 0);  // refreshed before the hit was booked
  head->Struck(&gun, right, at);
  EXPECT_FLOAT_EQ(head->damageShare, 0.66f);
  EXPECT_FLOAT_EQ(body->health, 68);
  EXPECT_EQ(head->hitCount, 2);
  EXPECT_FALSE(body->isDead);
}

TEST_F(BodyTest, HitWithoutPositionBooksDamageButNeverKills) {
  body->health = 10;
  const Weapon fire = Gun(33, 10);
  BodyPart* chest = Part("ChestRb");
  chest->Struck(&fire, right, Vec2{0, 0});
  EXPECT_FLOAT_EQ(body->health, -23);
  EXPECT_FALSE(body->isDead);
  chest->Struck(&fire, right, at);
  EXPECT_TRUE(body->isDead);
  EXPECT_TRUE(chest->dieForceAdded);
}

TEST_F(BodyTest, MissingWeaponIsIgnored) {
  Part("ChestRb")->Struck(nullptr, right, at);
  EXPECT_FLOAT_EQ(body->health, 100);
  EXPECT_EQ(Part("ChestRb")->hitCount, 0);
}

TEST_F(BodyTest, KillingHeadshotsBurstTheHeadOnlyAboveStoppingPower50) {
  struct Case {
    float stoppingPower;
    bool startsBroken;  // a broken head ("HeadRbBroken") is no head for these rules
    // Out of 40 rounds, 12 to 28 is a wide band around 20, so a burst is expected about half the
    // time. Stopping power 200 has the same band as 60: passing the threshold matters, not by how
    // much. Exactly 50 gives none.
    int minBursts, maxBursts;
  };
  for (const Case& c :
       {Case{60, false, 12, 28}, Case{50, false, 0, 0}, Case{200, false, 12, 28}, Case{200, true, 0, 0}}) {
    // Set on the ragdoll before spawning, so that each clone of this case starts with the same
    // chance of 1 or 0 and the head's name is certain.
    ragdoll->FindDeep("HeadRb")->GetComponent<BodyPart>()->brokenChance = c.startsBroken ? 1.0f : 0.0f;
    int bursts = 0;
    for (int i = 0; i < 40; ++i) {
      Spawn();
      engine.Frame(Clock::kFixedStep);  // limbs may start broken on their first frame
      GameObject* head = zombie->FindDeep(c.startsBroken ? "HeadRbBroken" : "HeadRb");
      ASSERT_NE(head, nullptr) << "stopping power " << c.stoppingPower;
      const Weapon gun = Gun(1000, c.stoppingPower);
      head->GetComponent<BodyPart>()->Struck(&gun, right, at);
      ASSERT_TRUE(body->isDead);
      if (GameObject* burst = GameObject::FindByName("Gore(Clone)")) {
        ++bursts;
        Destroy(burst);
      }
      engine.Frame(Clock::kFixedStep);
    }
    EXPECT_GE(bursts, c.minBursts) << "stopping power " << c.stoppingPower << " broken " << c.startsBroken;
    EXPECT_LE(bursts, c.maxBursts) << "stopping power " << c.stoppingPower << " broken " << c.startsBroken;
  }
}

TEST_F(BodyTest, BloodDropsLandOnTheLimbsOwnLane) {
  auto spray = GameObject::CreateDetached("Spray");
  GameObject::Create("BulletHitBodyBlooding", spray.get())->AddComponent<ParticleEmitter>();
  GameObject::Create("Mist", spray.get())->AddComponent<ParticleEmitter>();
  BodyPart* chest = Part("ChestRb");
  chest->struckEffect = Ref<GameObject>(spray.get());
  // The lane has to be known before the hit: lane 3 turns into the mask 1 << 3 = 8 on the copy's
  // blood emitter, while Mist keeps all 32 bits.
  body->SetColliderLayer(3);
  body->health = 1000;
  const Weapon gun = Gun(10, 10);
  chest->Struck(&gun, right, at);
  GameObject* copy = GameObject::FindByName("Spray(Clone)");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().position().xy(), at);
  EXPECT_EQ(copy->FindDeep("BulletHitBodyBlooding")->GetComponent<ParticleEmitter>()->collision.collidesWith,
            1u << 3);
  EXPECT_EQ(copy->FindDeep("Mist")->GetComponent<ParticleEmitter>()->collision.collidesWith, 0xFFFFFFFFu);
}

TEST_F(BodyTest, BloodOverlayFollowsTheShareAndNeverLeavesSoaked) {
  GameObject::Create("Blood", ragdoll->FindDeep("ChestRb"))->AddComponent<SpriteRenderer>();
  Spawn();
  BodyPart* chest = Part("ChestRb");
  ASSERT_NE(chest->bloodSpriteRenderer.get(), nullptr);
  for (int i = 0; i < 4; ++i) chest->bloodSprites.emplace_back(std::make_shared<SpriteImage>());
  // One limb goes through the rows in order. With four sprites the rising shares fit floor(share ×
  // 8): 0.12 gives 0, 0.125 gives 1, 0.3 gives 2 and 0.375 gives 3. The last two rows lower the
  // share and still expect sprite 3, so they must follow the soaked row.
  struct Case {
    float share;
    int sprite;
  } cases[] = {{0, 0}, {0.12f, 0}, {0.125f, 1}, {0.3f, 2}, {0.375f, 3}, {0.05f, 3}, {0, 3}};
  for (const Case& c : cases) {
    chest->damageShare = c.share;
    chest->UpdateBloodSpriteRenderer();
    EXPECT_EQ(chest->bloodSpriteRenderer->sprite, chest->bloodSprites[c.sprite]) << "share " << c.share;
  }
}

TEST_F(BodyTest, TornLimbsOnlyAboveTheirShareAndOnlyOnMoveableZombies) {
  struct Case {
    const char* what;
    float bookedDamage;  // on the thigh before the hit; zombie base health is 100
    float health;
    bool moveable;
    bool torn;
  } cases[] = {
      {"share above the limit", 150, 1000, true, true},
      {"share above the limit, killing hit", 150, 5, true, true},
      {"share at most the limit", 100, 1000, true, false},
      {"zombie that cannot be moved", 150, 5, false, false},
  };
  for (const Case& c : cases) {
    Spawn();
    zombie->GetComponent<Zombie>()->isMoveable = c.moveable;
    body->health = c.health;
    BodyPart* thigh = Part("LeftThighRb");
    // Struck refreshes the share before booking its own 10. A booked 150 gives 1.5 and tears the
    // limb; a booked 100 gives exactly 1.0, not 1.1, and leaves it on.
    thigh->damageCount = c.bookedDamage;
    const Weapon gun = Gun(10, 10);
    thigh->Struck(&gun, right, at);
    engine.Frame(Clock::kFixedStep);
    GameObject* flung = GameObject::FindByName("LeftThighRb(Clone)");
    EXPECT_EQ(flung != nullptr, c.torn) << c.what;
    EXPECT_EQ(zombie->FindDeep("LeftThighRb") == nullptr, c.torn) << c.what;
    if (flung) {
      ASSERT_NE(flung->GetComponent<Rigidbody>(), nullptr) << c.what;
      EXPECT_EQ(flung->GetComponent<Rigidbody>()->bodyType(), BodyType::Dynamic) << c.what;
      EXPECT_EQ(flung->GetComponent<BodyPart>(), nullptr) << c.what;
      // The piece is expected to vanish within this time, which also keeps it from being found by
      // name in the next row.
      Run(5.1f);
      EXPECT_EQ(GameObject::FindByName("LeftThighRb(Clone)"), nullptr) << c.what;
    }
  }
}

TEST_F(BodyTest, DyingRunsOnceAndLeavesScenery) {
  int onDie = 0;
  body->onDie.Add([&] { ++onDie; });
  const int kills = game->zombieKillCount;
  BodyPart* thigh = Part("LeftThighRb");
  body->Die();
  body->Die();
  EXPECT_EQ(onDie, 1);
  EXPECT_EQ(game->zombieKillCount, kills + 1);
  EXPECT_FLOAT_EQ(body->health, 0);
  GameObject* chest = zombie->FindDeep("ChestRb");
  EXPECT_EQ(chest->GetComponent<Rigidbody>()->bodyType(), BodyType::Dynamic);
  EXPECT_EQ(chest->tag(), "Ground");

  // A corpse takes no further hits, even before its limbs' bookkeeping is gone.
  const Weapon gun = Gun(10, 10);
  thigh->Struck(&gun, right, at);
  EXPECT_FLOAT_EQ(body->health, 0);
  EXPECT_EQ(thigh->hitCount, 0);

  // One frame strips the Body and the chest's BodyPart, so `body` must not be read from here on.
  // The chest object itself stays, which is why its pointer is still used below.
  engine.Frame(Clock::kFixedStep);
  EXPECT_EQ(zombie->GetComponent<Body>(), nullptr);
  EXPECT_EQ(chest->GetComponent<BodyPart>(), nullptr);
  EXPECT_NE(chest->GetComponent<Rigidbody>(), nullptr);  // falls as a ragdoll for a while
  Run(5.1f);
  EXPECT_EQ(chest->GetComponent<Rigidbody>(), nullptr);
  EXPECT_EQ(chest->GetComponent<HingeJoint>(), nullptr);
}

TEST_F(BodyTest, LaneLayerMovesLimbsWhileAlive) {
  body->SetColliderLayer(3);
  // Lane 3 puts limbs on layer 3 + 8 = 11. After death the request for lane 5 would give 13, but
  // the corpse stays on 11.
  for (const char* name : {"ChestRb", "HeadRb", "LeftThighRb"})
    EXPECT_EQ(zombie->FindDeep(name)->layer(), 11) << name;
  body->Die();
  body->SetColliderLayer(5);
  EXPECT_EQ(zombie->FindDeep("HeadRb")->layer(), 11);
}

TEST_F(BodyTest, OnlyLaneStripsMoveTheBodyNotCorpsesTaggedGround) {
  // The lane strip must come first: layer 18 plus 8 moves the limbs to 26. The other two touches
  // are to be ignored, so they expect the 26 it left behind; taking layer 0 as a lane would give
  // 8.
  struct Case {
    const char* what;
    int touchedLayer;
    int limbLayer;  // afterwards
  } cases[] = {
      {"a lane strip", 18, 26},
      {"a corpse's limb on a body layer", 27, 26},
      {"untagged scenery on layer 0", 0, 26},
  };
  for (const Case& c : cases) {
    GameObject* other = GameObject::Create("Other");
    other->SetTag("Ground");
    other->SetLayer(c.touchedLayer);
    auto* col = other->AddComponent<BoxCollider>();
    body->OnTriggerEnter(col);
    EXPECT_EQ(zombie->FindDeep("ChestRb")->layer(), c.limbLayer) << c.what;
    Destroy(other);
  }
}

TEST_F(BodyTest, RawHitKillsAndPushesOnce) {
  // The overload without a weapon takes the damage itself. Health drops from 15 to 5 and then to
  // −5, so only the second hit, the one with a push, kills.
  body->health = 15;
  BodyPart* chest = Part("ChestRb");
  chest->Struck(10, at, Vec2{0, 0});
  EXPECT_FLOAT_EQ(chest->damageCount, 10);
  EXPECT_FALSE(body->isDead);
  chest->Struck(10, at, Vec2{50, 0});
  EXPECT_TRUE(body->isDead);
  EXPECT_TRUE(chest->dieForceAdded);
  EXPECT_FLOAT_EQ(chest->damageShare, 0.1f);  // the old count over base health
}

}  // namespace
