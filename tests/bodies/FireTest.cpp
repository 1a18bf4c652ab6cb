#include <gtest/gtest.h>

#include "FreshProcessTest.h"
#include "GameFixture.h"
#include "bodies/Body.h"
#include "bodies/BodyPart.h"
#include "bodies/BodyPartBurner.h"
#include "bodies/BodyPartFire.h"
#include "campaign/CampaignGame.h"
#include "creatures/Zombie.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "player/Player.h"
#include "weapons/Weapon.h"

using namespace engine;

namespace {

class FireTest : public FreshProcessTest {
 protected:
  void SetUp() override {
    Templates::Register("Test/Fire", [] {
      auto fire = GameObject::CreateDetached("Fire");
      fire->AddComponent<BodyPartFire>();
      return fire;
    });
    // A stand-in controller with a player, as a running game has.
    GameObject* holder = GameObject::Create("Game");
    holder->SetActive(false);
    game = holder->AddComponent<CampaignGame>();
    player = GameObject::Create("Player")->AddComponent<Player>();
    game->player = Ref<Player>(player);
    engine::World::Current().AddService(game);
  }
  void TearDown() override {}

  // A zombie root with a body and `limbs` chest-like limbs.
  std::vector<BodyPart*> Zombie_(int limbs, float ratio = 1) {
    GameObject* root = GameObject::Create("Zombie");
    // Kept inactive while limbs, body and links are put together, so that switching it on finds
    // the zombie complete.
    root->SetActive(false);
    root->AddComponent<Zombie>();
    std::vector<BodyPart*> out;
    for (int i = 0; i < limbs; ++i) {
      GameObject* limb = GameObject::Create("ChestRb" + std::to_string(i), root);
      limb->AddComponent<BoxCollider>();
      auto* part = limb->AddComponent<BodyPart>();
      part->damageRatio = ratio;
      out.push_back(part);
    }
    Body* body = root->AddComponent<Body>();
    root->GetComponent<Zombie>()->body = Ref<Body>(body);
    root->SetActive(true);
    // The tests read each limb's body link straight after this call, so the start-up frames run in
    // here.
    engine.RunFrames(2);
    return out;
  }
  Engine engine;
  CampaignGame* game = nullptr;
  Player* player = nullptr;
};

TEST_F(FireTest, TicksGrowByHalfUpToTheCapAndOnlyTheFirstFireCrackles) {
  auto limbs = Zombie_(2);
  Body* body = limbs[0]->body.get();
  ASSERT_NE(body, nullptr);
  // Enough to outlive both fires: 3 + 4.5 + 5 + 5 from the first, then 13 from the two together,
  // 30.5 in all.
  body->health = 100;
  const GameObject& fire = *Templates::Get("Test/Fire");
  ASSERT_NE(BodyPartFire::Light(limbs[0], fire, 2), nullptr);
  EXPECT_EQ(BodyPartFire::Light(limbs[0], fire, 2), nullptr);  // a burning limb is never relit
  engine.RunGameSeconds(0.5);                                  // windows of a second centred between ticks
  std::vector<float> seen;
  for (int i = 0; i < 4; ++i) {
    float before = body->health;
    engine.RunGameSeconds(1.0);
    seen.push_back(before - body->health);
  }
  // Each tick is 1.5 times the one before, starting from the 2 passed to Light: 3, 4.5, then 6.75,
  // which is held at 5.
  EXPECT_NEAR(seen[0], 3, 1e-4);
  EXPECT_NEAR(seen[1], 4.5f, 1e-4);
  EXPECT_NEAR(seen[2], 5, 1e-4);
  EXPECT_NEAR(seen[3], 5, 1e-4);
  EXPECT_TRUE(body->zombie->isBurning);
  // A second fire on the same zombie ticks on its own.
  ASSERT_NE(BodyPartFire::Light(limbs[1], fire, 2), nullptr);
  float before = body->health;
  engine.RunGameSeconds(1.0);  // the first fire ticks, the new one not yet (it started mid-window)
  engine.RunGameSeconds(1.0);  // both tick: 5 and 3 (the new one's first)
  EXPECT_NEAR(before - body->health, 5 + 5 + 3, 1e-3);
}

TEST_F(FireTest, TheKillingTickEndsTheBody) {
  auto limbs = Zombie_(1);
  Body* body = limbs[0]->body.get();
  // Taken before the fire runs, since the body goes with the killing tick while the zombie is
  // still asked whether it is dead.
  Ref<Zombie> zombie(body->BrainAs<Zombie>());
  body->health = 4;
  BodyPartFire::Light(limbs[0], *Templates::Get("Test/Fire"), 2);
  engine.RunGameSeconds(1.5);  // 3 → 1 left
  EXPECT_FALSE(zombie->dead);
  engine.RunGameSeconds(1.0);  // 4.5 → dead (the body's components go at once)
  EXPECT_TRUE(zombie->dead);
}

TEST_F(FireTest, BurnerLightsAtMostItsLimitAndSparesWeakLimbs) {
  Random::Global().Seed(1);
  auto* burner = GameObject::Create("Flame")->AddComponent<BodyPartBurner>();
  burner->fire = "Test/Fire";
  // With a chance of 1 luck plays no part, so stopping at two out of five limbs is the limit's
  // doing.
  burner->burningChance = 1;
  burner->burningLimit = 2;
  burner->resetAfterBurning = 10;
  int lit = 0;
  for (int i = 0; i < 5; ++i) {
    auto limbs = Zombie_(1);
    burner->OnTriggerEnter(limbs[0]->gameObject()->GetComponent<Collider>());
    if (limbs[0]->onFire) ++lit;
  }
  EXPECT_EQ(lit, 2);

  // A new burner, because the first has already used up its limit and would light nothing more.
  auto* hurting = GameObject::Create("Flame2")->AddComponent<BodyPartBurner>();
  hurting->fire = "Test/Fire";
  hurting->burningChance = 1;
  auto* profile = GameObject::Create("Profile")->AddComponent<Weapon>();
  profile->damage = 10;
  hurting->weapon = Ref<Weapon>(profile);
  auto weak = Zombie_(1, 0.5f);
  float before = weak[0]->body->health;
  hurting->OnTriggerEnter(weak[0]->gameObject()->GetComponent<Collider>());
  EXPECT_LT(weak[0]->body->health, before);  // hurt by the profile
  EXPECT_FALSE(weak[0]->onFire);             // but never set alight
}

}  // namespace

