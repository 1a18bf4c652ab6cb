#pragma once
// A strip of spikes and barbed wire: every zombie inside it on its row (the
// strip's lane, whatever lane the zombie came on: near the player they all
// close in on the player's row) walks at `speed` times its own speed
// (`Zombie::realSpeed`) and gets its speed back when it leaves the strip or its
// row. Zombies steer with their body's live speed, so they cross the strip
// slowly, and their walk keeps step with it.
//
// Lifecycle: OnTriggerEnter/Exit track the zombies inside the placed strip;
// FixedUpdate slows those on its row and restores those that left it; OnDisable
// (the strip chewed down or removed) gives every zombie still inside its speed
// back, since a destroyed area sends no exits.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Tool;
class Zombie;
namespace engine {
class Collider;
}

class SpikeBarrier : public engine::ComponentT<SpikeBarrier> {
 public:
  /// Factor on a zombie's own walking speed inside the strip. Default 0.5.
  float speed = 0.5f;
  /// The strip's own tool; it slows nothing until the tool is placed.
  engine::Ref<Tool> tool;

  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void OnDisable() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  static Zombie* ZombieOf(engine::Collider* other);
  void Slow(Zombie& zombie, bool slow);
  std::vector<engine::Ref<Zombie>> inside_;  // zombies in the strip's area, on any row
  std::vector<engine::Ref<Zombie>> slowed_;  // zombies slowed now, to restore when the strip goes
};
