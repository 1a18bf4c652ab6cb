// The dog, the tiger and the bear on a street with real zombie kinds.
#include <string>
#include <vector>

#include "creatures/Bear.h"
#include "creatures/Dog.h"
#include "creatures/PetTemplates.h"
#include "creatures/Tiger.h"
#include "creatures/ZombieTrap.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Time.h"
#include "tests/creatures/ZombieFixture.h"
#include "tools/Tool.h"
#include "tools/ToolTemplates.h"

using namespace engine;

namespace {

// An empty subclass of ZombieTrap, so that AddComponent has a type to create and Trapped gets a
// real trap to hold on to.
class TestTrap : public ComponentT<TestTrap, ZombieTrap> {};

class PetTest : public ZombieFixture {
 protected:
  void SetUp() override {
    ZombieFixture::SetUp();
    // Comes after the base set-up, which builds the street and the player; from here on MakePet
    // can find its "Pets/" templates.
    PetTemplates::Register();
  }
  /// A pet of `kind` at `at` after its first frame, not yet joined to the player.
  template <class T>
  T* MakePet(const char* kind, Vec3 at) {
    GameObject* o = Templates::Instantiate(std::string("Pets/") + kind, at, 0);
    // EXPECT_NE only records the failure and goes on, so the null check below does the returning.
    // Callers assert on the result again before using it.
    EXPECT_NE(o, nullptr) << kind;
    if (!o) return nullptr;
    // The pet's start-up has to run before the two timers are cancelled. Left running, they could
    // pick a new goal in the middle of a test that sets movePos or the state by hand.
    Frame();
    T* pet = o->GetComponent<T>();
    pet->CancelInvoke("GoToPlayer");
    pet->CancelInvoke("SetMove");
    // Puts the pet back where the caller asked, as the first frame may have moved it.
    o->transform().SetPosition(at);
    return pet;
  }
  /// The push a knock-down gave: the zombie's horizontal velocity.
  static float PushOf(Zombie* z) { return z->rb ? z->rb->velocity().x : 0; }
};

TEST_F(PetTest, DogGoesForTheValidZombieNearestThePlayer) {
  Dog* dog = MakePet<Dog>("Dog", {-4, -1, 0});
  ASSERT_NE(dog, nullptr);
  Zombie* far = Spawn("ZombieWalking", 12);
  Zombie* downed = Spawn("ZombieWalking", 6);
  Zombie* trapped = Spawn("ZombieWalking", 6.5f);
  Zombie* near = Spawn("ZombieWalking", 7);
  Zombie* farthest = Spawn("ZombieWalking", 14);
  downed->CannotMove();  // knocked down: layer 12
  trapped->Trapped(GameObject::Create("Trap")->AddComponent<TestTrap>());
  // The nearest valid one stands neither first nor last in the dog's list.
  for (Zombie* z : {far, near, downed, trapped, farthest}) dog->detectedZombies.emplace_back(z);
  Run(0.1);
  EXPECT_EQ(dog->targetZombie.get(), near);
  near->CannotMove();  // a target that stops being valid is dropped for the next best
  Run(0.1);
  EXPECT_EQ(dog->targetZombie.get(), far);
}

// Beyond 5 units the dog must always run back; at exactly 5 it already counts as near and chooses
// between strolling and sitting.
TEST_F(PetTest, DogWalksBackFromAfarAndSitsOrStrollsNearby) {
  Dog* dog = MakePet<Dog>("Dog", {0, -1, 0});
  ASSERT_NE(dog, nullptr);
  struct Case {
    float distance;
    bool runsBack;
  } cases[] = {{5.1f, true}, {5.0f, false}, {2, false}};
  for (const Case& c : cases) {
    int follows = 0, sits = 0;
    for (int i = 0; i < 200; ++i) {
      // Position, cooldown and state are all set again before each Update, so that the 200 rounds
      // are separate decisions and not one long walk.
      dog->transform().SetPosition(player->transform().position() + Vec3{c.distance, 0, 0});
      dog->actionCooldown = 0;
      dog->state = Dog::State::Idle;
      dog->Update();
      if (dog->state == Dog::State::Follow) {
        ++follows;
        if (c.runsBack)
          EXPECT_FLOAT_EQ(dog->move, 1);
        else
          EXPECT_TRUE(dog->move >= 0.2f && dog->move <= 0.5f) << dog->move;
      } else {
        ++sits;
        EXPECT_TRUE(dog->animator->GetBool("Sit"));
      }
    }
    if (c.runsBack) {
      EXPECT_EQ(follows, 200) << c.distance;
    } else {
      // With even odds 200 rounds give about 100 of each with a spread of about 7, so a bound of
      // 70 leaves some four spreads of room.
      EXPECT_GT(follows, 70) << c.distance;  // equally likely
      EXPECT_GT(sits, 70) << c.distance;
    }
  }
}

TEST_F(PetTest, MovePointsStayInTheStreetBand) {
  Dog* dog = MakePet<Dog>("Dog", {0, -1, 0});
  ASSERT_NE(dog, nullptr);
  for (float y : {5.0f, -9.0f, -1.0f}) {
    dog->SetMovePos({3, y, 0});
    dog->move = 1;
    dog->Move();
    EXPECT_GE(dog->movePos.y, Pet::kNoLanes.bottom);
    EXPECT_LE(dog->movePos.y, Pet::kNoLanes.top);
  }
  Tiger* tiger = MakePet<Tiger>("Tiger", {0, -1, 0});
  Bear* bear = MakePet<Bear>("Bear", {0, -1, 0});
  for (int i = 0; i < 100; ++i) {
    tiger->SetMove();
    bear->SetMove();
    for (float y : {tiger->movePos.y, bear->movePos.y}) {
      EXPECT_GE(y, Pet::kNoLanes.bottom);
      EXPECT_LE(y, Pet::kNoLanes.top);
    }
  }
}

// AttackHit is called directly, so neither the run-up nor the jump matters here. In the second row
// the dog faces left and the push still goes to +x: for a biting zombie the dog's facing does not
// decide. The last two rows differ only in the facing, and both the fall and the push turn with
// it.
TEST_F(PetTest, DogKnocksItsTargetDownAwayFromThePlayer) {
  struct Case {
    const char* kind;
    float x;         // the zombie's position; the player stands at 0
    bool biting;     // touching the player
    float dogScale;  // + faces right
    const char* state;
    float pushSign;
  } cases[] = {
      {"ZombieWalking", -0.5f, true, 1, "FallDownFront", 1},  // biting from the left
      {"ZombieWalking", 0.5f, true, -1, "FallDownBack", 1},   // biting from the right
      {"ZombieFat", 3, false, 1, "Knockback", 1},             // too heavy to throw
      {"ZombieDog", 3, false, 1, "Knockback", 1},             // a dog zombie
      {"ZombieWalking", 3, false, 1, "FallDownBack", 1},
      {"ZombieWalking", 3, false, -1, "FallDownFront", -1},
  };
  Dog* dog = MakePet<Dog>("Dog", {2, -1, 0});
  ASSERT_NE(dog, nullptr);
  for (const Case& c : cases) {
    Zombie* z = Spawn(c.kind, c.x);
    ASSERT_NE(z, nullptr);
    z->isTouchPlayer = c.biting;
    dog->transform().SetLocalScale({c.dogScale, 1, 1});
    dog->targetZombie = Ref<Zombie>(z);
    dog->AttackHit();
    // A hit lets go of the target, which is why each round has to set it again.
    EXPECT_FALSE(dog->targetZombie) << c.kind;
    Run(0.3);  // the knock-down's cross-fade
    EXPECT_EQ(State(z), c.state) << c.kind << " at " << c.x;
    // The product is positive only if the push has the expected sign: a velocity of -2 with sign
    // -1 gives 2, while no push at all gives 0 and fails.
    EXPECT_GT(PushOf(z) * c.pushSign, 0) << c.kind << " at " << c.x;
    EXPECT_EQ(z->body->lastHitBy, "Dog");
    Destroy(z->gameObject());
    Frame();
  }
  EXPECT_EQ(Events("petAttack").size(), std::size(cases));
}

// The zombie stands 1.5 units from the dog, near enough for a single frame to turn detection into
// an attack.
TEST_F(PetTest, DogJumpsOnceInReachAndRestsUntilTheJumpEnds) {
  Dog* dog = MakePet<Dog>("Dog", {2.5f, 0, 0});
  ASSERT_NE(dog, nullptr);
  Zombie* z = Spawn("ZombieWalking", 4);
  dog->detectedZombies.emplace_back(z);
  Frame();
  ASSERT_EQ(dog->state, Dog::State::Attack);
  Run(1.0);  // runs up, jumps, bites
  EXPECT_EQ(Events("petAttack").size(), 1u);
  EXPECT_TRUE(z->isResting);
  Run(1.0);  // the jump is over: back to following, and not at it again straight away
  EXPECT_FALSE(dog->isAttacking);
  // The count covers the whole test, so it must still be one after two seconds.
  EXPECT_EQ(Events("petAttack").size(), 1u);
}

TEST_F(PetTest, TigerAndBearKillsPayTheBountyTwice) {
  for (const char* kind : {"Tiger", "Bear"}) {
    for (bool canAttack : {true, false}) {
      // Income adds up over the four rounds, so it starts from zero for each pet and setting.
      game->dayIncome = 0;
      // Comparing with a std::string compares the text and not the pointers. The cast gives both
      // branches of the conditional a common type.
      MaulingPet* pet = kind == std::string("Tiger")
                            ? static_cast<MaulingPet*>(MakePet<Tiger>(kind, {3, 0, 0}))
                            : MakePet<Bear>(kind, {3, 0, 0});
      ASSERT_NE(pet, nullptr);
      Zombie* z = Spawn("ZombieRunner", 3.5f);
      // The contact is entered by hand, and the pet's goal is its own position, so the mauling
      // does not depend on how it walks.
      pet->contactedZombies = {Ref<Zombie>(z)};
      pet->movePos = pet->transform().position();
      pet->canAttack = canAttack;
      pet->lastAttack = -10;  // rested: the first touch is mauled at once
      Run(0.7);
      if (canAttack) {
        EXPECT_TRUE(z->dead) << kind;
        EXPECT_EQ(game->dayIncome, 2 * z->money) << kind;
        // Events of earlier rounds are still in the list, so only the last one belongs to this
        // kill.
        const auto died = Events("zombieDied");
        ASSERT_FALSE(died.empty());
        EXPECT_EQ(died.back()["by"], kind);
      } else {
        EXPECT_FALSE(z->dead) << kind << " may not attack";
        EXPECT_EQ(game->dayIncome, 0) << kind;
      }
      Destroy(pet->gameObject());
      Destroy(z->gameObject());
      Frame();
    }
  }
}

TEST_F(PetTest, TigerWalksToTheMilkOnlyWhileThePlayerStaysNearIt) {
  ToolTemplates::Register();
  Tiger* tiger = MakePet<Tiger>("Tiger", {0, -1, 0});
  ASSERT_NE(tiger, nullptr);
  GameObject* bowl = Templates::Instantiate("Tools/Milk", Vec3{-1, -1, 0}, 0);
  Frame();
  tiger->FindMilk();
  EXPECT_FALSE(tiger->milk);  // a bowl still being placed is no bowl yet
  bowl->GetComponent<Tool>()->Placed();
  tiger->FindMilk();
  ASSERT_EQ(tiger->milk.get(), bowl);
  // The bowl is at x = -1 and the player on the same height, so 0.99 is 1.99 units away and 1.0 is
  // exactly 2, which is already too far.
  struct Case {
    float playerX;
    bool toBowl;
  } cases[] = {{0, true}, {0.99f, true}, {1.0f, false}, {4, false}};
  for (const Case& c : cases) {
    player->transform().SetPosition(Vec3{c.playerX, -1, 0});
    tiger->SetMove();
    EXPECT_EQ(tiger->movePos.x == -1 && tiger->movePos.y == -1, c.toBowl) << c.playerX;
  }
  // By the bowl it sits only when the last attack is more than 5 s ago.
  for (auto [sinceAttack, sits] : {std::pair{6.0, true}, std::pair{4.0, false}}) {
    tiger->transform().SetPosition(Vec3{-1, -1, 0});
    // With its goal at its own position the tiger has arrived. Sit is cleared as well, or the
    // first round's result would carry over into the second.
    tiger->movePos = Vec3{-1, -1, 0};
    tiger->animator->SetBool("Sit", false);
    tiger->lastAttack = Time::time() - sinceAttack;
    tiger->Update();
    EXPECT_EQ(tiger->animator->GetBool("Sit"), sits) << sinceAttack;
  }
}

// The bear stands at x = 3, so the rows put a zombie ahead of it, level with it and behind it.
TEST_F(PetTest, BearDashThrowsDownWhatItRunsInto) {
  Bear* bear = MakePet<Bear>("Bear", {3, 0, 0});
  ASSERT_NE(bear, nullptr);
  struct Case {
    float x;
    const char* state;
    bool pushed;
  } cases[] = {{3.5f, "FallDownBack", true}, {3, "FallDownBack", true}, {2.5f, "FallDownFront", false}};
  for (const Case& c : cases) {
    Zombie* z = Spawn("ZombieWalking", c.x);
    z->transform().SetPosition(Vec3{c.x, 0, 0});  // it walked a little since it came
    bear->transform().SetPosition(Vec3{3, 0, 0});
    bear->isDash = true;  // mid-dash
    bear->move = 2;
    bear->OnTriggerEnter(z->col.get());
    Run(0.3);
    EXPECT_EQ(State(z), c.state) << c.x;
    // Only a push to +x counts as pushed; the last row says no more than that the velocity is not
    // positive.
    EXPECT_EQ(PushOf(z) > 0, c.pushed) << c.x;
    EXPECT_FALSE(z->body->isDead);
  }
  // None of the zombies was destroyed, so all three are still in contact and the bear has
  // something to maul when the next check says it must not.
  EXPECT_EQ(bear->contactedZombies.size(), std::size(cases));
  bear->isDash = true;
  bear->CheckAndAttack();  // no maul while dashing
  EXPECT_NE(bear->state, MaulingPet::State::attack);
}

}  // namespace
