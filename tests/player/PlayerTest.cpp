/*
 * Tests the player's rules one at a time on a bare street, with a small catalogue of test guns and
 * a knife in place of a loaded screen. SetUp registers the templates and fills the campaign record
 * first, because the player equips itself from that record in its first frame. Tests then call the
 * player or feed input events, run a frame where the effect is deferred, and read the player, its
 * ragdoll body or the record. Those that need a game controller create an inactive one and, for
 * keys, pads and item slots, also register it as a world service.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FreshProcessTest.h"
#include "campaign/CampaignGame.h"
#include "campaign/ItemBar.h"
#include "engine/anim/Animator.h"
#include "engine/base/Prefs.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TargetJoint.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "player/ArmJointFix.h"
#include "player/GamepadHandler.h"
#include "player/KeyboardHandler.h"
#include "player/Player.h"
#include "player/PlayerBody.h"
#include "player/PlayerSuits.h"
#include "player/PlayerTargetJoint.h"
#include "screens/TouchControls.h"
#include "state/DO.h"
#include "state/Item.h"
#include "state/ItemCache.h"
#include "tools/Tool.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/Weapon.h"

using namespace engine;

namespace {

// A catalogue item whose world template is built by `build`.
void RegisterItem(const std::string& name, ItemType type, float weight,
                  std::function<std::unique_ptr<GameObject>()> build) {
  // Two templates are registered per item: "Gun10" gives "PlayerTest/Gun10", the object itself,
  // and "Items/Gun10", the catalogue entry whose prefab field names the first.
  const std::string prefab = "PlayerTest/" + name;
  Templates::Register(prefab, std::move(build));
  // The captures are copies, since the builder runs after this function has returned.
  Templates::Register("Items/" + name, [=] {
    auto root = GameObject::CreateDetached(name);
    Item* item = root->AddComponent<Item>();
    item->type = type;
    item->weight = weight;
    item->prefab = prefab;
    return root;
  });
}

// A gun with the children the player needs: grips and the put-back seat.
std::unique_ptr<GameObject> TestGun(const std::string& name) {
  // The seat and both grips hang under Body, so they move and turn with it; the caller receives
  // the root and with it the whole tree.
  auto root = GameObject::CreateDetached(name);
  GameObject* body = GameObject::Create("Body", root.get());
  body->transform().SetLocalPosition({0.1f, 0.05f, 0});
  GameObject* seat = GameObject::Create("PutbackPos", body);
  seat->transform().SetLocalPosition({0.2f, 0, 0});
  seat->transform().SetLocalRotation(70);
  Weapon* w = root->AddComponent<Weapon>();
  w->rightHandHandler = Ref<GameObject>(GameObject::Create("RightGrip", body));
  w->leftHandHandler = Ref<GameObject>(GameObject::Create("LeftGrip", body));
  w->leftHandHandler->transform().SetLocalPosition({0.3f, 0, 0});
  w->autoCocking = true;
  return root;
}

// The smallest melee item that can be equipped: a Body child and the component, with no grips.
std::unique_ptr<GameObject> TestKnife() {
  auto root = GameObject::CreateDetached("Knife");
  GameObject::Create("Body", root.get());
  root->AddComponent<MeleeWeapon>();
  return root;
}

// One player on an empty street, with a camera; records in memory.
class PlayerTest : public FreshProcessTest {
 protected:
  void SetUp() override {
    // A fixed seed makes the random draws repeat from run to run.
    Random::Global().Seed(3);
    PlayerSuits::Register();
    // Gun0 has no weight, so as the default primary it leaves the walking speed at the record's 2;
    // the other two are for the speed test. The name is captured as an owned string because the
    // template is built later.
    for (auto [name, weight] : {std::pair{"Gun10", 10.0f}, {"Gun40", 40.0f}, {"Gun0", 0.0f}})
      RegisterItem(name, ItemType::Weapon, weight, [n = std::string(name)] { return TestGun(n); });
    RegisterItem("Knife", ItemType::MeleeWeapon, 0, TestKnife);
    CampaignModel& c = DO::Campaign();
    c.primaryWeapon = "Gun0";
    c.secondaryWeapon = "Gun10";
    c.meleeWeapon = "Knife";
    c.suit = "SurvivorSuit";
    c.playerSpeed = 2;
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetPosition(Vec3{0, 1, -10});
    cam->AddComponent<Camera>();
  }
  // Body and weapons are empty until the frame in here has run. A second call replaces the pointer
  // but leaves the earlier player in the world, so the caller must destroy that one first.
  Player* MakePlayer() {
    GameObject* o = GameObject::Create("Player");
    o->SetTag("Player");
    player = o->AddComponent<Player>();
    player->controllable = true;
    engine.Frame(1.0f / 60);  // Start: the loadout is equipped
    return player;
  }
  // A game controller that never runs; only its flags and bar are read.
  CampaignGame* Game(bool playground) {
    GameObject* g = GameObject::Create("Game");
    // Switched off before the component is added, so that the controller does not start. Callers
    // that need it found through the world must still add it as a service.
    g->SetActive(false);
    game = g->AddComponent<CampaignGame>();
    g->AddComponent<ItemBar>();
    game->isPlayground = playground;
    return game;
  }
  Engine engine;
  Player* player = nullptr;
  // Stays null unless the test calls Game().
  CampaignGame* game = nullptr;
};

TEST_F(PlayerTest, EquipsSuitGunsAndMeleeFromTheRecord) {
  MakePlayer();
  ASSERT_TRUE(player->body);
  // Two levels up, because the ragdoll is a child of the suit's root object, which in turn hangs
  // under the player.
  EXPECT_EQ(player->body->gameObject()->parent()->parent(), player->gameObject());
  EXPECT_EQ(player->body->player.get(), player);
  ASSERT_TRUE(player->primaryWeapon);
  ASSERT_TRUE(player->secondaryWeapon);
  EXPECT_EQ(player->primaryWeapon->gameObject()->name(), "Gun0");  // "(Clone)" stripped
  EXPECT_EQ(player->weapon.get(), player->primaryWeapon.get());
  EXPECT_EQ(player->weapon->gameObject()->parent(), player->body->gunPivot.get());
  EXPECT_EQ(player->secondaryWeapon->gameObject()->parent(), player->body->secondaryWeaponHolder.get());
  EXPECT_FALSE(player->secondaryWeapon->enabled());
  EXPECT_FALSE(player->meleeWeapon);  // drawing a gun puts the knife away
  // One frame after equipping, the draw of the gun is still under way.
  EXPECT_TRUE(player->changingWeapon);
  // The limbs other code looks up by name are on the ragdoll, tagged for hits.
  GameObject* body = player->body->gameObject();
  for (const char* limb : {"ChestRb", "ChestRb/HeadRb", "ChestRb/RightArm/ForeArmRb"})
    ASSERT_NE(body->Find(limb), nullptr) << limb;
  EXPECT_NE(player->body->ChestCollider(), nullptr);
  EXPECT_EQ(player->body->kickCollider->gameObject()->name(), "KickCollider");
}

TEST_F(PlayerTest, GunWeightSlowsTheWalkButNeverBelowOne) {
  struct Case {
    const char* gun;
    float speed;
  };
  // The record's speed is 2. Gun10 brings it to 1, and Gun40, four times as heavy, also ends at 1,
  // the lower bound. Gun10 is stowed as the secondary throughout, yet Gun0 in hand gives the full
  // 2, so only the gun in hand counts.
  for (Case c : {Case{"Gun10", 1}, Case{"Gun40", 1}, Case{"Gun0", 2}}) {
    DO::Campaign().primaryWeapon = c.gun;
    // The loadout is read when a player starts, so each further gun needs a new player; the first
    // pass has none to remove.
    if (player) Destroy(player->gameObject());
    MakePlayer();
    EXPECT_FLOAT_EQ(player->speed, c.speed) << c.gun;
  }
}

TEST_F(PlayerTest, WalkingLeftAndZombieContactsSlowTheStep) {
  MakePlayer();
  struct Case {
    float x;
    int contacts;
    float expected;
  };
  player->speed = 2;
  // From speed 2, a step to the left keeps 0.8 of it, 1.6. One zombie in contact brings it to 1,
  // and three bring it to 0.1 and not to a standstill.
  for (Case c : {Case{1, 0, 2}, Case{-1, 0, 1.6f}, Case{1, 3, 0.1f}, Case{1, 1, 1}}) {
    player->xInput = c.x;
    player->zombieContactCount = c.contacts;
    EXPECT_FLOAT_EQ(player->EffectiveSpeed(), c.expected) << c.x << " " << c.contacts;
  }
  // A held key walks the player by frame time × speed × input × 1.2.
  player->zombieContactCount = 0;
  Input::Feed(InputEvent::KeyDownEvent(Key::D));
  float x0 = player->transform().position().x;
  engine.Frame(0.1f);
  // 0.1 seconds at speed 2 gives 0.1 × 2 × 1.2 = 0.24 to the right.
  EXPECT_NEAR(player->transform().position().x - x0, 0.1f * 2 * 1.2f, 1e-3f);
  Input::Feed(InputEvent::KeyUpEvent(Key::D));
  Input::Feed(InputEvent::KeyDownEvent(Key::A));
  // This frame is not measured; it lets the change from D to A take effect. The next one moves 0.1
  // × 1.6 × 1.2 = 0.192 to the left.
  engine.Frame(0.1f);
  x0 = player->transform().position().x;
  engine.Frame(0.1f);
  EXPECT_NEAR(player->transform().position().x - x0, -0.1f * 1.6f * 1.2f, 1e-3f);
  Input::Feed(InputEvent::KeyUpEvent(Key::A));
}

TEST_F(PlayerTest, AimFollowsThePointerOnlyBetweenThirtyUpAndNinetyDown) {
  MakePlayer();
  GameObject* pivot = player->body->gunPivot.get();
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  player->onShoot = true;
  auto pointAt = [&](Vec2 offset) {
    // The weapon's own vertical offset is added to the target, so that the resulting angle is that
    // of `offset` alone. The point then goes through the camera, as the player takes pointer
    // positions in screen coordinates.
    Vec2 p = pivot->transform().position().xy() + offset + Vec2{0, player->weapon->offset.y};
    Vec3 s = cam->WorldToScreen(Vec3{p.x, p.y, 0});
    player->UpdatePointerPos(Vec2{s.x, s.y});
    engine.Frame(1.0f / 60);
  };
  pointAt({1, 0.2f});
  EXPECT_NEAR(pivot->transform().rotation(), std::atan2(0.2f, 1.0f) * 180 / 3.14159265f, 0.5f);
  // An aim outside the range is dropped and not moved to the nearest limit, so the gun must keep
  // exactly this angle, about 11.3° in world terms.
  const float level = pivot->transform().localRotation();
  pointAt({0, 2});  // straight up: 90°, outside the range
  EXPECT_FLOAT_EQ(pivot->transform().localRotation(), level);
  pointAt({0, -2});  // straight down: -90°, the lowest aim
  // The remainder brings the angle into -180 to 180, so a rotation stored as 270 also reads as
  // -90.
  float down = std::remainder(pivot->transform().rotation(), 360.0f);
  EXPECT_NEAR(down, -90, 0.5f);
}

TEST_F(PlayerTest, BitesGrowWithTheDayAndArmourTakesWholeBites) {
  MakePlayer();
  struct Case {
    int day;
    float armor;
    float bite;
    float health;  // after the bite, from 100
    float armorLeft;
  };
  // A bite of 10 costs 10 on day 399, 20 from day 400 and 30 on day 600. Armour of 5 against a
  // bite of 20 is used up, but the other 15 do not reach the health; armour of 50 is left with 30.
  for (Case c : {Case{399, 0, 10, 90, 0}, Case{400, 0, 10, 80, 0}, Case{600, 0, 10, 70, 0},
                 Case{1, 5, 20, 100, 0}, Case{1, 50, 20, 100, 30}}) {
    DO::Campaign().day = c.day;
    // Health and armour are set afresh for each case, so that no bite carries over into the next.
    DO::Campaign().playerHealth = 100;
    player->body->armor = c.armor;
    player->Hurt(c.bite);
    EXPECT_FLOAT_EQ(DO::Campaign().playerHealth, c.health) << "day " << c.day;
    EXPECT_FLOAT_EQ(player->body->armor, c.armorLeft) << "day " << c.day;
  }
}

TEST_F(PlayerTest, PlaygroundHealthNeverFallsButHurtStillShakes) {
  Game(true);
  GameObject* o = GameObject::Create("Player");
  player = o->AddComponent<Player>();
  // MakePlayer is not used here because the link to the playground game has to be in place before
  // the player's first frame.
  player->campaignGame = Ref<CampaignGame>(game);
  engine.Frame(1.0f / 60);
  // Without armour the bite would go straight to the health, so an unchanged 30 is owed to the
  // playground alone.
  player->body->armor = 0;
  DO::Campaign().playerHealth = 30;
  player->Hurt(50);
  EXPECT_FLOAT_EQ(DO::Campaign().playerHealth, 30);
  EXPECT_FALSE(player->isDead);
}

TEST_F(PlayerTest, DeathFromTheRecordDropsTheRagdoll) {
  MakePlayer();
  GameObject* controls = TouchControls::Build(player, false);
  // The suit may bring armour that would absorb the bite; at zero, the bite of 10 takes the last
  // 10 points.
  player->body->armor = 0;
  DO::Campaign().playerHealth = 10;
  player->Hurt(10);
  EXPECT_FALSE(player->isDead);  // the death check runs in the next frame
  engine.Frame(1.0f / 60);
  ASSERT_TRUE(player->isDead);
  // The limbs must be dynamic to fall by physics, and on the player's layer to belong to the lane
  // where the player stood.
  for (const Ref<Rigidbody>& rb : player->body->rbs) {
    ASSERT_TRUE(rb);
    EXPECT_EQ(rb->bodyType(), BodyType::Dynamic) << rb->gameObject()->name();
    EXPECT_EQ(rb->gameObject()->layer(), player->groundLayer);
  }
  // Trunk, head and thighs land on the lane; the arms hang free.
  for (const char* limb : {"ChestRb", "ChestRb/HeadRb", "LeftThighRb", "RightThighRb"})
    EXPECT_FALSE(player->body->gameObject()
                     ->FindDeep(std::string(limb).substr(std::string(limb).rfind('/') + 1))
                     ->GetComponent<Collider>()
                     ->isTrigger())
        << limb;
  // Later bites are ignored, and the on-screen controls are gone.
  player->Hurt(10);
  EXPECT_FLOAT_EQ(DO::Campaign().playerHealth, 0);
  engine.Frame(1.0f / 60);
  // The controls are switched off and not destroyed, so the pointer can still be read.
  EXPECT_FALSE(controls->activeSelf());
}

TEST_F(PlayerTest, AKickDuringAKickChangesNothing) {
  MakePlayer();
  player->Kick();
  engine.Frame(1.0f / 60);
  Animator* a = player->body->animator.get();
  ASSERT_TRUE(a->IsInState("PlayerKick"));
  // 2 serves as a marker: a kick that really starts sets the count to 0, so an unchanged 2 shows
  // that the second call was ignored. After a second the clip is over, and the same call does
  // reset it.
  player->kickCount = 2;
  player->Kick();
  EXPECT_EQ(player->kickCount, 2);
  engine.RunGameSeconds(1);
  EXPECT_FALSE(a->IsInState("PlayerKick"));
  player->Kick();
  EXPECT_EQ(player->kickCount, 0);
}

TEST_F(PlayerTest, PlacingGivesBackTheGunThatWasInHand) {
  MakePlayer();
  struct Case {
    bool secondary;
  };
  // Both guns are tried, since code that simply drew the primary again would pass one case but not
  // the other.
  for (Case c : {Case{true}, Case{false}}) {
    if (c.secondary)
      player->EquipSecondaryWeapon();
    else
      player->EquipPrimaryWeapon();
    Weapon* held = player->weapon.get();
    ASSERT_NE(held, nullptr);
    player->body->StartPlaceItem();
    EXPECT_FALSE(player->weapon);
    // The body is called directly here, without the placing clip, so the test sets the flag that
    // blocks drawing.
    player->isPlacingItem = true;
    player->EquipPrimaryWeapon();  // drawing is blocked while placing
    EXPECT_FALSE(player->weapon);
    player->body->EndPlaceItem();
    EXPECT_FALSE(player->isPlacingItem);
    EXPECT_EQ(player->weapon.get(), held) << (c.secondary ? "secondary" : "primary");
  }
}

TEST_F(PlayerTest, MeleeAfterPlacingWhenNoGunWasInHand) {
  MakePlayer();
  player->EquipMeleeWeapon();
  ASSERT_TRUE(player->meleeWeapon);
  EXPECT_FALSE(player->weapon);
  player->body->StartPlaceItem();
  player->isPlacingItem = true;
  // No gun was in hand before placing, so there is none to give back; the knife has to return to
  // its own pivot instead.
  player->body->EndPlaceItem();
  EXPECT_TRUE(player->meleeWeapon);
  EXPECT_EQ(player->meleeWeapon->gameObject()->parent(), player->body->meleeWeaponPivot.get());
}

TEST_F(PlayerTest, SwapAlternatesTheGunsAndStowsTheOther) {
  MakePlayer();
  Weapon* first = player->weapon.get();
  player->SwapWeapon();
  EXPECT_EQ(player->weapon.get(), player->secondaryWeapon.get());
  // The gun that leaves the hand goes to the holder for its own slot and is disabled while it
  // hangs there.
  EXPECT_EQ(first->gameObject()->parent(), player->body->primaryWeaponHolder.get());
  EXPECT_FALSE(first->enabled());
  player->SwapWeapon();
  EXPECT_EQ(player->weapon.get(), first);
}

TEST_F(PlayerTest, HotKeyBeyondTheBarDoesNothing) {
  MakePlayer();
  Game(false);
  engine::World::Current().AddService(game);
  // The slots are the children of the bar, counted from zero: 9 lies past the four made here, and
  // 0 is Gun0.
  GameObject* bar = GameObject::Create("Bar");
  for (const char* name : {"Gun0", "Gun10", "Knife", "Gun40"}) GameObject::Create(name, bar);
  game->Bar()->itemListView = Ref<GameObject>(bar);
  player->ThrownItem(9);
  player->ThrownItem(0);  // a gun is no throwable
  EXPECT_FALSE(player->isPlacingItem);
  EXPECT_FALSE(player->placingTool);
}

TEST_F(PlayerTest, UnknownSuitIsWornAsTheSurvivorSuit) {
  DO::Campaign().suit = "NoSuchSuit";
  MakePlayer();
  ASSERT_TRUE(player->body);
  // The suit's object keeps the "(Clone)" ending, unlike a gun, whose name is cut back to the
  // catalogue name.
  EXPECT_EQ(player->body->gameObject()->parent()->name(), "SurvivorSuit(Clone)");
}

}  // namespace

namespace {

TEST_F(PlayerTest, SpaceAndCtrlKickButNotDuringAKick) {
  MakePlayer();
  player->gameObject()->AddComponent<KeyboardHandler>();
  Game(false);
  engine::World::Current().AddService(game);
  game->player = Ref<Player>(player);
  Animator* a = player->body->animator.get();
  for (Key key : {Key::Space, Key::Ctrl}) {
    engine.RunGameSeconds(1);  // any earlier kick is over
    ASSERT_FALSE(a->IsInState("PlayerKick"));
    Input::Feed(InputEvent::KeyDownEvent(key));
    engine.Frame(1.0f / 60);
    Input::Feed(InputEvent::KeyUpEvent(key));
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(a->IsInState("PlayerKick")) << KeyName(key);
    // A marker again: had the other key started a new kick, the count would have gone back to 0.
    player->kickCount = 1;
    const Key other = key == Key::Space ? Key::Ctrl : Key::Space;
    Input::Feed(InputEvent::KeyDownEvent(other));
    engine.Frame(1.0f / 60);
    EXPECT_EQ(player->kickCount, 1) << "a second key during the kick";
    Input::Feed(InputEvent::KeyUpEvent(other));
  }
}

TEST_F(PlayerTest, KeysSwitchWeaponsAndItemKeysNeedABar) {
  MakePlayer();
  player->gameObject()->AddComponent<KeyboardHandler>();
  Game(false);
  engine::World::Current().AddService(game);
  game->player = Ref<Player>(player);
  // The key is released with a frame of its own, so that the next press counts as a new one.
  auto press = [&](Key key) {
    Input::Feed(InputEvent::KeyDownEvent(key));
    engine.Frame(1.0f / 60);
    Input::Feed(InputEvent::KeyUpEvent(key));
    engine.Frame(1.0f / 60);
  };
  press(Key::Q);
  EXPECT_EQ(player->weapon.get(), player->secondaryWeapon.get());
  press(Key::E);
  EXPECT_FALSE(player->weapon);
  EXPECT_TRUE(player->meleeWeapon);
  // The game has an ItemBar component, but its list view was never set, and the knife has replaced
  // the gun. Both keys therefore meet an empty reference and must leave the player as it is.
  press(Key::Digit1);  // no bar at all
  press(Key::R);       // no gun in hand
  EXPECT_FALSE(player->isPlacingItem);
  EXPECT_EQ(KeyboardHandler::ActionOrder().front(), "Menu");
  // The pressed actions in their order, then the held attack.
  const std::vector<std::string>& order = KeyboardHandler::ActionOrder();
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[order.size() - 2], "Item9");
  EXPECT_EQ(order.back(), "Attack");
}

}  // namespace

namespace {

TEST_F(PlayerTest, ArmFixWaitsDuringAReloadAndWhilePlacing) {
  MakePlayer();
  GameObject* arm = player->body->rightArm.get();
  ArmJointFix* fix = arm->GetComponent<ArmJointFix>();
  ASSERT_NE(fix, nullptr);
  fix->lowerArmJoint = {};  // judge the bend by the segments' rotations
  auto* elbow = player->body->rightForearm->AddComponent<HingeJoint>();
  elbow->SetUseLimits(true);
  // The elbow allows 0 to 150 while the forearm is turned to -40 below, a bend that the fix
  // reports as not good.
  elbow->SetLimits(0, 150);
  fix->lowerArmJoint = Ref<HingeJoint>(elbow);
  arm->transform().SetLocalRotation(90);
  player->body->rightForearm->transform().SetLocalRotation(-40);
  EXPECT_FALSE(fix->IsGood());
  player->weapon->onReload = true;
  EXPECT_TRUE(fix->IsGood());
  // The reload is ended first, so that the tool being placed is by itself the reason for the
  // second true result. The arm stays badly bent throughout.
  player->weapon->onReload = false;
  GameObject* ghost = GameObject::Create("Ghost");
  Tool* tool = ghost->AddComponent<Tool>();
  tool->onPlace = true;
  player->placingTool = Ref<Tool>(tool);
  EXPECT_TRUE(fix->IsGood());
}

TEST_F(PlayerTest, DeathRemovesTheTargetJoints) {
  MakePlayer();
  GameObject* head = player->body->gameObject()->Find("ChestRb/HeadRb");
  auto* tj = head->AddComponent<TargetJoint>();
  auto* follow = head->AddComponent<PlayerTargetJoint>();
  follow->tj = Ref<TargetJoint>(tj);
  follow->target = Ref<GameObject>(head);
  engine.Frame(1.0f / 60);
  // Ref becomes empty when its object is destroyed, which a raw pointer could not show. They are
  // taken before Die(), and the frame after it lets the removal finish.
  Ref<TargetJoint> jointRef(tj);
  Ref<PlayerTargetJoint> followRef(follow);
  player->Die();
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(jointRef);
  EXPECT_FALSE(followRef);
  EXPECT_FALSE(player->body->animator);  // the ragdoll is no longer animated
}

}  // namespace

namespace {

TEST_F(PlayerTest, ReEquippingSwapsTheSuitAndCountsItsKickBonus) {
  DO::Campaign().suit = "NinjaSuit";  // kick bonus 1, speed and strength bonuses
  DO::Campaign().playerKickTotal = 2;
  MakePlayer();
  EXPECT_EQ(player->kickTotal, 2);  // at the start of a screen the suit's kick is not counted
  PlayerBody* first = player->body.get();
  // Read from the suit itself, so the check on the sum holds whatever bonus the suit is given.
  const float bonus = first->strength;
  EXPECT_FLOAT_EQ(player->strength, DO::Campaign().playerStrength + bonus);
  // Taken before EquipAll, because the player's body then refers to the new suit and the old one
  // could no longer be reached through it.
  Ref<GameObject> oldSuit(first->gameObject()->parent());
  player->EquipAll();
  // The record's 2 plus the suit's 1. Equipping again during a screen counts the suit's kick,
  // while the first equipping left the total at 2.
  EXPECT_EQ(player->kickTotal, 3);
  ASSERT_TRUE(player->body);
  EXPECT_NE(player->body.get(), first);
  ASSERT_TRUE(player->weapon);
  EXPECT_EQ(player->weapon->gameObject()->parent(), player->body->gunPivot.get());
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(oldSuit);  // the old ragdoll and its weapons are gone
}

}  // namespace

namespace {

TEST_F(PlayerTest, APadKicksSwitchesAndAimsWithTheRightStick) {
  MakePlayer();
  player->gameObject()->AddComponent<GamepadHandler>();
  Game(false);
  engine::World::Current().AddService(game);
  game->player = Ref<Player>(player);
  // Press and release each get a frame on pad 0, so that one call is one complete button press.
  auto button = [&](GamepadButton b) {
    Input::Feed(InputEvent::GamepadButtonEvent(0, b, true));
    engine.Frame(1.0f / 60);
    Input::Feed(InputEvent::GamepadButtonEvent(0, b, false));
    engine.Frame(1.0f / 60);
  };
  button(GamepadButton::North);
  EXPECT_EQ(player->weapon.get(), player->secondaryWeapon.get());
  button(GamepadButton::South);
  EXPECT_TRUE(player->body->animator->IsInState("PlayerKick"));
  // The right stick points the aim down and ahead; the trigger holds the attack.
  Input::Feed(InputEvent::GamepadAxisEvent(0, GamepadAxis::RightX, 0.7f));
  Input::Feed(InputEvent::GamepadAxisEvent(0, GamepadAxis::RightY, 0.7f));  // the device's y runs down
  Input::Feed(InputEvent::GamepadButtonEvent(0, GamepadButton::RightShoulder, true));
  engine.Frame(1.0f / 60);
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(player->onShoot);
  float aim = std::remainder(player->body->gunPivot->transform().rotation(), 360.0f);
  // The stick reads (0.7, 0.7) with y running down, which is (0.7, -0.7) in the world and so an
  // aim of -45°.
  EXPECT_NEAR(aim, -45, 3);
  Input::Feed(InputEvent::GamepadButtonEvent(0, GamepadButton::RightShoulder, false));
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(player->onShoot);
}

}  // namespace

namespace {

TEST_F(PlayerTest, OnlyLaneStripsMoveThePlayerToTheirLane) {
  MakePlayer();
  struct Case {
    int layer;
    int groundLayer;  // afterwards, from 28
  };
  // A strip on layer 18 leads to lane 18 + 8 = 26. Layers 26 and 0 are not strips, so the player
  // keeps 28 although both objects carry the "Ground" tag.
  for (Case c : {Case{18, 26}, Case{26, 28}, Case{0, 28}}) {  // a lane strip, a dead limb, an untagged layer
    // Set back for each case; otherwise the 26 from the first would remain and hide whether the
    // later ones changed anything.
    player->groundLayer = 28;
    GameObject* o = GameObject::Create("Strip");
    o->SetTag("Ground");
    o->SetLayer(c.layer);
    auto* box = o->AddComponent<BoxCollider>();
    // Called directly, so the result does not depend on the physics finding an overlap.
    player->OnTriggerEnter(box);
    EXPECT_EQ(player->groundLayer, c.groundLayer) << "layer " << c.layer;
    Destroy(o);
  }
}

}  // namespace
