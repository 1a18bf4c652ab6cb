#pragma once
// Implemented by components that want to hear about their emitter's particles hitting
// colliders (blood drops landing on the ground). The emitter finds listeners among the
// components of its own object.
#include <cstdint>

#include "engine/base/Vec2.h"

namespace engine {

class Collider;
class GameObject;
class ParticleEmitter;

struct ParticleCollisionEvent {
  ParticleEmitter* emitter = nullptr;
  Collider* collider = nullptr;      // what the particle hit
  GameObject* gameObject = nullptr;  // its object
  Vec2 intersection{};               // world point of the hit
  Vec2 normal{};                     // world surface normal there
  Vec2 velocity{};                   // world velocity of the particle when it hit
  uint32_t particleId = 0;
};

class ParticleCollisionListener {
 public:
  virtual ~ParticleCollisionListener() = default;
  /// Called after the emitter's frame, once per hit. May destroy objects (the emitter too).
  virtual void OnParticleCollision(const ParticleCollisionEvent& event) = 0;
};

}  // namespace engine
