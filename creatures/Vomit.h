#pragma once
// The vomit stream on a zombie's vomit emitter: turns vomit particles that
// reach the player's chest into damage. The zombie sets `body` at its start and
// makes the player's chest collider 0 of the emitter's trigger module.
//
// Lifecycle: OnEnable takes the emitter on the same object; the emitter calls
// OnParticleTrigger after its frame.
#include <string_view>
#include <vector>

#include "engine/fx/Particle.h"
#include "engine/fx/ParticleTriggerListener.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Body;
namespace engine {
class ParticleEmitter;
}

class Vomit : public engine::ComponentT<Vomit>, public engine::ParticleTriggerListener {
 public:
  /// Health one vomit particle takes from the player when it lands. Default 4.
  static constexpr float kParticleDamage = 4;
  /// Most height difference between zombie and player for vomit to hurt, world units. Default 0.3.
  static constexpr float kSameLaneHeight = 0.3f;

  engine::Ref<engine::ParticleEmitter> ps;  // own emitter, taken when enabled
  engine::Ref<Body> body;                   // the body that vomits, set by its zombie
  std::vector<engine::Particle> enter;      // buffer of the particles that entered this event
  std::vector<engine::Particle> exit;       // kept for symmetry; never filled

  void OnEnable() override;
  void OnParticleTrigger(const engine::ParticleTriggerEvent& event) override;
  void RemapRefs(const engine::CloneMap& map) override;
};
