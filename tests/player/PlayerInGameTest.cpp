/*
 * Plays the player's actions inside a fully loaded campaign screen, where the item bar, zombies,
 * weapons and placing clips act together. The fixture starts a new campaign record, loads the
 * screen and keeps the player it finds there. Tests then feed keys or call the player and the game
 * directly, step the engine by frames or game seconds, and read the player, the world or the
 * campaign record. Timings matter: some checks fall in the middle of a clip and others after its
 * end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "GameFixture.h"
#include "bodies/Body.h"
#include "campaign/CampaignGame.h"
#include "campaign/ItemBar.h"
#include "creatures/Zombie.h"
#include "engine/anim/Animator.h"
#include "engine/base/Prefs.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Templates.h"
#include "player/Player.h"
#include "player/PlayerBody.h"
#include "screens/GameScreens.h"
#include "state/DO.h"
#include "state/Item.h"
#include "state/ItemCache.h"
#include "tools/Tool.h"
#include "weapons/BulletShell.h"
#include "weapons/Magazine.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/ThownObject.h"
#include "weapons/Weapon.h"

using namespace engine;

namespace {

// The real campaign screen of day 1 with the default loadout.
class PlayerInGameTest : public GameFixture {
 protected:
  PlayerInGameTest() : GameFixture(5) {}
  void SetUp() override {
    GameFixture::SetUp();
    // The record is renewed before the screen loads, so that the screen builds its player from it;
    // the half second afterwards lets the screen start before its game is looked up.
    DO::NewCampaign();
    engine.screens().Load("CampaignGame");
    engine.RunGameSeconds(0.5);
    ASSERT_NE(CampaignGame::Find(), nullptr);
    player = CampaignGame::Find()->player.get();
    ASSERT_NE(player, nullptr);
  }
  // The record holds one entry per unit owned, so a stock is the number of equal names: two
  // "Grenade" entries give 2, and an unknown name gives 0.
  int Count(const std::string& item) const {
    const auto& owned = DO::Campaign().availableItems;
    return static_cast<int>(std::count(owned.begin(), owned.end(), item));
  }
  // Set by SetUp and not owned here; it points into the loaded screen.
  Player* player = nullptr;
};

TEST_F(PlayerInGameTest, DefaultLoadoutIsInHand) {
  ASSERT_TRUE(player->body);
  ASSERT_TRUE(player->weapon);
  EXPECT_EQ(player->weapon->gameObject()->name(), DO::Campaign().primaryWeapon);
  ASSERT_TRUE(player->secondaryWeapon);
  EXPECT_EQ(player->secondaryWeapon->gameObject()->name(), DO::Campaign().secondaryWeapon);
  EXPECT_TRUE(player->controllable);
}

TEST_F(PlayerInGameTest, HotKeyThrowsAThrowableAndUsesOneUnit) {
  GameObject* bar = CampaignGame::Find()->ItemBarView();
  ASSERT_NE(bar, nullptr);
  ASSERT_FALSE(bar->children().empty());
  const std::string first = bar->children().front()->name();
  // Counted before the press, because the unit leaves the record as the throw starts and not when
  // the clip ends.
  const int before = Count("Grenade");
  ASSERT_EQ(first, "Grenade") << "the day-1 bar starts with the grenade";
  Weapon* gun = player->weapon.get();
  Press(Key::Digit1);
  EXPECT_TRUE(player->isPlacingItem);
  EXPECT_EQ(Count("Grenade"), before - 1);
  engine.RunGameSeconds(1.2);  // the throwing clip runs to its end
  EXPECT_FALSE(player->isPlacingItem);
  EXPECT_FALSE(GameObject::FindObjectsOfType<ThownObject>().empty());
  EXPECT_EQ(player->weapon.get(), gun);  // the gun is back in hand
  // A second press with none left throws nothing.
  Press(Key::Digit1);
  // This relies on a new campaign holding a single grenade; with two, the second press would start
  // another throw.
  EXPECT_FALSE(player->isPlacingItem);
}

TEST_F(PlayerInGameTest, EscapePausesTheCampaign) {
  Press(Key::Escape);
  EXPECT_TRUE(CampaignGame::Find()->isPaused());
  Press(Key::Escape);
  EXPECT_FALSE(CampaignGame::Find()->isPaused());
}

}  // namespace

namespace {

TEST_F(PlayerInGameTest, AKickKnocksBackTheZombieInFront) {
  engine.RunGameSeconds(1.5);  // the first zombies are put into the world
  auto& zombies = CampaignGame::Find()->zombies;
  ASSERT_FALSE(zombies.empty());
  Zombie* z = zombies.front().get();
  ASSERT_NE(z, nullptr);
  z->body->health = 1000;  // a kick that does not kill
  Vec3 p = player->transform().position();
  z->transform().SetPosition(Vec3{p.x + 0.55f, p.y, 0});
  engine.Frame(1.0f / 60);
  player->Kick();
  bool reacted = false;
  // The zombie is put back 0.55 ahead before each frame until its knockback timer runs, since
  // either of them may move before the kick lands. Forty frames allow about 0.67 seconds.
  for (int i = 0; i < 40 && !reacted; ++i) {
    Vec3 q = player->transform().position();
    if (z->knockbackRestTime <= 0) z->transform().SetPosition(Vec3{q.x + 0.55f, q.y, 0});
    engine.Frame(1.0f / 60);
    reacted = z->knockbackRestTime > 0;
  }
  EXPECT_TRUE(reacted);
  // Kick() starts its count at zero, so 1 or more means that this kick has hit.
  EXPECT_GE(player->kickCount, 1);
}

}  // namespace

namespace {

TEST_F(PlayerInGameTest, WalkingToAnotherLaneMovesShellsAndMagazinesThere) {
  const int before = player->groundLayer;
  Input::Feed(InputEvent::KeyDownEvent(Key::S));
  engine.RunGameSeconds(1.5);
  // The release needs a frame of its own to be handled before the lane is compared.
  Input::Feed(InputEvent::KeyUpEvent(Key::S));
  engine.Frame(1.0f / 60);
  EXPECT_GT(player->groundLayer, before) << "walking down reaches a nearer lane";
  for (Weapon* gun : {player->primaryWeapon.get(), player->secondaryWeapon.get()}) {
    ASSERT_NE(gun, nullptr);
    if (BulletShell* shell = gun->bulletShell.get()) {
      // A shell lies on the lane's layer plus its own offset, held within 24 to 31: lane 30 with
      // offset 2 would give 32 and becomes 31. A magazine takes the lane's layer unchanged.
      EXPECT_EQ(shell->gameObject()->layer(), std::clamp(player->groundLayer + shell->colliderLayer, 24, 31));
    }
    if (Magazine* mag = gun->magazine.get()) {
      EXPECT_EQ(mag->gameObject()->layer(), player->groundLayer);
    }
  }
}

TEST_F(PlayerInGameTest, EverySuitOfTheCatalogueIsARagdollWithItsBonuses) {
  int suits = 0;
  for (auto& [name, item] : ItemCache::itemCache()) {
    if (!item || item->type != ItemType::Suit) continue;
    ++suits;
    // The template itself is examined, so no suit has to be put into the world.
    const GameObject* t = Templates::Get(item->prefab);
    ASSERT_NE(t, nullptr) << name;
    ASSERT_FALSE(t->children().empty()) << name;
    const PlayerBody* pb = t->children().front()->GetComponent<PlayerBody>();
    ASSERT_NE(pb, nullptr) << name;
    EXPECT_GE(pb->vomitResistance, 0) << name;
    EXPECT_LE(pb->vomitResistance, 1) << name;
    for (const char* limb : {"ChestRb", "ChestRb/HeadRb", "ChestRb/RightArm/ForeArmRb"})
      EXPECT_NE(t->children().front()->Find(limb), nullptr) << name << " " << limb;
  }
  // Without this an empty catalogue would pass, as the loop would check nothing.
  EXPECT_GT(suits, 0);
}

}  // namespace

namespace {

TEST_F(PlayerInGameTest, PlacingAToolPlaysTheClipAndSettlesTheToolAtItsEnd) {
  CampaignGame* game = CampaignGame::Find();
  GameObject* bar = game->ItemBarView();
  GameObject* roadblock = bar ? bar->Find("Roadblock") : nullptr;
  ASSERT_NE(roadblock, nullptr);
  Weapon* gun = player->weapon.get();
  game->ChoosePlaceTools(roadblock);
  // Kept now so that the end of the test can show that this same tool, and not a copy, was placed.
  Tool* tool = player->placingTool.get();
  ASSERT_NE(tool, nullptr);
  engine.Frame(1.0f / 60);  // the ghost moves in front of the player
  game->ConfirmPlaceTools();
  ASSERT_TRUE(player->isPlacingItem);
  EXPECT_TRUE(player->releaseLeftHand && player->releaseRightHand);
  engine.RunGameSeconds(0.3);
  EXPECT_TRUE(player->body->animator->IsInState("PlaceItem"));
  EXPECT_FALSE(player->weapon);  // stowed for the hands' work
  // With the 0.3 seconds above this makes 1.3, enough for the clip to end, the hands to be taken
  // back and the stowed gun to return.
  engine.RunGameSeconds(1.0);
  EXPECT_FALSE(player->isPlacingItem);
  EXPECT_FALSE(player->releaseLeftHand || player->releaseRightHand);
  EXPECT_TRUE(tool->placed);
  EXPECT_EQ(player->weapon.get(), gun);
}

}  // namespace

namespace {

TEST_F(PlayerInGameTest, TheAttackControlSwingsTheMeleeWeaponInHand) {
  player->SwapMeleeWeapon();
  ASSERT_TRUE(player->meleeWeapon);
  engine.RunGameSeconds(0.5);  // the draw ("Change") is over
  Animator* a = player->meleeWeapon->animator.get();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->enabled());
  player->StartAttack();
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(a->IsInState("Attack"));
  player->StopAttack();
}

}  // namespace

namespace {

TEST_F(PlayerInGameTest, TheDeadBodyComesToRestWhereItFell) {
  engine.RunGameSeconds(1.0);
  auto& zombies = CampaignGame::Find()->zombies;
  ASSERT_FALSE(zombies.empty());
  Zombie* z = zombies.front().get();
  // Taken before the overlap begins; the distance and height limits below are measured from here.
  const Vec3 p = player->transform().position();
  for (int i = 0; i < 30; ++i) {  // a zombie stands in the player when the player dies
    z->transform().SetPosition(Vec3{p.x + 0.3f, p.y, 0});
    engine.Frame(1.0f / 60);
  }
  // Death is not called directly: the player finds the empty health in the record during the next
  // frame.
  DO::Campaign().playerHealth = 0;
  engine.Frame(1.0f / 60);
  ASSERT_TRUE(player->isDead);
  Rigidbody* chest = player->body->FindRb("ChestRb");
  ASSERT_NE(chest, nullptr);
  // The first 1.5 seconds are for the fall; in the next 1.5 the chest may shift by less than 0.2,
  // which tells a body at rest from one still creeping.
  engine.RunGameSeconds(1.5);
  const Vec2 landed = chest->position();
  engine.RunGameSeconds(1.5);
  EXPECT_LT(std::fabs(landed.x - p.x), 1.5f);
  EXPECT_LT(Distance(chest->position(), landed), 0.2f) << "a lying body does not crawl along the street";
  EXPECT_LT(landed.y, p.y + 0.6f) << "the trunk lies on the lane";
}

}  // namespace
