#pragma once
// A mine laid as a tool: the first zombie that steps into its sensing area arms
// it (once it stands placed), and it blows `delay` seconds later however the
// zombies move meanwhile. After the blast the tool dies, which forgets its record.
//
// Lifecycle: Start (first active) turns the sensor off; FixedUpdate turns it on
// once the tool is placed and arms the mine; OnTriggerEnter/Exit count the
// zombies inside. "Explosion" is a scheduled call.
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class Tool;
namespace engine {
class Collider;
}

class ExplosiveDevice : public engine::ComponentT<ExplosiveDevice> {
 public:
  /// Trigger area that senses zombies (tag "Zombie").
  engine::Ref<engine::Collider> trigger;
  /// The mine's own tool.
  engine::Ref<Tool> tool;
  /// A child object holding an Explosion, inactive until the blast.
  engine::Ref<engine::GameObject> explosion;
  /// Zombie colliders inside the trigger.
  int contactCount = 0;
  /// Seconds from arming to the blast. Default 0.5.
  float delay = 0.5f;
  /// Armed (once, never cleared).
  bool actived = false;
  /// A child shown when armed (the blinking light).
  engine::Ref<engine::GameObject> triggerObject;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  /// The operations it answers by name.
  static const engine::MessageTable<ExplosiveDevice>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

  /// The blast: the child explosion goes off and the tool dies.
  void Explosion();
};
