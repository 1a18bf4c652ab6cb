#pragma once
// One live particle of a ParticleEmitter, as a renderer reads it.
#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

namespace engine {

struct Particle {
  Vec2 position{};  // in the emitter's simulation space (world, or the emitter's local space)
  Vec2 velocity{};  // units per second, same space
  float size = 0;   // current size: start size × size over life
  float startSize = 0;
  Color color{};                 // current colour: start colour × colour over life
  float age = 0;                 // seconds since it was emitted
  float lifetime = 1;            // seconds it lives
  uint32_t id = 0;               // unique within its emitter
  uint32_t triggersEntered = 0;  // bit i: has entered trigger collider i

  float normalizedAge() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

}  // namespace engine
