#include <gtest/gtest.h>

#include "GameFixture.h"
#include "bodies/Body.h"
#include "bodies/BodyPart.h"
#include "bodies/BodyPartBurner.h"
#include "bodies/BodyPartFire.h"
#include "campaign/CampaignGame.h"
#include "creatures/Zombie.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Prefs.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Templates.h"
#include "player/Player.h"
#include "screens/GameScreens.h"
#include "state/DO.h"
#include "state/GameEvents.h"
#include "weapons/Bow.h"
#include "weapons/BulletShell.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/Weapon.h"
#include "world/Ground.h"

using namespace engine;

namespace {

// The real playground screen: the player's own guns against the waves.
class InGameTest : public GameFixture {
 protected:
  InGameTest() : GameFixture(9) {}
  void SetUp() override { GameFixture::SetUp(); }
  // The playground with `primary` the player's only gun, `seconds` after it opened.
  Player* PlayWith(const std::string& primary, double seconds) {
    DO::Playground().primaryWeapon = primary;
    DO::Playground().secondaryWeapon = "";
    engine.screens().Load("PlaygroundGame");
    engine.RunGameSeconds(seconds);
    return Player::Find();
  }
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

// The flamethrower's stream sets limbs alight in play, no more than its limit per
// period, and only on zombies near the player's row.
TEST_F(InGameTest, TheFlamethrowersStreamLightsLimbsNearThePlayersRow) {
  Player* player = PlayWith("Flamethrower", 1);
  ASSERT_NE(player, nullptr);
  ASSERT_EQ(player->weapon->BaseName(), "Flamethrower");
  std::vector<BodyPartBurner*> burners = GameObject::FindObjectsOfType<BodyPartBurner>();
  ASSERT_EQ(burners.size(), 0u) << "the stream's reach is off while the gun is silent";
  player->StartAttack();
  engine.Frame(1.0f / 60);
  burners = GameObject::FindObjectsOfType<BodyPartBurner>();
  ASSERT_EQ(burners.size(), 1u);
  Ref<BodyPartBurner> burner(burners[0]);
  EXPECT_GT(burner->checkRadius, 0);
  bool lit = false;
  for (int f = 0; f < 60 * 30 && !lit; ++f) {
    engine.Frame(1.0f / 60);
    ASSERT_TRUE(burner);
    EXPECT_LE(burner->burningCount, burner->burningLimit);
    lit = burner->resetTime > 0;
  }
  EXPECT_TRUE(lit) << "the stream never set a limb alight";

  // Its row rule on the real lanes: a zombie two lanes from the player's is in
  // reach, one four lanes away is not.
  player->StopAttack();
  burner->burningChance = 1;
  burner->burningLimit = 100;
  const float playerY = player->transform().position().y;
  const auto& lanes = Ground::groundColliders;
  int mine = 0;
  for (int i = 0; i < int(lanes.size()); ++i)
    if (std::fabs(lanes[i]->transform().position().y - playerY) <
        std::fabs(lanes[mine]->transform().position().y - playerY))
      mine = i;
  struct Case {
    int lanesAway;
    bool lights;
  };
  for (Case c : {Case{2, true}, Case{4, false}}) {
    SCOPED_TRACE(c.lanesAway);
    const int k = mine + c.lanesAway < int(lanes.size()) ? mine + c.lanesAway : mine - c.lanesAway;
    ASSERT_GE(k, 0);
    GameObject* lane = lanes[k].get();
    GameObject* z =
        Templates::Instantiate("Zombies/ZombieWalking", Vec3{3, lane->transform().position().y, 0}, 0);
    ASSERT_NE(z, nullptr);
    z->GetComponentInChildren<Body>()->SetColliderLayer(lane->layer());
    engine.Frame(1.0f / 60);
    BodyPart* limb = nullptr;
    for (BodyPart* part : z->GetComponentsInChildren<BodyPart>())
      if (part->damageRatio >= 1 && !limb) limb = part;  // one the rules let burn
    ASSERT_NE(limb, nullptr);
    burner->OnTriggerEnter(limb->gameObject()->GetComponent<Collider>());
    EXPECT_EQ(bool(limb->onFire), c.lights);
  }
}

// Burning ground scorches every limb that walks in and lights a few, at most its
// limit each second.
TEST_F(InGameTest, BurningGroundScorchesTheLimbsThatWalkIn) {
  PlayWith("", 0);
  CampaignGame* game = nullptr;
  for (int f = 0; f < 60 * 15; ++f) {
    engine.Frame(1.0f / 60);
    game = CampaignGame::Find();
    if (game && !game->zombies.empty()) break;
  }
  ASSERT_TRUE(game && !game->zombies.empty());
  Zombie* zombie = game->zombies[0].get();
  Body* body = zombie->body.get();
  body->health = 10000;
  const Vec3 at = zombie->transform().position();
  GameObject* ground = Templates::Instantiate("Effects/BurningGround", at, 0);
  ASSERT_NE(ground, nullptr);
  auto* burner = ground->GetComponent<BodyPartBurner>();
  ASSERT_NE(burner, nullptr);
  ASSERT_TRUE(burner->weapon);
  engine.RunGameSeconds(0.5);  // before the first burn tick of any fire
  EXPECT_LT(body->health, 10000) << "the heat scorched nothing";
  EXPECT_LE(burner->burningCount, burner->burningLimit);
}

// The real bow in the player's hand: the string solver pulls the string to the
// seated arrow and lets it hang straight without one; weak and strong archers'
// strings sound different.
TEST_F(InGameTest, TheBowStringIsPulledToTheSeatedArrowAndSoundsItsStrength) {
  Player* player = PlayWith("HuntingBow", 2);
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->weapon, nullptr);
  Bow* bow = player->weapon->gameObject()->GetComponent<Bow>();
  ASSERT_NE(bow, nullptr);
  ASSERT_TRUE(bow->ikManager) << "no string solver";
  ASSERT_TRUE(bow->stringLine);
  ASSERT_TRUE(player->weapon->newMagazineChanged) << "an arrow is seated";
  // Where the string's nock lies from the line between its tips, in the string's own space.
  const auto pull = [&] {
    const auto& p = bow->stringLine->positions;
    EXPECT_EQ(p.size(), 3u);
    const Vec2 a = p[0].xy(), b = p[2].xy(), n = p[1].xy();
    const Vec2 d = b - a;
    return std::fabs(d.x * (n.y - a.y) - d.y * (n.x - a.x)) / d.Length();
  };
  EXPECT_FLOAT_EQ(bow->ikManager->weight, 1);
  EXPECT_GT(pull(), 0.01f) << "the string stays straight with an arrow on it";
  const Vec2 tail = player->weapon->magazinePos->transform().position().xy();
  const Vec2 nock = bow->stringLine->transform().TransformPoint(bow->stringLine->positions[1].xy());
  EXPECT_LT((nock - tail).Length(), 0.02f) << "the nock is not at the arrow's tail";

  bow->ChangeDown();  // the arrow dropped; the next one is being nocked
  engine.RunFrames(3);
  EXPECT_FALSE(player->weapon->newMagazineChanged);
  EXPECT_FLOAT_EQ(bow->ikManager->weight, Bow::kSlackWeight);
  EXPECT_LT(pull(), 0.002f) << "a slack string hangs straight";

  for (const auto& [light, hard] : {std::pair{bow->drawStringLight, bow->drawStringHard},
                                    std::pair{bow->releaseStringLight, bow->releaseStringHard}}) {
    ASSERT_TRUE(light && hard);
    EXPECT_NE(light->name(), hard->name());
    EXPECT_NE(light->samples(), hard->samples());
  }
}

}  // namespace
