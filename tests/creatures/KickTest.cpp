#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "tests/creatures/ZombieFixture.h"

using namespace engine;

namespace {

// The player's kick: a collider named "KickCollider" under the player entering a limb.
class KickTest : public ZombieFixture {
 protected:
  void SetUp() override {
    ZombieFixture::SetUp();
    GameObject* foot = GameObject::Create("KickCollider", player->gameObject());
    foot->transform().SetLocalPosition({0, 50, 0});  // out of reach: the tests say which limbs it touches
    kick = foot->AddComponent<BoxCollider>();
    kick->SetTrigger(true);
  }
  // One kick: the player's counter starts again, then the foot touches `limbs` in order.
  void Kick(std::initializer_list<BodyPart*> limbs) {
    player->kickCount = 0;
    for (BodyPart* limb : limbs)
      if (limb) limb->OnTriggerEnter(kick);
  }
  BoxCollider* kick = nullptr;
};

TEST_F(KickTest, AKickTouchesAtMostKickTotalLimbs) {
  // One kick sweeps over the chest and head of a first zombie, then a second one's chest.
  struct Case {
    int kickTotal;
    bool firstReacts, secondReacts;
  } cases[] = {{0, false, false}, {1, true, false}, {2, true, true}};
  for (const Case& c : cases) {
    Zombie* first = Spawn("ZombieWalking", 0.5f);
    Zombie* second = Spawn("ZombieWalking", 0.6f);
    first->body->health = second->body->health = 1000;
    player->kickTotal = c.kickTotal;
    player->strength = 1;
    Kick({Limb(first, "ChestRb"), Limb(first, "HeadRb"), Limb(second, "ChestRb")});
    // A landed kick knocks the zombie down or back and makes it immune for 0.3 s.
    EXPECT_EQ(first->knockbackRestTime > 0, c.firstReacts) << "kickTotal " << c.kickTotal;
    EXPECT_EQ(second->knockbackRestTime > 0, c.secondReacts) << "kickTotal " << c.kickTotal;
    Destroy(first->gameObject());
    Destroy(second->gameObject());
    Frame();
  }
}

TEST_F(KickTest, HeadKicksKillWeakZombiesByStrengthAndCrawlersAlways) {
  struct Case {
    const char* what;
    float health, strength;
    bool crawling;
    const char* limb;
    bool dies;
  } cases[] = {
      {"250 health at strength 10 (25 < 30)", 250, 10, false, "HeadRb", true},
      {"250 health at strength 5 (50)", 250, 5, false, "HeadRb", false},
      {"a chest kick is never lethal on its own", 10, 10, false, "ChestRb", false},
      {"a crawler dies from any kicked limb", 1000, 1, true, "ChestRb", true},
  };
  for (const Case& c : cases) {
    Zombie* z = Spawn("ZombieWalking", 0.5f);
    if (c.crawling) z->CannotStandUp();
    z->body->health = c.health;
    player->strength = c.strength;
    player->kickTotal = 1;
    BodyPart* limb = Limb(z, c.limb);
    Ref<HingeJoint> joint(limb->hj.get());
    Kick({limb});
    EXPECT_EQ(z->body ? z->body->isDead : z->dead, c.dies) << c.what;
    EXPECT_EQ(z->dead, c.dies) << c.what;
    if (c.dies) {
      Frame();
      EXPECT_FALSE(joint) << c.what << ": the kicked limb flies off";
    }
    Destroy(z->gameObject());
    Frame();
  }
}

TEST_F(KickTest, KicksMissOtherLanesBrokenHeadsAndLimbsOutsideTheRule) {
  Zombie* z = Spawn("ZombieWalking", 0.5f);
  z->body->health = 10;
  player->strength = 10;
  player->kickTotal = 5;
  z->transform().SetPosition(Vec2{0.5f, 0.6f});  // a lane higher
  Kick({Limb(z, "HeadRb")});
  EXPECT_FALSE(z->dead);

  z->transform().SetPosition(Vec2{0.5f, 0});
  GameObject* head = z->gameObject()->FindDeep("HeadRb");
  head->SetName("HeadRbBroken");
  Kick({head->GetComponent<BodyPart>(), Limb(z, "ForeArmRb"), Limb(z, "CalfRb")});
  EXPECT_FALSE(z->dead);
  EXPECT_EQ(player->kickCount, 0);  // none of these counted as a kicked limb
}

TEST_F(KickTest, AKickFreesFromNothingButKnocksBackWithFallsForStrongPlayers) {
  struct Case {
    float strength;
    float health;
    int minFalls, maxFalls;  // out of 20 kicks
  } cases[] = {{7, 400, 20, 20}, {3, 400, 5, 15}, {7, 600, 0, 0}};
  for (const Case& c : cases) {
    int falls = 0;
    for (int i = 0; i < 20; ++i) {
      Zombie* z = Spawn("ZombieWalking", 0.5f);
      z->body->health = c.health;
      player->strength = c.strength;
      player->kickTotal = 1;
      Kick({Limb(z, "ChestRb")});
      ASSERT_FALSE(z->dead);
      Run(0.3);
      if (State(z) == "FallDownBack") ++falls;
      Destroy(z->gameObject());
      Frame();
    }
    EXPECT_GE(falls, c.minFalls) << "strength " << c.strength << " health " << c.health;
    EXPECT_LE(falls, c.maxFalls) << "strength " << c.strength << " health " << c.health;
  }
}

}  // namespace
