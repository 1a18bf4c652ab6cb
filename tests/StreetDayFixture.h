#pragma once
// A campaign day on the real game screen (the street's own lanes, the real
// player with its suit and colliders, the real templates), for probes that put
// their own zombies, tools and pets on chosen lanes. The day's waves can be
// held off, so that only what a test puts down is on the street.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "bodies/Body.h"
#include "campaign/CampaignGame.h"
#include "creatures/Zombie.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "player/Player.h"
#include "state/DO.h"
#include "tools/Tool.h"
#include "world/Ground.h"

class StreetDayFixture : public GameFixture {
 protected:
  explicit StreetDayFixture(uint32_t seed = 7) : GameFixture(seed) {}

  /// Opens day `day` of a new campaign on the game screen, with `pet` ("" none) beside the
  /// player as the item bar brings it; null when it did not open.
  CampaignGame* OpenDay(int day, const std::string& pet = "") {
    DO::NewCampaign();
    DO::Campaign().stageItems.clear();  // no starting mine: only what the test puts down
    DO::Campaign().day = day;
    if (!pet.empty()) {
      DO::Campaign().availableItems.push_back(pet);
      DO::Campaign().pet = pet;
    }
    engine.screens().Load("CampaignGame");
    engine.RunFrames(2);
    game = CampaignGame::Find();
    player = game ? game->player.get() : nullptr;
    return player ? game : nullptr;
  }
  /// No wave comes (what was deployed already is killed off).
  void HoldWaves() {
    game->nextWaveTime = 1e12;
    const auto zombies = game->zombies;
    for (const engine::Ref<Zombie>& z : zombies)
      if (z && z->body) z->body->Die();
  }
  /// The height and ground layer of lane `lane` (1 the highest … 8).
  static float LaneY(int lane) { return Ground::groundColliders[size_t(lane - 1)]->transform().position().y; }
  static int LaneLayer(int lane) { return Ground::groundColliders[size_t(lane - 1)]->layer(); }
  /// The player stands at `x` on lane `lane`.
  void StandAt(float x, int lane) { player->transform().SetPosition(engine::Vec3{x, LaneY(lane), 0}); }
  /// A zombie of `kind` put on lane `lane` at `x` the way the waves deploy one.
  Zombie* Deploy(const std::string& kind, float x, int lane) {
    engine::GameObject* o =
        engine::Templates::Instantiate("Zombies/" + kind, engine::Vec3{x, LaneY(lane), 0}, 0);
    EXPECT_NE(o, nullptr) << kind;
    if (!o) return nullptr;
    Zombie* z = o->GetComponent<Zombie>();
    z->player = engine::Ref<Player>(player);
    if (Body* body = o->GetComponentInChildren<Body>()) body->SetColliderLayer(LaneLayer(lane));
    return z;
  }
  /// One walker a lane, `x` ahead of the player; they do not vomit, so any wound is a bite.
  std::vector<engine::Ref<Zombie>> OneWalkerALane(float x) {
    std::vector<engine::Ref<Zombie>> out;
    for (int lane = 1; lane <= 8; ++lane) {
      out.emplace_back(Deploy("ZombieWalking", player->transform().position().x + x, lane));
      if (out.back()) out.back()->vomitChance = 0;
    }
    return out;
  }
  /// A tool of the street put down in front of the player where the game puts a ghost
  /// (player x + 0.2, player height + 0.1), placed.
  Tool* PlaceInFront(const std::string& name) {
    const engine::Vec3 at = player->transform().position();
    engine::GameObject* o =
        engine::Templates::Instantiate("Tools/" + name, engine::Vec3{at.x + 0.2f, at.y + 0.1f, 0}, 0);
    Tool* tool = o ? o->GetComponent<Tool>() : nullptr;
    EXPECT_NE(tool, nullptr) << name;
    if (tool) tool->Placed();
    return tool;
  }
  void Run(double seconds) { engine.RunGameSeconds(seconds); }

  CampaignGame* game = nullptr;
  Player* player = nullptr;
};
