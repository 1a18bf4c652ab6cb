// The chicken and its golden eggs, the banana peel and the bus.
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "bodies/Body.h"
#include "bodies/StrollController.h"
#include "creatures/Banana.h"
#include "creatures/Bus.h"
#include "creatures/Chicken.h"
#include "creatures/GoldenEgg.h"
#include "creatures/PetTemplates.h"
#include "engine/physics/Collider.h"
#include "state/SaveLoad.h"
#include "tests/creatures/ZombieFixture.h"

using namespace engine;

namespace {

class ChickenAndPropsTest : public ZombieFixture {
 protected:
  void SetUp() override {
    ZombieFixture::SetUp();
    // MakeChicken instantiates by a name under Pets/, so the pet templates have to be registered
    // before a test body runs.
    PetTemplates::Register();
  }
  Chicken* MakeChicken(const char* kind, Vec3 at) {
    GameObject* o = Templates::Instantiate(std::string("Pets/") + kind, at, 0);
    // One frame lets the new hen start up before the test touches her. The result is null when the
    // template or its Chicken component is missing, so callers assert on it.
    Frame();
    return o ? o->GetComponent<Chicken>() : nullptr;
  }
  static int CountNamed(const char* name) {
    int n = 0;
    // Looks only at root objects and needs the exact name, including the (Clone) that
    // instantiating adds. Destroyed objects may still count until a frame has run.
    for (GameObject* o : World::Current().roots())
      if (o->name() == name) ++n;
    return n;
  }
};

TEST_F(ChickenAndPropsTest, AHenLaysHerGoldenEggsThenDroppings) {
  Chicken* hen = MakeChicken("Chicken", {3, -1, 0});
  ASSERT_NE(hen, nullptr);
  hen->maxLayEgg = 2;
  // Four layings against a maximum of two: the first two give golden eggs, the rest droppings, and
  // layEggCount stays at 2.
  for (int i = 0; i < 4; ++i) {
    hen->DropEggStart();
    ASSERT_TRUE(hen->isDropEgg);
    hen->DropEggEnd();
  }
  Frame();
  EXPECT_EQ(CountNamed("GoldenEgg(Clone)"), 2);
  EXPECT_EQ(CountNamed("ChickenDropping(Clone)"), 2);
  EXPECT_EQ(hen->layEggCount, 2);
  // Between waves a laying is put off, not dropped.
  game->isWaveCleared = true;
  hen->DropEggStart();
  EXPECT_FALSE(hen->isDropEgg);
  // The put-off laying is a pending call of DropEggStart itself, so the hen tries again later
  // without help from outside.
  EXPECT_TRUE(hen->IsInvoking("DropEggStart"));
}

TEST_F(ChickenAndPropsTest, AHenStrollsAroundThePlayerFromTheStart) {
  player->transform().SetPosition(Vec3{-6, -1.2f, 0});
  Chicken* hen = MakeChicken("Chicken", {-6, -1.2f, 0});
  ASSERT_NE(hen, nullptr);
  const StrollController* stroller = hen->sc.get();
  EXPECT_EQ(stroller->followTarget.get(), player->gameObject());
  // Taking the player's position and the stroller's offset away from the destination leaves the
  // part that was picked at random, which has to lie within the radius on each axis.
  const Vec2 d = stroller->destination - player->transform().position().xy() - stroller->offset;
  EXPECT_LE(std::abs(d.x), stroller->radius.x + 1e-4f);
  EXPECT_LE(std::abs(d.y), stroller->radius.y + 1e-4f);
}

TEST_F(ChickenAndPropsTest, AnEggPaysItsGoldOnceWhenThePlayerWalksOverIt) {
  DO::Player().gold = 10;
  GameObject* egg = Templates::Instantiate("Effects/GoldenEgg", Vec3{2, 0, 0}, 0);
  // Copied now because the egg is destroyed when it is collected, and the pointer must not be used
  // after that.
  const int gold = egg->GetComponent<GoldenEgg>()->gold;
  ASSERT_GT(gold, 0);
  Run(0.2);
  EXPECT_EQ(DO::Player().gold, 10);  // too far: it stays
  player->transform().SetPosition(Vec3{1.6f, 0.4f, 0});
  Run(0.2);
  EXPECT_EQ(DO::Player().gold, 10 + gold);
  const std::optional<std::string> saved =
      SaveLoad::LoadString("Player");  // stored at once, not at the next shop
  ASSERT_TRUE(saved.has_value());
  // The fallback of -1 makes a record without a gold entry fail here, as it can never equal the
  // expected sum.
  EXPECT_EQ(nlohmann::json::parse(*saved).value("gold", -1), 10 + gold);
  EXPECT_EQ(CountNamed("GoldenEgg(Clone)"), 0);
  Run(0.2);
  EXPECT_EQ(DO::Player().gold, 10 + gold);
}

TEST_F(ChickenAndPropsTest, AWildHenTurnsUpWithTheDaysChanceSpreadOverItsWaves) {
  Chicken* hen = MakeChicken("WildChicken", {0, -1, 0});
  ASSERT_NE(hen, nullptr);
  EXPECT_FALSE(hen->gameObject()->activeSelf());  // waits hidden, silent and still
  EXPECT_FALSE(hen->body->enabled());
  EXPECT_FALSE(hen->sc->enabled());
  // A day's chance of 0.5 spread over 5 waves is 0.1 for each check. Over 2000 tries the share
  // strays by about 0.007, so the tolerance of 0.025 leaves ample room for chance.
  hen->deployChance = Curve::Constant(0.5f);
  game->waveTotal = 5;
  int shown = 0;
  for (int i = 0; i < 2000; ++i) {
    // Hidden again before each try, because a hen that is already out is not deployed a second
    // time and the tries would not be independent.
    hen->gameObject()->SetActive(false);
    hen->CheckAndDeploy();
    if (hen->gameObject()->activeSelf()) ++shown;
  }
  EXPECT_NEAR(shown / 2000.0, 0.1, 0.025);
  EXPECT_NEAR(hen->transform().position().x, player->transform().position().x + Chicken::kArrivalAhead,
              1e-4f);
  EXPECT_TRUE(hen->body->enabled());  // she clucks and strolls now
  EXPECT_TRUE(hen->sc->enabled());
  EXPECT_TRUE(hen->IsInvoking("DropEggStart"));
  hen->CheckAndDeploy();  // a hen already out never comes twice
  hen->deployChance = Curve::Constant(0);
  hen->gameObject()->SetActive(false);
  for (int i = 0; i < 100; ++i) hen->CheckAndDeploy();
  EXPECT_FALSE(hen->gameObject()->activeSelf());
}

TEST_F(ChickenAndPropsTest, AHenShotDownDiesAndLiesStill) {
  Chicken* hen = MakeChicken("Chicken", {3, -1, 0});
  ASSERT_NE(hen, nullptr);
  Body* body = hen->body.get();
  // Only the health is changed; the next frame has to notice it, report the death once and switch
  // off the strolling.
  body->health = 0;  // shot down
  Frame();
  EXPECT_EQ(Events("chickenDied").size(), 1u);
  EXPECT_FALSE(hen->sc->enabled());  // she lies still
}

TEST_F(ChickenAndPropsTest, ABananaHealsUpToFullHealthInTheCampaignOnly) {
  struct Case {
    bool playground;
    // A peel heals 25, as 50 to 75 shows, but 90 stops at 100 instead of reaching 115. In the
    // playground the health stays untouched.
    float before, after;
  } cases[] = {{false, 90, 100}, {false, 50, 75}, {true, 90, 90}};
  for (const Case& c : cases) {
    game->isPlayground = c.playground;
    DO::Campaign().playerHealth = c.before;
    GameObject* peel = Templates::Instantiate("Effects/BananaPeel", Vec3{2, 0, 0}, 0);
    Frame();
    EXPECT_FLOAT_EQ(DO::Campaign().playerHealth, c.after) << c.before << (c.playground ? " playground" : "");
    // The old peel must be gone before the next case sets its health, or two peels would be in the
    // scene at once.
    Destroy(peel);
    Frame();
  }
}

TEST_F(ChickenAndPropsTest, ThePeelTripsOnlyWalkingZombiesAndGoesAfterItsLastTrip) {
  GameObject* peel = Templates::Instantiate("Effects/BananaPeel", Vec3{5, 0, 0}, 0);
  Banana* banana = peel->GetComponent<Banana>();
  // With a maximum of 2 the first trip leaves the peel in place and the second removes it.
  banana->max = 2;
  Run(3.2);
  EXPECT_EQ(peel->layer(), ProjectLayers::kProjectile);
  EXPECT_FALSE(banana->col->enabled());  // settled
  // Zombies come from afar and are put on the peel once they are as each case needs.
  Zombie* downed = Spawn("ZombieWalking", 12);
  downed->CannotMove();
  Zombie* crawler = Spawn("ZombieCrippled", 12);
  crawler->CannotStandUp();
  Zombie* above = Spawn("ZombieWalking", 12);
  Zombie* first = Spawn("ZombieWalking", 12);
  Zombie* second = Spawn("ZombieWalking", 12);
  for (Zombie* z : {downed, crawler, above, first, second}) z->transform().SetPosition(Vec3{5, 0, 0});
  // Half a unit higher is enough to be spared, even though the trigger is called for this zombie
  // just as for the others.
  above->transform().SetPosition(Vec3{5, 0.5f, 0});  // a lane higher up
  // The trigger is called by hand, so the rules inside OnTriggerEnter are tested without relying
  // on the physics to report a contact. None of these three may use up a trip.
  for (Zombie* z : {downed, crawler, above}) banana->OnTriggerEnter(z->col.get());
  EXPECT_EQ(banana->count, 0);
  banana->OnTriggerEnter(first->col.get());
  EXPECT_EQ(banana->count, 1);
  EXPECT_TRUE(first->isResting);
  banana->OnTriggerEnter(second->col.get());
  // The second trip only asks for the peel's removal; a frame has to pass before it is gone from
  // the roots.
  Frame();
  EXPECT_EQ(CountNamed("BananaPeel(Clone)"), 0);
}

TEST_F(ChickenAndPropsTest, TheBusRunsOverZombiesAndHens) {
  GameObject* o = Templates::Instantiate("Props/Bus", Vec3{-3, 0, 0}, 0);
  Bus* bus = o->GetComponent<Bus>();
  Zombie* z = Spawn("ZombieWalking", 2);
  Chicken* hen = MakeChicken("Chicken", {2.5f, 0, 0});
  // A standing bus runs nobody over (the story's riders walk round it); a driving one does.
  bus->OnTriggerEnter(z->body->chest->GetComponent<Collider>());
  EXPECT_FALSE(z->dead);
  GameObject* wheel = bus->wheels.front().get();
  // Nothing but the driving changes between the two calls with the same chest collider, so the
  // speed alone decides whether the zombie dies.
  bus->Drive(4);
  bus->OnTriggerEnter(z->body->chest->GetComponent<Collider>());
  bus->OnTriggerEnter(hen->body->gameObject()->GetComponent<Collider>());
  EXPECT_TRUE(z->dead);
  const auto died = Events("zombieDied");
  ASSERT_EQ(died.size(), 1u);
  EXPECT_EQ(died[0]["by"], "Bus");
  EXPECT_EQ(Events("chickenDied").size(), 1u);
  // Driving turns the wheels, standing does not.
  Run(0.5);
  // Half a second at speed 4 is about 2 units; asking for more than 1.5 leaves room for how the
  // time falls into steps.
  EXPECT_GT(o->transform().position().x, -3 + 1.5f);
  EXPECT_LT(wheel->transform().localRotation(), -100);  // forwards: clockwise
  bus->Stop();
  // Read after Stop, so that any further turning during the next 0.2 seconds would show as a
  // difference.
  const float still = wheel->transform().localRotation();
  Run(0.2);
  EXPECT_FLOAT_EQ(wheel->transform().localRotation(), still);
}

}  // namespace