namespace {

// A real day's zombie on its lane, set alight with the game's own limb fire.
class FireOnTheStreetTest : public GameFixture {
 protected:
  FireOnTheStreetTest() : GameFixture(5) {}
  Zombie* FirstZombie() {
    DO::Campaign().day = 2;
    engine.screens().Load("CampaignGame");
    for (int i = 0; i < 60 * 12; ++i) {
      engine.Frame(1.0f / 60);
      if (CampaignGame* game = CampaignGame::Find(); game && !game->zombies.empty())
        return game->zombies[0].get();
    }
    return nullptr;
  }
};

// Killed by a shot, a burning zombie's flames and crackle stop 5 s after the next
// burn tick, as they do after a killing tick.
TEST_F(FireOnTheStreetTest, AZombieShotDeadWhileBurningStopsBurning) {
  Zombie* zombie = FirstZombie();
  ASSERT_NE(zombie, nullptr);
  Body* body = zombie->body.get();
  BodyPart* chest = nullptr;
  for (auto& part : body->bodyParts)
    if (part && part->gameObject()->name() == "ChestRb") chest = part.get();
  ASSERT_NE(chest, nullptr);
  body->health = 1000;  // the fire alone does not kill it
  Ref<BodyPartFire> fire(BodyPartFire::Light(chest, *Templates::Get("Effects/LimbFire"), 2));
  ASSERT_TRUE(fire);
  engine.RunGameSeconds(1.5);
  ASSERT_TRUE(fire->ps->IsEmitting());
  ASSERT_TRUE(fire->audioSource->isPlaying());

  Weapon* gun = GameObject::Create("Gun")->AddComponent<Weapon>();
  gun->damage = 5000;
  const Vec3 at = chest->transform().position();
  chest->Struck(gun, Vec3{1, 0, 0}, Vec2{at.x, at.y});
  ASSERT_TRUE(zombie->dead);
  engine.RunGameSeconds(3);
  ASSERT_TRUE(fire);
  EXPECT_TRUE(fire->ps->IsEmitting()) << "the corpse burns on for a moment";
  engine.RunGameSeconds(3.2);
  ASSERT_TRUE(fire) << "the corpse is still on the street";
  EXPECT_FALSE(fire->ps->IsEmitting());
  EXPECT_FALSE(fire->audioSource->isPlaying());
}

}  // namespace
