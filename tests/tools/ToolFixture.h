#pragma once
// A small running world for the tool and explosive tests: an engine, the
// project's layers, a stand-in game controller with a player, and zombies
// built from a root, a body and a few limbs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FreshProcessTest.h"
#include "bodies/Body.h"
#include "bodies/BodyPart.h"
#include "campaign/CampaignGame.h"
#include "campaign/ItemBar.h"
#include "creatures/Zombie.h"
#include "engine/base/Prefs.h"
#include "engine/base/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "player/Player.h"
#include "state/DO.h"
#include "world/ProjectLayers.h"

class ToolFixture : public FreshProcessTest {
 protected:
  void SetUp() override {
    ProjectLayers::Install();
    engine::Random::Global().Seed(11);
    engine::GameObject* holder = engine::GameObject::Create("Game");
    holder->SetActive(false);
    game = holder->AddComponent<CampaignGame>();
    holder->AddComponent<ItemBar>();  // the bar and the placing beside it, as on the game screen
    player = engine::GameObject::Create("Player")->AddComponent<Player>();
    game->player = engine::Ref<Player>(player);
    engine::World::Current().AddService(game);
  }

  // A zombie root tagged "Zombie" at `x` with a body of `limbs` limbs (the first
  // named "ChestRb"), base health `baseHealth` and live health `health`.
  Zombie* MakeZombie(float x, float health = 100, float baseHealth = 100, int limbs = 2) {
    using namespace engine;
    GameObject* root = GameObject::Create("Zombie");
    root->SetActive(false);
    root->SetTag("Zombie");
    root->SetLayer(ProjectLayers::kZombie);
    root->transform().SetPosition(Vec3{x, 0, 0});
    root->AddComponent<Rigidbody>()->SetBodyType(BodyType::Kinematic);
    auto* box = root->AddComponent<BoxCollider>();
    box->SetSize({0.5f, 1.7f});
    box->SetTrigger(true);
    Zombie* zombie = root->AddComponent<Zombie>();
    zombie->health = baseHealth;
    zombie->player = Ref<Player>(player);
    GameObject* bodyObject = GameObject::Create("Body", root);
    for (int i = 0; i < limbs; ++i) {
      GameObject* limb = GameObject::Create(i == 0 ? "ChestRb" : "Limb" + std::to_string(i), bodyObject);
      limb->transform().SetLocalPosition({0, 0.5f + 0.3f * static_cast<float>(i), 0});
      limb->AddComponent<Rigidbody>()->SetBodyType(BodyType::Kinematic);
      limb->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f});
      limb->AddComponent<BodyPart>();
    }
    Body* body = bodyObject->AddComponent<Body>();
    zombie->body = Ref<Body>(body);
    root->SetActive(true);
    engine.RunFrames(2);
    body->health = health;
    return zombie;
  }

  engine::Engine engine;
  CampaignGame* game = nullptr;
  Player* player = nullptr;
};
