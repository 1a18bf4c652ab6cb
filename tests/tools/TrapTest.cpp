#include <functional>

#include "DefenceFixture.h"
#include "bodies/BodyPart.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tools/AnimalTrap.h"
#include "tools/ExplosiveDevice.h"
#include "tools/GroundSaw.h"
#include "tools/SpikeBarrier.h"

using namespace engine;

namespace {

using TrapTest = DefenceFixture;

// The trap holds the first walker of its lane, lets the next one pass, and at the
// next wave opens for a third while the first stays held.
TEST_F(TrapTest, HoldsExactlyOneZombieAndOpensAtTheNextWave) {
  Tool* tool = PlaceTool("AnimalTrap", 0, 4);
  AnimalTrap* trap = tool->gameObject()->GetComponentInChildren<AnimalTrap>(true);
  ASSERT_NE(trap, nullptr);
  Ref<Zombie> first(Spawn(1.5f, 4));
  Run(2.5);
  ASSERT_TRUE(first->IsTrapped());
  EXPECT_EQ(trap->trappedZombie.get(), first.get());
  EXPECT_TRUE(trap->close->activeSelf());
  EXPECT_FALSE(trap->open->activeSelf());
  const float heldAt = first->transform().position().x;
  Ref<Zombie> second(Spawn(1.5f, 4));
  Run(4);
  EXPECT_FALSE(second->IsTrapped());
  EXPECT_LT(second->transform().position().x, -1.5f) << "a snapped trap stopped another zombie";
  EXPECT_NEAR(first->transform().position().x, heldAt, 0.05f);

  game->onWaveStart.Invoke();
  EXPECT_FALSE(trap->trappedZombie);
  EXPECT_TRUE(trap->open->activeSelf());
  Ref<Zombie> third(Spawn(1.5f, 4));
  Run(2.5);
  EXPECT_TRUE(third->IsTrapped());
  EXPECT_TRUE(first->IsTrapped()) << "opening the trap freed the zombie it caught before";
  const auto trapped = Events("zombieTrapped");
  ASSERT_EQ(trapped.size(), 2u);
  EXPECT_EQ(trapped[0]["kind"], "ZombieWalking");
}

// A trapped zombie is let go by a kick or by losing a leg: the trap no longer holds it, its root
// moves with physics again and it walks (a legless one crawls) on towards the player.
TEST_F(TrapTest, AKickOrALostLegFreesATrappedZombieAndItWalksOn) {
  struct Case {
    const char* name;
    std::function<void(Zombie*)> free;
    const char* kind = "ZombieWalking";
  };
  const Case cases[] = {
      {"kicked",
       [this](Zombie* z) {
         player->kickCount = 0;
         z->body->gameObject()->FindDeep("ChestRb")->GetComponent<BodyPart>()->Kicked(player);
       }},
      {"a calf broken off",
       [](Zombie* z) {
         z->realSpeed = 2;  // fast on its feet: without a leg it crawls at the crawl's most
         z->body->gameObject()->FindDeep("CalfRb")->GetComponent<BodyPart>()->Break({0, 0});
       },
       "ZombieRunner"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tool* tool = PlaceTool("AnimalTrap", 0, 4);
    AnimalTrap* trap = tool->gameObject()->GetComponentInChildren<AnimalTrap>(true);
    Ref<Zombie> z(Spawn(1.5f, 4, c.kind));
    z->body->health = 10000;
    const bool wasTrigger = z->col->isTrigger();
    Run(2.5);
    ASSERT_TRUE(z->IsTrapped());
    c.free(z.get());
    EXPECT_EQ(z->col->isTrigger(), wasTrigger);
    EXPECT_FALSE(z->IsTrapped());
    EXPECT_FALSE(trap->trappedZombie);
    EXPECT_EQ(z->rb->bodyType(), BodyType::Dynamic);
    if (!z->isStandable) {
      EXPECT_LE(z->body->speed, 0.5f) << "a zombie without a leg crawls";
    }
    const float freedAt = z->transform().position().x;
    Run(8);
    EXPECT_LT(z->transform().position().x, freedAt - 0.5f) << "it stayed where the trap held it";
    Destroy(tool->gameObject());
    Destroy(z->gameObject());
    Frame();
  }
}

// Inside the strip a zombie walks at half its own speed, after it at its own again;
// a zombie of another lane keeps its pace.
TEST_F(TrapTest, SpikesSlowToTheFractionAndRestoreTheSpeedOnExit) {
  PlaceTool("SpikeBarrier", 0, 4);
  // A strip still being placed (a ghost) slows nothing.
  engine::GameObject* ghost =
      engine::Templates::Instantiate("Tools/SpikeBarrier", engine::Vec3{0, LaneY(5) + 0.1f, 0});
  ghost->GetComponent<Tool>()->OnPlace();
  Ref<Zombie> slowed(Spawn(2, 4));
  Ref<Zombie> other(Spawn(2, 7));
  Ref<Zombie> underGhost(Spawn(2, 5));
  for (Zombie* z : {slowed.get(), other.get(), underGhost.get()}) z->realSpeed = z->body->speed = 1.2f;
  float inside = -1, otherInside = -1, ghostInside = -1;
  float walkInside = -1, walkBefore = -1;  // the pace of the walk clip
  for (int i = 0; i < 60 * 8; ++i) {
    Frame();
    const float x = slowed->transform().position().x;
    const engine::AnimatorStateInfo walk = slowed->animator->GetCurrentStateInfo();
    if (walk.name == "Walk" && x > 1 && x < 1.5f) walkBefore = walk.speed;
    if (std::fabs(x) < 0.2f) inside = slowed->body->speed, walkInside = slowed->animator->GetFloat("speed");
    if (std::fabs(other->transform().position().x) < 0.2f) otherInside = other->body->speed;
    if (std::fabs(underGhost->transform().position().x) < 0.2f) ghostInside = underGhost->body->speed;
  }
  EXPECT_FLOAT_EQ(inside, 0.6f);
  EXPECT_FLOAT_EQ(otherInside, 1.2f);
  EXPECT_FLOAT_EQ(ghostInside, 1.2f);
  // The slow shows: the walk would play at half its pace on the strip.
  ASSERT_GT(walkBefore, 0);
  EXPECT_NEAR(walkInside, walkBefore * 0.5f, 0.01f);
  ASSERT_LT(slowed->transform().position().x, -1.5f);
  EXPECT_FLOAT_EQ(slowed->body->speed, 1.2f);
}

// A zombie standing on the blade loses a limb's worth every half second; a running
// dog on it jams the blade until it stops.
TEST_F(TrapTest, TheSawCutsEveryHalfSecondAndARunningDogJamsIt) {
  Tool* tool = PlaceTool("GroundSaw", 0, 4);
  GroundSaw* saw = tool->gameObject()->GetComponent<GroundSaw>();
  ASSERT_NE(saw, nullptr);
  Zombie* standing = Spawn(0, 4);
  standing->player = nullptr;  // stands still on the blade
  standing->body->health = 10000;
  std::vector<double> cuts;
  double last = saw->activeAt;
  for (int i = 0; i < 110; ++i) {  // 2.2 s
    Frame();
    if (saw->activeAt != last) cuts.push_back(last = saw->activeAt);
  }
  ASSERT_GE(cuts.size(), 4u);
  for (size_t i = 1; i < cuts.size(); ++i)
    EXPECT_NEAR(cuts[i] - cuts[i - 1], 0.5, Clock::kFixedStep + 1e-6);  // one frame late at most
  EXPECT_EQ(standing->body->lastHitBy, "GroundSaw");
  Destroy(standing->gameObject());
  Frame();
  Frame();

  Zombie* dog = Spawn(0, 4, "ZombieDog");
  dog->player = nullptr;
  dog->body->health = 10000;
  const double jammed = saw->activeAt;
  Run(1.5);
  EXPECT_EQ(saw->activeAt, jammed) << "the saw cut a running dog";
  dog->isMoveable = false;
  Run(0.6);
  EXPECT_GT(saw->activeAt, jammed);
}

// A mine ghost carried through a zombie does not arm; set down where one stands, it does.
TEST_F(TrapTest, AMineArmsOnlyOncePlaced) {
  GameObject* o = Templates::Instantiate("Tools/ClaymoreMine", Vec3{0, LaneY(4) + 0.1f, 0});
  Tool* mine = o->GetComponent<Tool>();
  ExplosiveDevice* device = o->GetComponentInChildren<ExplosiveDevice>(true);
  mine->OnPlace();
  Zombie* z = Spawn(0, 4);
  z->player = nullptr;
  Run(1);
  EXPECT_FALSE(device->actived);
  mine->Placed();
  Run(0.1);
  EXPECT_TRUE(device->actived);
}

}  // namespace

namespace {

// The grenade's blast reaches 1.6 units either side, on every lane: a walker whose root reaches into
// that box is hit, one standing clear of it is not.
TEST_F(TrapTest, AGrenadesBlastReachesItsBoxAndNoFurther) {
  struct Case {
    float x;
    int lane;
    bool hit;
  };
  const Case cases[] = {
      {1.2f, 4, true}, {-1.2f, 1, true}, {1.0f, 8, true}, {2.6f, 4, false}, {-2.6f, 7, false}};
  std::vector<Ref<Zombie>> zombies;
  for (const Case& c : cases) {
    zombies.emplace_back(Spawn(c.x, c.lane));
    zombies.back()->player = nullptr;  // they stand where they are put
    zombies.back()->body->health = 10000;
  }
  Templates::Instantiate("Effects/Explosion", Vec3{0, LaneY(4), 0});
  Run(0.5);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].x);
    ASSERT_TRUE(zombies[i]);
    EXPECT_EQ(zombies[i]->body->health < 10000, cases[i].hit) << "lane " << cases[i].lane;
  }
}

}  // namespace

