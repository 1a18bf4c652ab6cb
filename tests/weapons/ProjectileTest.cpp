/*
 * Covers arrows, the bow, launcher shells and thrown items. Arrow tests place a still arrow and
 * call Pierce by hand, so its reach and budget are tested apart from its flight. Shell tests call
 * OnTriggerEnter directly, while thrown items run on real physics and game time. Explosions are
 * counted as live copies of the fixture's blast template.
 */
#include "WeaponFixture.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "weapons/Arrow.h"
#include "weapons/Bow.h"
#include "weapons/ProjectileObject.h"
#include "weapons/ThownObject.h"

namespace weapons_test {
namespace {

class ProjectileTest : public WeaponFixture {
 protected:
  void SetUp() override {
    WeaponFixture::SetUp();
    blast = GameObject::CreateDetached("Blast");
  }

  // A bow in the player's hand with base damage 50 and a damage scaler of 0.1.
  Bow* HeldBow() {
    Weapon* gun = HeldGun(
        [](Weapon& w) {
          w.damage = 50;
          w.penetration = 100;
          w.stoppingPower = 20;
          w.capacity = 1;
        },
        "HuntingBow");
    // The bow sits on the same object as its gun and reads the gun's values in the next frame, so
    // callers run one before they loose an arrow.
    Bow* bow = gun->gameObject()->AddComponent<Bow>();
    bow->weapon = Ref<Weapon>(gun);
    bow->damagePlayerScaler = 0.1f;
    bow->penetrationPlayerScaler = 0.2f;
    return bow;
  }

  // An arrow at `at` flying right; without a bow its profile keeps `penetration`.
  Arrow* Loose(Vec2 at, float penetration, Bow* bow = nullptr) {
    GameObject* o = GameObject::Create("Arrow");
    o->transform().SetPosition(at);
    Weapon* profile = o->AddComponent<Weapon>();
    profile->penetration = penetration;
    profile->damage = 10;
    Rigidbody* rb = o->AddComponent<Rigidbody>();
    rb->SetGravityScale(0);
    BoxCollider* box = o->AddComponent<BoxCollider>();
    box->SetSize({0.4f, 0.05f});
    // As a trigger the arrow does not bump into limbs, which lets it pass through some and stop in
    // another.
    box->SetTrigger(true);
    Arrow* arrow = o->AddComponent<Arrow>();
    arrow->weapon = Ref<Weapon>(profile);
    arrow->rigidBody = Ref<Rigidbody>(rb);
    arrow->colliderBody = Ref<Collider>(box);
    arrow->bow = Ref<Bow>(bow);
    // All references have to be set before this frame, because the arrow works out its power in
    // Start.
    engine.Frame(1.0f / 60);  // Start
    return arrow;
  }

