#pragma once
// A street with eight lanes, a player far to the left and real zombie kinds,
// for the defences: a detached game controller stands in for the running
// game (day, zombie list, wave starts), and every tool, gun and zombie
// template is registered.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bodies/Body.h"
#include "campaign/CampaignGame.h"
#include "creatures/Zombie.h"
#include "creatures/ZombieKinds.h"
#include "engine/base/Prefs.h"
#include "engine/base/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "player/Player.h"
#include "state/DO.h"
#include "state/GameEvents.h"
#include "tests/CapturedEvents.h"
#include "tests/FreshProcessTest.h"
#include "tools/Tool.h"
#include "tools/ToolTemplates.h"
#include "weapons/WeaponTemplates.h"
#include "world/Ground.h"
#include "world/ProjectLayers.h"
#include "world/StreetScene.h"

class DefenceFixture : public FreshProcessTest {
 protected:
  void SetUp() override {
    engine::Random::Global().Seed(17);
    GameEvents::CaptureInMemory(true);
    ProjectLayers::Install();
    StreetScene::RegisterTemplates();
    ZombieKinds::Register();
    ToolTemplates::Register();
    WeaponTemplates::Register();
    controller = engine::GameObject::CreateDetached("Game");
    game = controller->AddComponent<CampaignGame>();
    engine::World::Current().AddService(game);
    game->day = 2;
    DO::Campaign().day = 2;
    engine::GameObject::Create("Ground")->AddComponent<Ground>();
    engine::GameObject* p = engine::GameObject::Create("Player");
    p->SetTag("Player");
    player = p->AddComponent<Player>();
    // Far to the left: zombies walk at their own lane's height towards it.
    p->transform().SetPosition(engine::Vec3{-30, LaneY(4), 0});
  }
  void TearDown() override { engine.world().DestroyAll(); }

  static float LaneY(int lane) { return Ground::groundColliders[size_t(lane - 1)]->transform().position().y; }
  static int LaneLayer(int lane) { return Ground::groundColliders[size_t(lane - 1)]->layer(); }

  /// A zombie of `kind` at `x` on `lane` (1..8) going for the player, after its first frame.
  Zombie* Spawn(float x, int lane, const std::string& kind = "ZombieWalking") {
    engine::GameObject* o =
        engine::Templates::Instantiate("Zombies/" + kind, engine::Vec3{x, LaneY(lane), 0});
    EXPECT_NE(o, nullptr) << kind;
    if (!o) return nullptr;
    Zombie* z = o->GetComponent<Zombie>();
    z->player = engine::Ref<Player>(player);
    z->body->SetColliderLayer(LaneLayer(lane));
    Frame();
    return z;
  }
  /// A tool from its template at `x` on `lane`, placed.
  Tool* PlaceTool(const std::string& name, float x, int lane) {
    engine::GameObject* o =
        engine::Templates::Instantiate("Tools/" + name, engine::Vec3{x, LaneY(lane) + 0.1f, 0});
    Tool* tool = o ? o->GetComponent<Tool>() : nullptr;
    EXPECT_NE(tool, nullptr) << name;
    if (tool) tool->Placed();
    return tool;
  }
  void Frame() { engine.Frame(engine::Clock::kFixedStep); }
  void Run(double seconds) {
    const double end = engine.clock().time + seconds;
    while (engine.clock().time < end - 1e-9) Frame();
  }
  double Now() { return engine.clock().time; }
  /// The captured game events of one name, oldest first.
  static std::vector<engine::Json> Events(const std::string& name) { return CapturedEvents(name); }

  engine::Engine engine;
  std::unique_ptr<engine::GameObject> controller;
  CampaignGame* game = nullptr;
  Player* player = nullptr;
};
