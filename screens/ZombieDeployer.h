#pragma once
// A scripted spawner: once the player walks into its trigger area it releases
// its zombies one after another, ahead of the player on random lanes.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

class Player;

class ZombieDeployer : public engine::ComponentT<ZombieDeployer> {
 public:
  std::vector<std::string> zombies;  // zombie template paths, released in order
  float interval = 0;                // game seconds between two releases
  bool deployed = false;             // all released
  int deployedCount = 0;             // released so far
  bool deployable = false;           // the player entered the area
  double nextDeployTime = 0;
  engine::Ref<Player> player;

  void Start() override;
  void FixedUpdate() override { DeployOne(); }
  void OnTriggerEnter(engine::Collider* other) override;
  void DeployOne();
  void RemapRefs(const engine::CloneMap& map) override;
};
