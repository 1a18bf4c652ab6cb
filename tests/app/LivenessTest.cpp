// Every day ends: with each firearm and each melee weapon of the catalogue as
// the only weapon (nothing placed, nothing to throw), the built-in player's
// day 2 ends, won or lost, within five game minutes. A zombie that never gets
// up, stands in place or cannot reach the player would hold its wave for ever.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "app/Autoplay.h"
#include "bodies/Body.h"
#include "campaign/CampaignGame.h"
#include "creatures/Zombie.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "state/Item.h"

using namespace engine;

namespace {

// The catalogue's weapons, firearms (bows and launchers among them) then melee.
const std::vector<std::string> kWeapons = {
    "Glock17",      "M686",    "SuperShorty", "HuntingBow",  "M1911CM",      "BrowningCitori", "MAC11",
    "Remington870", "Rifle2",  "M686Custom",  "MP5",         "DesertEagle",  "AK47",           "Crossbow",
    "Kar98k",       "M79",     "M4A1",        "CompoundBow", "RPG7",         "Flamethrower",   "M249",
    "AA12",         "M82",     "GaussRifle",  "Minigun",     "FruitKnife",   "Crowbar",        "BaseballBat",
    "Axe",          "Machete", "FireAxe",     "StunBaton",   "Sledgehammer", "Katana",         "Chainsaw"};

constexpr double kDayLimit = 300;  // game seconds

class LivenessTest : public GameFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  LivenessTest() : GameFixture(11) {}
  void TearDown() override {
    if (autoplay) engine.RemoveSystem(autoplay.get());
    GameFixture::TearDown();
  }
  std::unique_ptr<Autoplay> autoplay;
};

TEST_F(LivenessTest, TheListHoldsEveryWeaponOfTheCatalogue) {
  std::set<std::string> catalogue;
  for (const std::string& path : Templates::ListFolder("Items/")) {
    const GameObject* t = Templates::Get(path);
    const Item* item = t ? t->GetComponent<Item>() : nullptr;
    if (item && (item->type == ItemType::Weapon || item->type == ItemType::MeleeWeapon))
      catalogue.insert(t->name());
  }
  EXPECT_EQ(catalogue, std::set<std::string>(kWeapons.begin(), kWeapons.end()));
}

TEST_P(LivenessTest, DayTwoEndsWithThisWeaponAlone) {
  const std::string& weapon = GetParam();
  const GameObject* t = Templates::Get("Items/" + weapon);
  ASSERT_NE(t, nullptr);
  const bool melee = t->GetComponent<Item>()->type == ItemType::MeleeWeapon;
  DO::NewCampaign();
  CampaignModel& c = DO::Campaign();
  c.day = 2;
  c.stageItems.clear();
  c.availableItems = {weapon, "SurvivorSuit"};
  c.primaryWeapon = melee ? "" : weapon;
  c.secondaryWeapon = "";
  c.meleeWeapon = melee ? weapon : "";
  DO::SaveCampaign();

  Autoplay::Settings s;
  s.days = 1;
  s.quitWhenDone = false;
  autoplay = std::make_unique<Autoplay>(s, nullptr);
  engine.AddSystem(autoplay.get());
  engine.screens().Load("CampaignGame");
  // A little beyond the limit: the line is written once the day's end has run.
  while (engine.clock().time < kDayLimit + 10 && !autoplay->done()) engine.Frame(1.0f / 60);
  if (autoplay->reports().size() != 1u) {
    // What holds the day: the zombies still in it.
    std::string held;
    if (CampaignGame* game = CampaignGame::Find()) {
      held = "wave " + std::to_string(game->waveCount) + "/" + std::to_string(game->waveTotal) + ", killed " +
             std::to_string(game->zombieKillCount) + " of " + std::to_string(game->zombieTotal) + "\n";
      for (const auto& z : game->zombies) {
        if (!z) continue;
        char line[256];
        std::snprintf(line, sizeof line,
                      "  zombie at x %.1f y %.1f: health %.0f moveable %d resting %d standable %d trapped %d "
                      "stunned %d touching %d distance %.1f\n",
                      z->transform().position().x, z->transform().position().y,
                      z->body ? z->body->health : -1.0f, z->isMoveable, z->isResting, z->isStandable,
                      z->IsTrapped(), z->IsStunned(), z->isTouchPlayer, z->playerDistance);
        held += line;
      }
    }
    FAIL() << weapon << ": day 2 did not end within " << kDayLimit << " s; " << held;
  }
  const Autoplay::DayReport& r = autoplay->reports()[0];
  EXPECT_EQ(r.day, 2);
  EXPECT_LE(r.gameSeconds, kDayLimit) << weapon;
  const AutoPilot::Stats& stats = autoplay->pilot().stats();
  std::printf("[ liveness ] %-14s day %d %s in %.1f game s, %d kills (%d attacks, %d kicks)\n",
              weapon.c_str(), r.day, r.gameOver ? "lost" : "won", r.gameSeconds, r.kills, stats.presses,
              stats.kicks);
}

INSTANTIATE_TEST_SUITE_P(EachWeapon, LivenessTest, ::testing::ValuesIn(kWeapons),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
