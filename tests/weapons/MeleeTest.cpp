/*
 * Tests melee blows by calling Attack to open a swing and then Contact with a limb's collider, so
 * no animation or physics overlap is needed. Attack must come first because the hit count is kept
 * per swing. Random effects are pinned with chances of 0 or 1, and the one that stays random is
 * judged over many tries.
 */
#include "WeaponFixture.h"
#include "engine/physics/Collider.h"
#include "weapons/MeleeWeapon.h"

namespace weapons_test {
namespace {

class MeleeTest : public WeaponFixture {
 protected:
  // The blade is a child of the player and knows its wielder before configure runs, so a test can
  // override any field. The object's name matters too: a BaseballBat pushes differently from a
  // Crowbar.
  MeleeWeapon* Blade(const std::function<void(MeleeWeapon&)>& configure, const std::string& name = "Knife") {
    GameObject* o = GameObject::Create(name, player->gameObject());
    MeleeWeapon* m = o->AddComponent<MeleeWeapon>();
    m->player = Ref<Player>(player);
    configure(*m);
    return m;
  }
  // A zombie (brain and ragdoll) standing at `at`, with a chest and a hinged head.
  Body* Walker(Vec2 at, float health = 1000) {
    Body* b = Ragdoll(at, {{"ChestRb", {0, 0}}, {"HeadRb", {0, 0.5f}}}, true, health);
    // The template lets tests count head bursts as live objects named Gore(Clone).
    b->bodyExplosionPs = Ref<GameObject>(gore.get());
    return b;
  }
  static Collider* Col(Body* b, const char* limb) {
    return Part(b, limb)->gameObject()->GetComponent<Collider>();
  }

