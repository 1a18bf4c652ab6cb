#pragma once
// A running game without the controller, for tests of the objects on the
// street: it counts kills and income and records the calls that flow up.
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "world/GameContext.h"

class StubGameContext : public engine::ComponentT<StubGameContext, GameContext> {
 public:
  /// A stub on a new "Game" object, offered to the current world.
  static StubGameContext* Create() {
    auto* stub = engine::GameObject::Create("Game")->AddComponent<StubGameContext>();
    engine::World::Current().AddService(stub);
    return stub;
  }

  int gameovers = 0;
  int nextWaves = 0;
  std::vector<std::string> pickedUp;

  void Income(int money) override { dayIncome += money; }
  void Gameover() override { ++gameovers; }
  void NextWave() override { ++nextWaves; }
  bool isPaused() const override { return false; }
  void ShowIntro() override {}
  engine::GameObject* ItemBarView() const override { return nullptr; }
  void ChoosePlaceTools(engine::GameObject*) override {}
  void ConfirmPlaceTools() override {}
  void CancelPlaceTools() override {}
  void ItemPickedUp(const std::string& name) override { pickedUp.push_back(name); }
};