namespace {

// The blade takes a limb that comes down on it from above; a limb below the blade, or one of a
// zombie whose feet are on another lane's row, is not its to cut.
TEST_F(TrapTest, TheSawTakesLimbsFromAboveOnItsOwnRowOnly) {
  Tool* tool = PlaceTool("GroundSaw", 0, 4);
  GroundSaw* saw = tool->gameObject()->GetComponent<GroundSaw>();
  ASSERT_NE(saw, nullptr);
  const float blade = saw->transform().position().y;
  struct Case {
    const char* name;
    int lane;
    float aboveBlade;
    bool taken;
  };
  const Case cases[] = {{"just above it", 4, 0.05f, true},
                        {"below it", 4, -0.05f, false},
                        {"above it from lane 6's row", 6, 0.05f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    saw->contactedBodyParts.clear();
    Zombie* z = Spawn(6, c.lane);
    z->player = nullptr;
    GameObject* limb = z->body->gameObject()->FindDeep("ForeArmRb");
    ASSERT_NE(limb, nullptr);
    limb->transform().SetPosition(Vec3{0, blade + c.aboveBlade, 0});
    saw->OnTriggerEnter(limb->GetComponent<Collider>());
    EXPECT_EQ(saw->contactedBodyParts.size(), c.taken ? 1u : 0u);
    Destroy(z->gameObject());
    Frame();
  }
}

}  // namespace
