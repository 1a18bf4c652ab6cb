#pragma once
// Implemented by components that want to hear about their emitter's particles entering
// the colliders of its trigger module (vomit reaching the player's chest).
#include <vector>

#include "engine/fx/Particle.h"

namespace engine {

class Collider;
class ParticleEmitter;

struct ParticleTriggerEvent {
  ParticleEmitter* emitter = nullptr;
  Collider* collider = nullptr;   // the trigger module's collider
  int colliderIndex = 0;          // its index in the module
  std::vector<Particle> entered;  // particles that entered it this frame (copies)
};

class ParticleTriggerListener {
 public:
  virtual ~ParticleTriggerListener() = default;
  /// Called after the emitter's frame, once per collider that particles entered.
  virtual void OnParticleTrigger(const ParticleTriggerEvent& event) = 0;
};

}  // namespace engine