  std::unique_ptr<GameObject> blast;
};

TEST_F(ProjectileTest, ArrowPowerGrowsWithStrength) {
  struct Case {
    float strength, damage, penetration;
  };
  // Each point of strength adds the scaler's share of the base. With strength 5 damage is 50 x (1
  // + 5 x 0.1) = 75 and penetration 100 x (1 + 5 x 0.2) = 200. Stopping power is passed on
  // unchanged.
  for (const Case& c : {Case{5, 75, 200}, Case{0, 50, 100}}) {
    player->strength = c.strength;
    Bow* bow = HeldBow();
    engine.Frame(1.0f / 60);  // the bow takes its base values
    // The arrow's own damage of 10 and penetration of 0 must be replaced by the bow's, and it is
    // placed far from any body.
    Arrow* arrow = Loose({20, 20}, 0, bow);
    EXPECT_FLOAT_EQ(arrow->weapon->damage, c.damage);
    EXPECT_FLOAT_EQ(arrow->penetration, c.penetration);
    EXPECT_FLOAT_EQ(arrow->weapon->stoppingPower, 20);
    Destroy(bow->gameObject());
    Destroy(arrow->gameObject());
  }
}

TEST_F(ProjectileTest, ArrowPassesOneLimbAndSticksInTheSecond) {
  Body* pair = Ragdoll({0, 0}, {{"ChestRb", {0.5f, 0}}, {"LeftThighRb", {1.0f, 0}}, {"CalfRb", {3, 0}}});
  // Of the 150, the chest takes 100 and the thigh the remaining 50, so the arrow stays in the
  // thigh.
  Arrow* arrow = Loose({0, 0}, 150);
  // Sticking removes the Arrow component, so the object is remembered here and `arrow` must not be
  // used after Pierce.
  GameObject* o = arrow->gameObject();
  arrow->Pierce();
  EXPECT_EQ(Part(pair, "ChestRb")->hitCount, 1);
  EXPECT_EQ(Part(pair, "LeftThighRb")->hitCount, 1);
  EXPECT_EQ(Part(pair, "CalfRb")->hitCount, 0);
  EXPECT_EQ(o->parent(), Part(pair, "LeftThighRb")->gameObject());
  EXPECT_EQ(o->GetComponent<Arrow>(), nullptr);
  EXPECT_EQ(o->GetComponent<Rigidbody>(), nullptr);
}

TEST_F(ProjectileTest, ArrowSpentOnArmourBouncesBackInstead) {
  for (const char* armour : {"Shield", "RiderHelmet", "Gear"}) {
    SCOPED_TRACE(armour);
    Body* guard = Ragdoll({0, 0}, {{armour, {0.5f, 0}, {0.2f, 0.2f}, 200}});
    Arrow* arrow = Loose({0, 0}, 150);
    // The speed to the right is what makes the bounce visible: afterwards x must be zero or
    // negative.
    arrow->rigidBody->SetVelocity({20, 0});
    arrow->Pierce();
    EXPECT_FALSE(arrow->damagable);
    EXPECT_EQ(arrow->gameObject()->parent(), nullptr);
    // No longer a trigger, the spent arrow is a solid body that collides and can do no more
    // damage.
    EXPECT_FALSE(arrow->colliderBody->isTrigger());
    EXPECT_LE(arrow->rigidBody->velocity().x, 0);
    EXPECT_EQ(arrow->gameObject()->layer(), kLaneBodyLayer);
    Destroy(arrow->gameObject());
    Destroy(guard->gameObject());
    engine.Frame(1.0f / 60);
  }
}

TEST_F(ProjectileTest, ArrowThatReachesNoLimbFliesOn) {
  // The limb is 3 units away, beyond what Pierce reaches from the arrow's place, so the arrow
  // keeps its power to wound.
  Body* far = Ragdoll({0, 0}, {{"ChestRb", {3, 0}}});
  Arrow* arrow = Loose({0, 0}, 150);
  arrow->Pierce();
  EXPECT_TRUE(arrow->damagable);
  EXPECT_EQ(Part(far, "ChestRb")->hitCount, 0);
}

TEST_F(ProjectileTest, SwitchingAwayFromTheBowDropsTheArrowAndBackNocksANewOne) {
  Bow* bow = HeldBow();
  Weapon* gun = bow->weapon.get();
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(bow->onUsing);
  EXPECT_EQ(gun->ammo, 1);
  // The bow notices the change only when a frame runs. It then gives up its nocked arrow, and on
  // return it has to reload to get another.
  player->weapon = {};
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(bow->onUsing);
  EXPECT_EQ(gun->ammo, 0);
  player->weapon = Ref<Weapon>(gun);
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(bow->onUsing);
  EXPECT_TRUE(gun->onReload);
}

TEST_F(ProjectileTest, LauncherShellGoesOffOnceInFrontOfTheFirstLimb) {
  // The limb is one unit above the body's root. The blast must appear at height 0, which shows
  // that it takes the height from the body and not from the limb struck.
  Body* target = Ragdoll({5, 0}, {{"ChestRb", {0, 1}}});
  Body* restricted = Ragdoll({5, 3}, {{"ChestRb", {0, 0}}});
  restricted->gameObject()->FindDeep("ChestRb")->SetTag("PlayerRestrictedArea");
  GameObject* shell = GameObject::Create("Rocket");
  auto* p = shell->AddComponent<ProjectileObject>();
  p->gameObjectForContact = Ref<GameObject>(blast.get());
  Collider* chest = target->gameObject()->FindDeep("ChestRb")->GetComponent<Collider>();

  // A limb with this tag is ignored and leaves the shell live, so the next contact can still set
  // it off.
  p->OnTriggerEnter(restricted->gameObject()->FindDeep("ChestRb")->GetComponent<Collider>());
  EXPECT_FALSE(p->isActived);
  p->OnTriggerEnter(chest);
  // The shell is only marked for destruction and can still be called, so the second contact tests
  // that it does not explode again.
  p->OnTriggerEnter(chest);
  EXPECT_TRUE(p->isActived);
  EXPECT_EQ(LiveCount("Blast(Clone)"), 1);
  const GameObject* copy = GameObject::FindByName("Blast(Clone)");
  ASSERT_NE(copy, nullptr);
  EXPECT_NEAR(copy->transform().position().x, 4, 1e-4);  // a unit towards the player
  EXPECT_NEAR(copy->transform().position().y, 0, 1e-4);
  EXPECT_TRUE(shell->destroyPending());
}

TEST_F(ProjectileTest, GrenadeGoesOffItsDelayAfterTheFirstBounce) {
  GameObject* floor = GameObject::Create("Floor");
  floor->transform().SetPosition(Vec2{0, -1});
  floor->AddComponent<BoxCollider>()->SetSize({40, 1});
  GameObject* grenade = GameObject::Create("Grenade");
  grenade->transform().SetPosition(Vec2{0, 1});
  grenade->AddComponent<Rigidbody>();
  grenade->AddComponent<CircleCollider>()->SetRadius(0.1f);
  // A lively bounce makes the grenade touch the floor several times, which would expose a fuse
  // that restarts on each contact.
  grenade->GetComponent<CircleCollider>()->SetBounciness(0.7f);
  auto* thrown = grenade->AddComponent<ThownObject>();
  thrown->gameObjectForContact = Ref<GameObject>(blast.get());
  thrown->delay = 2;
  thrown->destroyTime = 3;         // long enough for a re-armed fuse to go off a second time
  EXPECT_TRUE(thrown->rigidBody);  // found when created

  double bounce = -1;
  for (int i = 0; i < 120 && bounce < 0; ++i) {
    engine.Frame(1.0f / 60);
    if (thrown->activated) bounce = Now();
  }
  ASSERT_GT(bounce, 0);
  // Times count from the first bounce: no blast at 1.9 s, one at 2.1 s, still one at 4.6 s. The
  // grenade goes at 2 + 3 = 5 s, so it is missing at 5.2 s.
  engine.RunGameSeconds(bounce + 1.9 - Now());
  EXPECT_EQ(LiveCount("Blast(Clone)"), 0);
  engine.RunGameSeconds(0.2);
  EXPECT_EQ(LiveCount("Blast(Clone)"), 1);
  engine.RunGameSeconds(2.5);
  EXPECT_EQ(LiveCount("Blast(Clone)"), 1) << "a later bounce armed the fuse again";
  engine.RunGameSeconds(0.6);
  EXPECT_EQ(GameObject::FindByName("Grenade"), nullptr);  // gone destroyTime after going off
}

TEST_F(ProjectileTest, ThrownItemIsGoneAfterItsLifetimeEvenUnarmed) {
  auto banana = GameObject::CreateDetached("Banana");
  banana->AddComponent<ThownObject>()->destoryAfter = 1;
  // The copy would be called Banana(Clone), so it is renamed for the lookup. The template has the
  // same name but is detached, and FindByName does not find it.
  Templates::Instantiate(*banana, Vec3{}, 0)->SetName("Banana");
  // The checks at 0.9 s and 1.1 s enclose the lifetime of 1 s. There is no floor to bounce on, so
  // the fuse plays no part.
  engine.RunGameSeconds(0.9);
  EXPECT_NE(GameObject::FindByName("Banana"), nullptr);
  engine.RunGameSeconds(0.2);
  EXPECT_EQ(GameObject::FindByName("Banana"), nullptr);
}

}  // namespace
}  // namespace weapons_test
