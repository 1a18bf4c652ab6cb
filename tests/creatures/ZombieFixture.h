#pragma once
// A street with one player and real zombie kinds, without the game screens:
// a detached game controller stands in as CampaignGame::Find() so that day,
// mode, the zombie list and income work as in a running game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FreshProcessTest.h"
#include "bodies/Body.h"
#include "bodies/BodyPart.h"
#include "campaign/CampaignGame.h"
#include "creatures/Zombie.h"
#include "creatures/ZombieKinds.h"
#include "engine/anim/Animator.h"
#include "engine/base/JsonUtil.h"
#include "engine/base/Prefs.h"
#include "engine/base/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "player/Player.h"
#include "state/DO.h"
#include "state/GameEvents.h"
#include "tests/CapturedEvents.h"
#include "weapons/Weapon.h"
#include "world/ProjectLayers.h"

class ZombieFixture : public FreshProcessTest {
 protected:
  void SetUp() override {
    engine::Random::Global().Seed(21);
    GameEvents::CaptureInMemory(true);
    ProjectLayers::Install();
    ZombieKinds::Register();
    controller = engine::GameObject::CreateDetached("Game");
    game = controller->AddComponent<CampaignGame>();
    engine::World::Current().AddService(game);
    SetDay(1);
    engine::GameObject* p = engine::GameObject::Create("Player");
    p->SetTag("Player");
    player = p->AddComponent<Player>();
  }
  void TearDown() override { engine.world().DestroyAll(); }

  void SetDay(int day) {
    game->day = day;
    DO::Campaign().day = day;
  }

  /// A zombie of `kind` at `x` on the player's height, after its first frame; limbs clean.
  Zombie* Spawn(const std::string& kind, float x = 4) {
    const engine::GameObject* t = engine::Templates::Get("Zombies/" + kind);
    EXPECT_NE(t, nullptr) << kind;
    if (!t) return nullptr;
    engine::GameObject* o = engine::Templates::Instantiate(*t, engine::Vec3{x, 0, 0}, 0);
    Zombie* z = o->GetComponent<Zombie>();
    z->player = engine::Ref<Player>(player);
    Frame();
    for (auto& part : z->body->bodyParts)
      if (BodyPart* bp = part.get()) bp->damageCount = bp->damageShare = 0;
    return z;
  }
  BodyPart* Limb(Zombie* z, const char* name) const {
    engine::GameObject* o = z->gameObject()->FindDeep(name);
    return o ? o->GetComponent<BodyPart>() : nullptr;
  }
  void Frame() { engine.Frame(engine::Clock::kFixedStep); }
  void Run(double seconds) {
    const double end = engine.clock().time + seconds;
    while (engine.clock().time < end - 1e-9) Frame();
  }
  /// The state the zombie's animation is in, or cross-fading to.
  std::string State(Zombie* z) const {
    engine::Animator* a = z->animator.get();
    if (!a) return {};
    return std::string(a->IsInTransition() ? a->GetNextStateInfo().name : a->GetCurrentStateInfo().name);
  }
  /// The captured game events of one name, oldest first.
  static std::vector<engine::Json> Events(const std::string& name) { return CapturedEvents(name); }
  static Weapon Gun(float damage, float stoppingPower) {
    Weapon w;
    w.damage = damage;
    w.stoppingPower = stoppingPower;
    return w;
  }

  engine::Engine engine;
  std::unique_ptr<engine::GameObject> controller;
  CampaignGame* game = nullptr;
  Player* player = nullptr;
  const engine::Vec3 right{1, 0, 0};
};