  void SetUp() override {
    WeaponFixture::SetUp();
    gore = GameObject::CreateDetached("Gore");
  }
  // A detached template is not in the scene, so the fixture owns it and keeps it alive for as long
  // as bodies refer to it.
  std::unique_ptr<GameObject> gore;
};

TEST_F(MeleeTest, DamageGrowsWithStrength) {
  struct Case {
    float strength, taken;
  };
  // Damage is 20 without strength and grows by 2 for each point: strength 5 gives 20 + 10 = 30 and
  // strength 10 gives 40.
  for (const Case& c : {Case{5, 30}, Case{0, 20}, Case{10, 40}}) {
    player->strength = c.strength;
    Body* z = Walker({1, 0});
    MeleeWeapon* knife = Blade([](MeleeWeapon& m) { m.decapitationChance = 0; });
    knife->Attack();
    knife->Contact(Col(z, "ChestRb"));
    EXPECT_FLOAT_EQ(1000 - z->health, c.taken) << "strength " << c.strength;
  }
}

TEST_F(MeleeTest, OneHitPerSwingAndTheCountRisesBeforeTheChecks) {
  MeleeWeapon* knife = Blade([](MeleeWeapon& m) { m.decapitationChance = 0; });
  Body* first = Walker({1, 0});
  Body* second = Walker({1.5f, 0});
  Body* otherLane = Walker({1, 2});
  knife->Attack();
  knife->Contact(Col(first, "ChestRb"));
  knife->Contact(Col(second, "ChestRb"));
  EXPECT_LT(first->health, 1000);
  EXPECT_FLOAT_EQ(second->health, 1000);

  knife->Attack();  // a new swing whose first contact is a zombie on another lane
  knife->Contact(Col(otherLane, "ChestRb"));
  // The contact on the other lane did no harm but had already used up the swing's single hit, so
  // this zombie is spared as well.
  knife->Contact(Col(second, "ChestRb"));
  EXPECT_FLOAT_EQ(otherLane->health, 1000);
  EXPECT_FLOAT_EQ(second->health, 1000);

  knife->Attack();  // the wielder's own chest does not use up the swing
  GameObject* ownChest = GameObject::Create("ChestRb", player->gameObject());
  knife->Contact(ownChest->AddComponent<BoxCollider>());
  EXPECT_EQ(knife->hitCount, 0);

  knife->player = {};  // without a wielder nothing is hurt
  knife->Attack();
  knife->Contact(Col(second, "ChestRb"));
  EXPECT_FLOAT_EQ(second->health, 1000);
}

TEST_F(MeleeTest, OnlyHeadsAndChestsCount) {
  // Room for five hits makes sure that the thigh is refused for what it is and not because the
  // swing is used up.
  MeleeWeapon* knife = Blade([](MeleeWeapon& m) { m.hitMax = 5; });
  Body* z = Ragdoll({1, 0}, {{"ChestRb", {0, 0}}, {"LeftThighRb", {0, -0.5f}}}, true, 1000);
  knife->Attack();
  knife->Contact(Col(z, "LeftThighRb"));
  EXPECT_FLOAT_EQ(z->health, 1000);
  EXPECT_EQ(knife->hitCount, 0);
}

TEST_F(MeleeTest, BeheadingBurstsTheHeadOnlyAboveKnockback50) {
  struct Case {
    float knockback;
    int minBursts, maxBursts;
  };
  // At exactly 50 no head may burst. Above it the burst is a matter of luck, so 40 tries at 60
  // must give between 8 and 32, which rules out both never and always.
  for (const Case& c : {Case{50, 0, 0}, Case{60, 8, 32}}) {
    int bursts = 0;
    for (int i = 0; i < 40; ++i) {
      Body* z = Walker({1, 0});
      MeleeWeapon* axe = Blade([&](MeleeWeapon& m) {
        m.decapitationChance = 1;
        m.knockbackPower = c.knockback;
      });
      const int before = LiveCount("Gore(Clone)");
      axe->Attack();
      axe->Contact(Col(z, "HeadRb"));
      // The walker starts with 1000 health, so it is the beheading that kills it and not the
      // damage of the blow.
      EXPECT_TRUE(z->isDead);
      bursts += LiveCount("Gore(Clone)") - before;
      Destroy(axe->gameObject());
      Destroy(z->gameObject());
    }
    EXPECT_GE(bursts, c.minBursts) << c.knockback;
    EXPECT_LE(bursts, c.maxBursts) << c.knockback;
  }
}

TEST_F(MeleeTest, KillingHeadHitNeverRollsForBeheading) {
  // Ten health is less than the blow takes. The zombie dies of the damage first, and the certain
  // beheading with its burst is then skipped.
  Body* z = Walker({1, 0}, 10);
  MeleeWeapon* axe = Blade([](MeleeWeapon& m) {
    m.decapitationChance = 1;
    m.knockbackPower = 100;
  });
  axe->Attack();
  axe->Contact(Col(z, "HeadRb"));
  EXPECT_TRUE(z->isDead);
  EXPECT_EQ(LiveCount("Gore(Clone)"), 0);
  EXPECT_NE(z->gameObject()->FindDeep("HeadRb")->GetComponent<HingeJoint>(), nullptr);  // the head stays on
}

TEST_F(MeleeTest, PushesAwayFromThePlayer) {
  struct Case {
    const char* weapon;
    float knockback;
    bool kill;
    bool lifts;
  };
  // Only the bat throws a corpse upwards. The crowbar pushes a corpse or a living zombie along,
  // and without knockback nothing moves.
  for (const Case& c : {Case{"BaseballBat", 20, true, true}, Case{"Crowbar", 20, true, false},
                        Case{"Crowbar", 20, false, false}, Case{"Crowbar", 0, true, false}}) {
    SCOPED_TRACE(std::string(c.weapon) + (c.kill ? " corpse" : " living") + " " +
                 std::to_string(c.knockback));
    player->strength = 0;
    Body* z = Walker({1, 0}, c.kill ? 1 : 1000);
    MeleeWeapon* m = Blade(
        [&](MeleeWeapon& w) {
          w.decapitationChance = 0;
          w.knockbackPower = c.knockback;
        },
        c.weapon);
    m->Attack();
    m->Contact(Col(z, "HeadRb"));
    // A dead body may no longer list its limbs in bodyParts, so the rigid body is then found by
    // object name.
    Rigidbody* limb = Part(z, "HeadRb") ? Part(z, "HeadRb")->rb.get()
                                        : z->gameObject()->FindDeep("HeadRb")->GetComponent<Rigidbody>();
    Rigidbody* root = z->gameObject()->GetComponent<Rigidbody>();
    // On a corpse the push goes into the struck limb, while a living zombie is moved as a whole
    // through its root body.
    const Vec2 v = (c.kill ? limb : root)->velocity();
    if (c.knockback == 0) {
      EXPECT_NEAR(v.x, 0, 1e-4);
    } else {
      EXPECT_GT(v.x, 0);
      if (c.kill) {
        // Lifting means an upward speed above 5% of the forward speed, which ignores slight
        // vertical drift.
        EXPECT_EQ(v.y > 0.05f * v.x, c.lifts) << v.x << "," << v.y;
      }
    }
    Destroy(m->gameObject());
    Destroy(z->gameObject());
    engine.Frame(1.0f / 60);
  }
}

TEST_F(MeleeTest, HitStunsForAGameTimeWithinTheRange) {
  Body* z = Walker({1, 0});
  MeleeWeapon* baton = Blade([](MeleeWeapon& m) {
    m.decapitationChance = 0;
    m.flummoxChance = 1;
    m.flummoxMinTime = 2;
    m.flummoxMaxTime = 3;
  });
  baton->Attack();
  baton->Contact(Col(z, "ChestRb"));
  const float until = z->BrainAs<Zombie>()->flummoxUntil;
  // No frame runs after the blow, so Now() is still the moment of the hit and the end must lie 2
  // to 3 s ahead. The small margin covers float rounding.
  EXPECT_GE(until, Now() + 2 - 1e-3);
  EXPECT_LE(until, Now() + 3 + 1e-3);
}

}  // namespace
}  // namespace weapons_test
