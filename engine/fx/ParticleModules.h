#pragma once
// Settings groups of a ParticleEmitter that switch whole behaviours on: bursts, the
// collision module and the trigger module. Designer data: meaning, unit and default
// are given with each field.
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"

namespace engine {

/// Particles kept in world coordinates (they stay where they were emitted when the
/// emitter moves) or in the emitter's local coordinates (they move with it).
enum class SimulationSpace : uint8_t { World, Local };

/// `count` particles at `time` seconds into each emission cycle.
struct ParticleBurst {
  float time = 0;
  int count = 10;
};

/// Particles hit colliders: each particle's motion in a frame is cast as a segment
/// against the colliders on `collidesWith`. A hit is reported to the emitter object's
/// ParticleCollisionListener components with the impact point and the collider.
struct ParticleCollisionModule {
  bool enabled = false;
  uint32_t collidesWith = 0xFFFFFFFFu;  // layer mask (bit n = layer n); default all
  bool killOnHit = true;                // true: the particle dies at the hit; false: it bounces
  float bounce = 0.5f;                  // share of the speed into the surface kept, reversed (0..1)
  float dampen = 0;                     // share of the speed along the surface lost on a bounce (0..1)
  bool hitTriggers = false;             // whether trigger colliders stop particles too
  bool sendCollisionMessages = true;    // tell listeners about hits
};

/// Reports particles that enter the listed colliders (once per particle and collider)
/// to the emitter object's ParticleTriggerListener components. At most 32 colliders.
struct ParticleTriggerModule {
  bool enabled = false;
  std::vector<Ref<Collider>> colliders;

  void SetCollider(int index, Collider* collider) {
    if (index < 0 || index >= 32) return;
    if (size_t(index) >= colliders.size()) colliders.resize(size_t(index) + 1);
    colliders[size_t(index)] = collider;
  }
  Collider* GetCollider(int index) const {
    return index >= 0 && size_t(index) < colliders.size() ? colliders[size_t(index)].get() : nullptr;
  }
};

}  // namespace engine
