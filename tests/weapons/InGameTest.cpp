/*
 * Plays the loaded playground screen through the Player's own StartAttack and StopAttack, with
 * nothing placed by hand. The weapon is chosen in DO::Playground before the screen loads, and a
 * second of game time passes before the player is looked up. Loops are bounded and end early on
 * enough kills, so a broken weapon fails the test instead of hanging it.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "campaign/CampaignGame.h"
#include "engine/base/Prefs.h"
#include "engine/base/Random.h"
#include "engine/scene/Engine.h"
#include "player/Player.h"
#include "screens/GameScreens.h"
#include "state/DO.h"
#include "state/GameEvents.h"
#include "weapons/BulletShell.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/Weapon.h"

using namespace engine;

namespace {

// The real playground screen: the player's own guns against the waves.
class InGameTest : public GameFixture {
 protected:
  InGameTest() : GameFixture(9) {}
  void SetUp() override { GameFixture::SetUp(); }
};

TEST_F(InGameTest, HeldTriggerKillsTheFirstWaveAndReloadsBetweenBursts) {
  DO::Playground().primaryWeapon = "MAC11";
  engine.screens().Load("PlaygroundGame");
  engine.RunGameSeconds(1);
  Player* player = Player::Find();
  ASSERT_NE(player, nullptr);
  Weapon* gun = player->weapon.get();
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->BaseName(), "MAC11");
  const int kills = CampaignGame::Find()->zombieKillCount;
  int reloads = 0, casesSeen = 0;
  // Thirty bursts of 120 frames allow at most a minute of firing; three new kills end it sooner.
  for (int burst = 0; burst < 30 && CampaignGame::Find()->zombieKillCount < kills + 3; ++burst) {
    player->StartAttack();
    for (int f = 0; f < 120; ++f) {
      engine.Frame(1.0f / 60);
      // The peak is kept because ejected cases may be gone again by the time the loop ends.
      casesSeen = std::max(casesSeen, int(GameObject::FindObjectsOfType<BulletShell>().size()));
    }
    player->StopAttack();
    // Not every burst empties the gun, so a reload is followed only when letting go has started
    // one.
    if (gun->onReload) {
      // The hand fetches the magazine and the animation finishes the reload, well before the watchdog.
      ++reloads;
      const double began = engine.clock().time;
      while (gun->onReload && engine.clock().time < began + 5) engine.Frame(1.0f / 60);
      // The wait gives up after 5 s, but the reload must finish a full second before the watchdog
      // would step in, which shows that it completed by itself.
      EXPECT_LT(engine.clock().time - began, Weapon::kReloadWatchdog - 1);
      EXPECT_EQ(gun->ammo, gun->capacity);
    }
    engine.RunGameSeconds(0.2);
  }
  EXPECT_GE(CampaignGame::Find()->zombieKillCount, kills + 3);
  EXPECT_GT(reloads, 0);
  EXPECT_GT(casesSeen, 0);
}

TEST_F(InGameTest, MeleeSwingsHurtTheZombiesThatComeClose) {
  DO::Playground().primaryWeapon = "";
  DO::Playground().secondaryWeapon = "";
  DO::Playground().meleeWeapon = "Machete";
  engine.screens().Load("PlaygroundGame");
  engine.RunGameSeconds(1);
  Player* player = Player::Find();
  ASSERT_NE(player, nullptr);
  // StartAttack can only mean a swing when no gun is in hand, so both slots are checked before the
  // kills are counted.
  ASSERT_FALSE(player->weapon);
  ASSERT_TRUE(player->meleeWeapon);
  const int kills = CampaignGame::Find()->zombieKillCount;
  // Each pass presses attack again and waits half a second, up to a minute in all, giving the
  // zombies time to walk into reach.
  for (int swing = 0; swing < 120 && CampaignGame::Find()->zombieKillCount == kills; ++swing) {
    player->StartAttack();
    engine.RunGameSeconds(0.5);
  }
  EXPECT_GT(CampaignGame::Find()->zombieKillCount, kills);
}

}  // namespace
